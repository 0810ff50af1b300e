// The process-wide registry of host-log bridges: each host log is bridged at most once.
#include <vector>

#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/ILogManager.h"
#include "tovi2/common/CRiloToToviLog.h"

namespace tovi2 {
namespace common {

namespace {

// Made while the DLL's static objects are initialised, destroyed with them.
rilo::P<rilo::IMutex> bridgeLock = rilo::createMutex();
std::vector<rilo::P<CRiloToToviLog> > bridges;

} // namespace

bool attachHostLog(IHostLog* hostLog) {
    rilo::CMutexLock lock(bridgeLock);
    if (!hostLog) return false;
    for (const rilo::P<CRiloToToviLog>& bridge : bridges) {
        if (bridge->isFor(hostLog)) return false;
    }
    rilo::P<CRiloToToviLog> bridge(new CRiloToToviLog(hostLog), rilo::adoptRef);
    bridges.push_back(bridge);
    try {
        rilo::getLogManager()->addListener(rilo::String(), rilo::P<rilo::ILog>(bridge.get()));
    } catch (...) {
        // A bridge the manager does not know would block that log for ever.
        bridges.pop_back();
        throw;
    }
    return true;
}

void detachHostLog(IHostLog* hostLog) {
    rilo::CMutexLock lock(bridgeLock);
    for (std::vector<rilo::P<CRiloToToviLog> >::iterator it = bridges.begin(); it != bridges.end(); ++it) {
        if ((*it)->isFor(hostLog)) {
            rilo::P<CRiloToToviLog> bridge = *it;
            rilo::getLogManager()->removeListener(rilo::String(), bridge.get());
            bridges.erase(it);
            return;
        }
    }
}

void detachAllHostLogs() {
    rilo::CMutexLock lock(bridgeLock);
    for (const rilo::P<CRiloToToviLog>& bridge : bridges) {
        rilo::getLogManager()->removeListener(rilo::String(), bridge.get());
    }
    bridges.clear();
}

int countHostLogBridges() {
    rilo::CMutexLock lock(bridgeLock);
    return static_cast<int>(bridges.size());
}

} // namespace common
} // namespace tovi2
