#ifndef RILO_IACTION_H
#define RILO_IACTION_H

#include "rilo/IBase.h"

namespace rilo {

/// A piece of work handed to the system's message loop to run on its thread.
class IAction : public virtual IBase {
public:
    virtual void run() = 0;
};

} // namespace rilo

#endif
