#ifndef RILO_WIN32_IWIN32SERVICE_H
#define RILO_WIN32_IWIN32SERVICE_H

#include <windows.h>

#include "rilo/IBase.h"

namespace rilo {
namespace win32 {

/// One Windows service, named by its service name: its state, and starting or
/// stopping it with a wait until it has got there. States are the SERVICE_STATUS
/// values (1 stopped ... 7 paused); 0 means no state could be obtained.
class IWin32Service : public virtual IBase {
public:
    /// True when the service runs (already, or after starting it).
    virtual bool Start() = 0;
    /// True when the service is stopped (already, or after stopping it).
    virtual bool Stop() = 0;
    /// The current state; with wait, a pending state is waited out for up to timeout ms.
    virtual int getState(bool wait, int timeout) = 0;
    /// 0 no answer, 1 running (or paused, or pending), 2 stopped.
    virtual int isRunning() {
        int state = getState(false, 30000);
        return state == 0 ? 0 : state == SERVICE_STOPPED ? 2 : 1;
    }
    /// 0 no answer, 1 stopped, 2 in any other state.
    virtual int isStopped() {
        int state = getState(false, 30000);
        return state == 0 ? 0 : state == SERVICE_STOPPED ? 1 : 2;
    }
    /// The Windows code of the last failure; 0 until something fails.
    virtual DWORD getLastError() = 0;
};

} // namespace win32
} // namespace rilo

#endif
