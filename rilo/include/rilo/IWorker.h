#ifndef RILO_IWORKER_H
#define RILO_IWORKER_H

#include "rilo/IBase.h"

namespace rilo {

class IWorkerManager;

/// Something that wants to be called periodically by the managers it is added to.
class IWorker : public virtual IBase {
public:
    /// Does its periodic work once.
    virtual void work() = 0;
    /// How often it wants to be called, in milliseconds; 0 = no preference.
    virtual int getInterval() = 0;
    /// Told when a manager has taken it in.
    virtual void addManager(IWorkerManager* manager) = 0;
    /// Told when a manager has let it go. The system tells its workers so while it dies
    /// at unload: getSystem and the unloading copy's log may not be called then, and an
    /// error thrown is dropped.
    virtual void removeManager(IWorkerManager* manager) = 0;
};

} // namespace rilo

#endif
