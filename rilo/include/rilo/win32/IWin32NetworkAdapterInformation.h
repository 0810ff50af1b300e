#ifndef RILO_WIN32_IWIN32NETWORKADAPTERINFORMATION_H
#define RILO_WIN32_IWIN32NETWORKADAPTERINFORMATION_H

#include "rilo/INetworkAdapterInformation.h"

namespace rilo {
namespace win32 {

/// What Windows' network class key says of an adapter. The slot order is fixed.
class IWin32NetworkAdapterInformation : public virtual INetworkAdapterInformation {
public:
    virtual bool isPhysical() const = 0;
    virtual bool isVirtual() const = 0;
    /// 0 when unknown, -1 when the registry's value is not a number.
    virtual int getBusType() const = 0;
};

} // namespace win32
} // namespace rilo

#endif
