#ifndef RILO_IWORKERMANAGER_H
#define RILO_IWORKERMANAGER_H

#include "rilo/IWorker.h"
#include "rilo/P.h"

namespace rilo {

/// A worker that holds other workers and calls them all when it is called itself.
class IWorkerManager : public virtual IWorker, public virtual IBase {
public:
    /// Holds the worker without a reference.
    virtual void addWorker(IWorker* worker) = 0;
    /// Holds the worker with a counted reference.
    virtual void addWorker(const P<IWorker>& worker) = 0;
    virtual void removeWorker(IWorker* worker) = 0;
    /// The worker's interval changed.
    virtual void workerChanged(IWorker* worker) = 0;
};

} // namespace rilo

#endif
