#ifndef RILO_IWORKLOOPLISTENER_H
#define RILO_IWORKLOOPLISTENER_H

#include "rilo/IBase.h"

namespace rilo {

/// Called by the system's message loop when its queue runs empty.
class IWorkLoopListener : public virtual IBase {
public:
    virtual void onWorkLoopIdle() = 0;
};

} // namespace rilo

#endif
