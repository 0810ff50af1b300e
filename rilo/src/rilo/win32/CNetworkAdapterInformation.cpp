#include "rilo/win32/CNetworkAdapterInformation.h"

#include "rilo/CURI.h"
#include "rilo/IConstEnum.h"
#include "rilo/IValueStoreManager.h"
#include "rilo/interfaceCast.h"
#include "rilo/numberText.h"

namespace rilo {
namespace win32 {

const wchar_t* const CNetworkAdapterInformation::NETWORK_CLASS_KEY =
    L"registry:HKEY_LOCAL_MACHINE/SYSTEM/CurrentControlSet/Control/Class/{4D36E972-E325-11CE-BFC1-08002BE10318}";

namespace {

const ULONG DHCP_ENABLED = 0x4;  // IP_ADAPTER_DHCP_ENABLED
const int NCF_PHYSICAL = 0x4;

/// A text of the entry; a missing one counts as empty.
String wideText(const wchar_t* text) { return text ? String(text) : String::empty(); }
String narrowText(const char* text) { return text ? String(text) : String::empty(); }

/// The entry's text, or the adapter name when that text is empty.
String textOrAdapterName(const wchar_t* text, const String& adapterName) {
    String value = wideText(text);
    return value.length() == 0 ? adapterName : value;
}

} // namespace

CNetworkAdapterInformation::CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES* entry, const String& classKey)
    : m_description(String::empty()), m_friendlyName(String::empty()), m_dnsSuffix(String::empty()), m_busType(0),
      m_physical(false), m_dhcpEnabled(false) {
    const String adapterName = narrowText(entry->AdapterName);
    m_description = textOrAdapterName(entry->Description, adapterName);
    m_friendlyName = textOrAdapterName(entry->FriendlyName, adapterName);
    lookUpClassKey(classKey, adapterName);
    m_dnsSuffix = wideText(entry->DnsSuffix);
    if (entry->PhysicalAddressLength != 0)
        m_macAddress = adopt(new CMacAddress(entry->PhysicalAddress));
    else
        m_macAddress = adopt(new CMacAddress(String::lit("00-00-00-00-00-00")));
    m_dhcpEnabled = (entry->Flags & DHCP_ENABLED) != 0;
}

void CNetworkAdapterInformation::lookUpClassKey(const String& classKey, const String& adapterName) {
    // Whatever goes wrong in the registry leaves the adapter as it stands (virtual, bus 0).
    try {
        P<IURI> uri = adopt<IURI>(new CURI(classKey));
        P<IValueStore> store = getValueStoreManager()->create(uri.get(), VALUESTORE_READ);
        if (!store) return;
        P<IConstEnum> names = store->getSubStoreNames();
        while (names->hasMore()) {
            String name(interfaceCast<IString>(names->next().get()));
            P<IValueStore> adapter = store->openSubStore(name, VALUESTORE_READ);
            if (!adapter) continue;
            String id = adapter->loadString(String::lit("NetCfgInstanceId"), String::empty());
            if (!id->equalsNoCase(adapterName.get(), 0, -1)) continue;
            m_physical = (adapter->loadInt(String::lit("Characteristics"), -1) & NCF_PHYSICAL) != 0;
            try {
                if (adapter->hasValue(String::lit("BusType")))
                    m_busType = parseInt(adapter->loadString(String::lit("BusType"), String::lit("-1")));
                else
                    m_busType = 0;
            } catch (...) {
                m_busType = -1;
            }
            return;
        }
    } catch (...) {
    }
}

} // namespace win32
} // namespace rilo
