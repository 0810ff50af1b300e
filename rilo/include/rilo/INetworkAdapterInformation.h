#ifndef RILO_INETWORKADAPTERINFORMATION_H
#define RILO_INETWORKADAPTERINFORMATION_H

#include "rilo/CMacAddress.h"
#include "rilo/IBase.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// One network adapter, read once. The slot order is fixed.
class INetworkAdapterInformation : public virtual IBase {
public:
    virtual String getDescription() const = 0;
    virtual String getFriendlyName() const = 0;
    virtual String getDnsSuffix() const = 0;
    /// Never null.
    virtual P<CMacAddress> getMACAddress() const = 0;
    virtual bool isDhcpEnabled() const = 0;
};

} // namespace rilo

#endif
