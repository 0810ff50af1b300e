#ifndef RILO_WIN32_IWIN32ICON_H
#define RILO_WIN32_IWIN32ICON_H

#include <windows.h>

#include "rilo/IIcon.h"

namespace rilo {
namespace win32 {

/// An icon as a Windows icon handle. The slot order is fixed.
class IWin32Icon : public virtual IIcon {
public:
    /// Whether releasing the icon destroys its handle.
    virtual void setOwnsHandle(bool owns) = 0;
    virtual bool ownsHandle() const = 0;
    virtual HICON getHandle() const = 0;
};

} // namespace win32
} // namespace rilo

#endif
