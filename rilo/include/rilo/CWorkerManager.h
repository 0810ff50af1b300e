#ifndef RILO_CWORKERMANAGER_H
#define RILO_CWORKERMANAGER_H

#include "rilo/CObject.h"
#include "rilo/IWorkerManager.h"
#include "rilo/TFrailArray.h"

namespace rilo {

/// A worker that calls the workers it holds and combines their intervals (the gcd of
/// the non-zero ones). Not locked: callers serialise.
class CWorkerManager : public CObject, public virtual IWorkerManager {
public:
    CWorkerManager();
    ~CWorkerManager() override;

    void work() override;
    int getInterval() override;
    void addManager(IWorkerManager* manager) override;
    void removeManager(IWorkerManager* manager) override;
    void addWorker(IWorker* worker) override;
    void addWorker(const P<IWorker>& worker) override;
    void removeWorker(IWorker* worker) override;
    void workerChanged(IWorker* worker) override;

protected:
    virtual void recomputeInterval();

    /// Tells every worker, last to first, that this manager lets it go (an error is
    /// logged, the others are still told), then empties the list.
    void releaseWorkers();

    TFrailArray<IWorker> m_workers;
    /// The gcd of the non-zero intervals of m_workers (0: none). A subclass may answer
    /// another interval from getInterval (the system object answers its embedded
    /// manager's, while this one sets its timer).
    int m_workersInterval;
    TFrailArray<IWorkerManager> m_parents;

private:
    void addWorkerEntry(IWorker* worker, bool counted);
};

} // namespace rilo

#endif
