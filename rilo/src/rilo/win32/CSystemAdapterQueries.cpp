// The system object's questions about graphics and network adapters.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstdlib>

#include "rilo/CArray.h"
#include "rilo/COutOfmemoryException.h"
#include "rilo/win32/CGraphicsAdapter.h"
#include "rilo/win32/CNetworkAdapterInformation.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/CWmiWrapper.h"
#include "rilo/win32/TComPtr.h"
#include "rilo/win32/networkAdapters.h"

namespace rilo {
namespace win32 {

namespace {

const int ETHERNET = 6;       // IF_TYPE_ETHERNET_CSMACD
const int WIRELESS = 71;      // IF_TYPE_IEEE80211

/// The adapter list's buffer from malloc, freed exactly once.
class CAdapterBuffer {
public:
    explicit CAdapterBuffer(ULONG size) : m_data(static_cast<IP_ADAPTER_ADDRESSES*>(std::malloc(size))) {
        if (!m_data)
            throw COutOfmemoryException(String::lit("Not enought memory for 'IP_ADAPTER_ADDRESSES'"),
                                        static_cast<int>(size));
    }
    ~CAdapterBuffer() { std::free(m_data); }
    CAdapterBuffer(const CAdapterBuffer&) = delete;
    CAdapterBuffer& operator=(const CAdapterBuffer&) = delete;
    IP_ADAPTER_ADDRESSES* get() const { return m_data; }

private:
    IP_ADAPTER_ADDRESSES* m_data;
};

} // namespace

P<IEnum> collectNetworkAdapters(unsigned long firstSize, int retries, AdaptersAddressesFunction query) {
    P<IArray> adapters = adopt<IArray>(new CArray(10));
    ULONG size = firstSize;
    for (;;) {
        CAdapterBuffer buffer(size);
        ULONG result = query(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr, buffer.get(), &size);
        if (result == ERROR_BUFFER_OVERFLOW && retries-- > 0) continue;  // again with the size asked for
        if (result == NO_ERROR) {
            for (const IP_ADAPTER_ADDRESSES* entry = buffer.get(); entry; entry = entry->Next) {
                if (entry->IfType == ETHERNET || entry->IfType == WIRELESS)
                    adapters->add(adopt<INetworkAdapterInformation>(new CNetworkAdapterInformation(entry)).get());
            }
        }
        return adapters->getEnum();
    }
}

P<IEnum> collectNetworkAdapters(AdaptersAddressesFunction query) { return collectNetworkAdapters(15000, 3, query); }

P<IEnum> CSystem::getNetworkAdapters() { return collectNetworkAdapters(); }

P<IArray> CSystem::getGraphicsAdapters() {
    P<IArray> result = adopt<IArray>(new CArray(10));
    P<CWmiWrapper> wmi = adopt(new CWmiWrapper(false));
    if (FAILED(wmi->getResult())) return result;
    // Declared after the wrapper: released before it ends COM on this thread.
    TComPtr<IEnumWbemClassObject> objects;
    wmi->execQuery(String::lit("SELECT * FROM Win32_VideoController"), objects.out(),
                   WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY, nullptr);
    if (FAILED(wmi->getResult()) || !objects) return result;
    for (;;) {
        TComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        HRESULT answer = objects->Next(WBEM_INFINITE, 1, object.out(), &returned);
        if (FAILED(answer)) {
            wmi->setResult(answer);
            break;
        }
        if (answer == WBEM_S_FALSE || returned == 0 || !object) break;
        result->add(adopt<IGraphicsAdapter>(new CGraphicsAdapter(object.get())).get());
        if (answer != WBEM_S_NO_ERROR) break;
    }
    return result;
}

} // namespace win32
} // namespace rilo
