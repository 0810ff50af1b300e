#ifndef RILO_WIN32_CNETWORKADAPTERINFORMATION_H
#define RILO_WIN32_CNETWORKADAPTERINFORMATION_H

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include "rilo/CObject.h"
#include "rilo/win32/IWin32NetworkAdapterInformation.h"

namespace rilo {
namespace win32 {

/// One adapter of GetAdaptersAddresses, with what the network class key says of it.
/// Registry problems never escape the constructor; they leave the adapter virtual
/// with bus type 0 (or -1 for a bus type that is not a number).
class CNetworkAdapterInformation : public CObject, public IWin32NetworkAdapterInformation {
public:
    /// The network adapter class key, as a value-store URI.
    static const wchar_t* const NETWORK_CLASS_KEY;

    /// Reads the entry while it runs and keeps no pointer to it. classKey: the
    /// value-store URI of the class key to look the adapter up in.
    explicit CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES* entry,
                                        const String& classKey = String::lit(NETWORK_CLASS_KEY));

    String getDescription() const override { return m_description; }
    String getFriendlyName() const override { return m_friendlyName; }
    String getDnsSuffix() const override { return m_dnsSuffix; }
    P<CMacAddress> getMACAddress() const override { return m_macAddress; }
    bool isDhcpEnabled() const override { return m_dhcpEnabled; }
    bool isPhysical() const override { return m_physical; }
    bool isVirtual() const override { return !m_physical; }
    int getBusType() const override { return m_busType; }

private:
    void lookUpClassKey(const String& classKey, const String& adapterName);

    String m_description;
    String m_friendlyName;
    String m_dnsSuffix;
    int m_busType;
    bool m_physical;
    bool m_dhcpEnabled;
    P<CMacAddress> m_macAddress;
};

} // namespace win32
} // namespace rilo

#endif
