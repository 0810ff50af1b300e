#include "rilo/win32/CGlobalMutexImpl.h"

#include "rilo/CException.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

CGlobalMutexImpl::CGlobalMutexImpl(const String& name) : m_name(name), m_handle(nullptr) {
    m_handle = CreateMutexW(nullptr, FALSE, wideOf(m_name).c_str());
    if (!m_handle) {
        throw CException(String(L"Error createing global mutex ") + m_name, String());
    }
}

CGlobalMutexImpl::~CGlobalMutexImpl() {
    if (m_handle) CloseHandle(m_handle);
}

bool CGlobalMutexImpl::waitFor(DWORD milliseconds) {
    DWORD result = WaitForSingleObject(m_handle, milliseconds);
    if (result == WAIT_ABANDONED) {
        // The previous owner ended while holding it: take it over silently.
        ReleaseMutex(m_handle);
        result = WaitForSingleObject(m_handle, milliseconds);
    }
    return result == WAIT_OBJECT_0;
}

void CGlobalMutexImpl::lock() {
    if (!waitFor(INFINITE)) {
        throw CException(String(L"Error locking global mutex ") + m_name, String());
    }
}

void CGlobalMutexImpl::unlock() {
    ReleaseMutex(m_handle);
}

bool CGlobalMutexImpl::tryLock(int milliseconds) {
    return waitFor(milliseconds < 0 ? 0 : static_cast<DWORD>(milliseconds));
}

} // namespace win32
} // namespace rilo
