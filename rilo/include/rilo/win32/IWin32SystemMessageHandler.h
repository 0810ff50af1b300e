#ifndef RILO_WIN32_IWIN32SYSTEMMESSAGEHANDLER_H
#define RILO_WIN32_IWIN32SYSTEMMESSAGEHANDLER_H

#include <windows.h>

#include "rilo/IBase.h"

namespace rilo {
namespace win32 {

/// Offered every message the system's loop takes; true when it consumed the message.
class IWin32SystemMessageHandler : public virtual IBase {
public:
    virtual bool handleMessage(MSG* message) = 0;
};

} // namespace win32
} // namespace rilo

#endif
