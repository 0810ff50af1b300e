#include "rilo/win32/CWmiWrapper.h"

#include <objbase.h>

namespace rilo {
namespace win32 {

namespace {

const CLSID standardLocator = {0x4590F811, 0x1D3A, 0x11D0, {0x89, 0x1F, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};
const CLSID administrativeLocator = {0xCB8555CC, 0x9128, 0x11D1, {0xAD, 0x9B, 0x00, 0xC0, 0x4F, 0xD8, 0xFD, 0xFF}};
const IID locatorInterface = {0xDC12A687, 0x737F, 0x11CF, {0x88, 0x4D, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};

} // namespace

CWmiWrapper::CWmiWrapper(bool administrative, const String& nameSpace)
    : m_comInitialized(false), m_locator(nullptr), m_services(nullptr), m_lastResult(S_OK),
      m_queryLanguage(String::lit(L"WQL")) {
    // A thread that already is a single-threaded apartment refuses; WMI works there all the same.
    m_lastResult = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    m_comInitialized = SUCCEEDED(m_lastResult);

    m_lastResult = CoCreateInstance(administrative ? administrativeLocator : standardLocator, nullptr,
                                    CLSCTX_INPROC_SERVER, locatorInterface, reinterpret_cast<void**>(&m_locator));
    if (FAILED(m_lastResult)) {
        m_locator = nullptr;
        return;
    }
    try {
        CWinString path(nameSpace);
        m_lastResult = m_locator->ConnectServer(path.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, &m_services);
    } catch (...) {
        m_lastResult = E_OUTOFMEMORY;
    }
    if (FAILED(m_lastResult)) {
        m_services = nullptr;
        return;
    }
    m_lastResult = CoSetProxyBlanket(m_services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                     RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
}

CWmiWrapper::~CWmiWrapper() {
    if (m_services) m_services->Release();
    if (m_locator) m_locator->Release();
    if (m_comInitialized) CoUninitialize();
}

HRESULT CWmiWrapper::execQuery(const String& query, IEnumWbemClassObject** result, int flags, IWbemContext* context) {
    if (!m_services) {
        m_lastResult = HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
        return m_lastResult;
    }
    try {
        CWinString text(query);
        m_lastResult = m_services->ExecQuery(m_queryLanguage.get(), text.get(), flags, context, result);
    } catch (...) {
        m_lastResult = E_OUTOFMEMORY;
    }
    return m_lastResult;
}

void CWmiWrapper::setResult(HRESULT result) { m_lastResult = result; }

HRESULT CWmiWrapper::getResult() { return m_lastResult; }

} // namespace win32
} // namespace rilo
