/*
 * Runs a set of workers from work() and reports the greatest common divisor of their intervals as
 * its own. Managers and workers know each other: adding a worker calls its addManager, and
 * removing it or destroying this object calls its removeManager. A changed interval arrives
 * through workerChanged and is passed on to the managers in m_parents.
 */
#include "rilo/CWorkerManager.h"

#include "guardedCall.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/gcd.h"

namespace rilo {

CWorkerManager::CWorkerManager() : m_workersInterval(0) {}

CWorkerManager::~CWorkerManager() {
    releaseWorkers();
}

void CWorkerManager::releaseWorkers() {
    static const String category = String::lit("rilo.CWorkerManager");
    m_workers.forEachFromLast(
        [&](IWorker* worker) { guardedCall(category, [&] { worker->removeManager(this); }); });
    m_workersInterval = 0;
    m_workers.clear();
}

void CWorkerManager::work() {
    static const String category = String::lit("rilo.CWorkerManager");
    // A worker may remove itself while it works: it stays alive for its call. One that
    // throws is logged; the workers after it still run.
    m_workers.forEachFromLast([](IWorker* worker) {
        P<IWorker> hold(worker);
        guardedCall(category, [&] { worker->work(); });
    });
}

int CWorkerManager::getInterval() { return m_workersInterval; }

void CWorkerManager::addManager(IWorkerManager* manager) {
    if (manager) m_parents.add(manager);
}

void CWorkerManager::removeManager(IWorkerManager* manager) { m_parents.remove(manager); }

void CWorkerManager::addWorkerEntry(IWorker* worker, bool counted) {
    if (!worker) throw CInvalidArgError(String::lit("worker"), String::lit("addWorker"), this);
    m_workers.add(worker, counted);
    recomputeInterval();
    worker->addManager(this);
}

void CWorkerManager::addWorker(IWorker* worker) { addWorkerEntry(worker, false); }

void CWorkerManager::addWorker(const P<IWorker>& worker) { addWorkerEntry(worker.get(), true); }

void CWorkerManager::removeWorker(IWorker* worker) {
    if (!worker) return;
    worker->removeManager(this);
    m_workers.remove(worker);
    recomputeInterval();
}

void CWorkerManager::workerChanged(IWorker*) { recomputeInterval(); }

void CWorkerManager::recomputeInterval() {
    m_workersInterval = 0;
    for (int i = 0; i < m_workers.getCount(); ++i) {
        IWorker* worker = m_workers.getAt(i);
        if (!worker) continue;
        int value = worker->getInterval();
        if (value == 0) continue;
        // Intervals 20 and 50 give 20, then gcd(50, 20) = 10, so both are multiples of the result.
        // Intervals of 0 are left out; if there are no others, the result stays 0.
        m_workersInterval = (m_workersInterval == 0) ? value : gcd(value, m_workersInterval);
        if (m_workersInterval <= 1) {
            m_workersInterval = 1;
            break;
        }
    }
    // Comes after the new value is set, since a parent of this class reads it back through
    // getInterval.
    m_parents.forEachFromLast([this](IWorkerManager* parent) { parent->workerChanged(this); });
}

} // namespace rilo
