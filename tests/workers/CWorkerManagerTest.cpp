/*
 * Checks gcd and how CWorkerManager lists its workers, combines their intervals, runs them and
 * lets go of them. Probe workers write their add, work and remove calls into a journal, so a test
 * can compare the exact order of calls with an expected list. A worker passed as a raw pointer is
 * not counted by the manager, while one passed as P<IWorker> is held by a reference. Tests
 * therefore declare the journal first, the workers next and the manager last: the manager still
 * calls removeManager on its workers while it is being destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "../support/CErrorLogRecorder.h"
#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CWorkerManager.h"
#include "rilo/gcd.h"

using namespace rilo;

namespace {

/// A worker with a fixed interval that records what it is asked and told.
class CProbeWorker : public CObject, public IWorker {
public:
    CProbeWorker(std::vector<std::string>* journal, const char* name, int interval)
        : m_journal(journal), m_name(name), m_interval(interval) {}
    void work() override {
        ++works;
        note("work");
        if (onWork) onWork();
    }
    int getInterval() override {
        // Counted apart from works, so a test can prove that a worker's interval was never read.
        ++asked;
        return m_interval;
    }
    void addManager(IWorkerManager*) override { note("add"); }
    void removeManager(IWorkerManager* manager) override {
        note("remove");
        lastRemovedBy = manager;
    }

    int works = 0;
    int asked = 0;
    IWorkerManager* lastRemovedBy = nullptr;
    // Runs inside work, after the journal entry, so whatever it triggers is noted later than
    // "work"; an empty function is skipped.
    std::function<void()> onWork;

private:
    void note(const char* what) {
        if (m_journal) m_journal->push_back(m_name + ":" + what);
    }
    // Not owned and may be null, in which case nothing is noted. It has to outlive the worker,
    // because the manager's destructor can still cause a "remove" entry.
    std::vector<std::string>* m_journal;
    std::string m_name;
    int m_interval;
};

P<CProbeWorker> probe(int interval, const char* name = "w", std::vector<std::string>* journal = nullptr) {
    // adoptRef takes over the reference the new object starts with, so a fresh probe has a count
    // of 1; the reference-count tests rely on that.
    return P<CProbeWorker>(new CProbeWorker(journal, name, interval), adoptRef);
}

// A zero on either side gives 1, not the other number, so a caller has to leave zeros out itself.
// INT_MIN with -1 has its own row because INT_MIN % -1 overflows in C++.
TEST(Gcd, Rows) {
    struct Row { int a, b, expected; };
    const Row rows[] = {
        {100, 30, 10}, {250, 100, 50}, {7, 0, 1}, {0, 7, 1}, {-4, 6, 2}, {INT_MIN, -1, -1}, {9, 9, 9},
    };
    for (const Row& r : rows) EXPECT_EQ(r.expected, gcd(r.a, r.b)) << r.a << "," << r.b;
}

// Zero intervals are skipped: 100 and 250 give 50, and the 0 leaves it there, where gcd(50, 0)
// would give 1. With 30 added, gcd(50, 30) is 10. An empty list or only zeros gives 0.
TEST(WorkerManager, IntervalsByWorkerList) {
    struct Row { std::vector<int> intervals; int expected; };
    const Row rows[] = {
        {{100, 250, 0}, 50},
        {{100, 250, 0, 30}, 10},
        {{0}, 0},
        {{}, 0},
        {{-5, 100}, 1},
        {{40, 60, 7}, 1},
    };
    for (const Row& r : rows) {
        // Keeps the probes alive, since the manager gets raw pointers. The vector may move its P
        // entries as it grows, but the workers themselves stay where they are.
        std::vector<P<CProbeWorker>> workers;
        P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
        for (int i : r.intervals) {
            workers.push_back(probe(i));
            manager->addWorker(workers.back().get());
        }
        EXPECT_EQ(r.expected, manager->getInterval()) << r.intervals.size();
    }
}

// No gcd can fall below 1 once 1 is reached, so c, listed behind b, need not be asked, neither
// when it is added nor when workerChanged forces a new computation.
TEST(WorkerManager, AnIntervalOfOneStopsTheAsking) {
    P<CProbeWorker> a = probe(7), b = probe(1), c = probe(9);
    P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
    manager->addWorker(a.get());
    manager->addWorker(b.get());
    manager->addWorker(c.get());
    EXPECT_EQ(1, manager->getInterval());
    EXPECT_EQ(0, c->asked);
    manager->workerChanged(a.get());
    EXPECT_EQ(0, c->asked);
}

TEST(WorkerManager, RemovingTheLastNonZeroWorkerGivesZero) {
    P<CProbeWorker> a = probe(0), b = probe(40);
    P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
    manager->addWorker(a.get());
    manager->addWorker(b.get());
    EXPECT_EQ(40, manager->getInterval());
    manager->removeWorker(b.get());
    EXPECT_EQ(0, manager->getInterval());
}

// The empty inner manager reports 0 and leaves the outer one at 100. Adding 30 to the inner one
// changes the outer to gcd(100, 30) = 10 without any direct call on the outer.
TEST(WorkerManager, NestedManagersRecomputeUpwards) {
    P<CProbeWorker> a = probe(100), b = probe(30);
    P<CWorkerManager> inner(new CWorkerManager(), adoptRef);
    P<CWorkerManager> outer(new CWorkerManager(), adoptRef);
    outer->addWorker(a.get());
    outer->addWorker(inner.get());
    EXPECT_EQ(100, outer->getInterval());
    inner->addWorker(b.get());
    EXPECT_EQ(30, inner->getInterval());
    EXPECT_EQ(10, outer->getInterval());
    inner->removeWorker(b.get());
    EXPECT_EQ(100, outer->getInterval());
    outer->removeWorker(inner.get());
    // The link is cut by now, so this change in the inner manager must no longer reach the outer
    // one, which stays at 100.
    inner->addWorker(b.get());
    EXPECT_EQ(100, outer->getInterval());
}

// A pass runs from the worker added last to the one added first, hence b before a. The interval
// then goes from 10 to 20 once a is gone.
TEST(WorkerManager, OrderOfCalls) {
    std::vector<std::string> journal;
    P<CProbeWorker> a = probe(10, "a", &journal), b = probe(20, "b", &journal);
    P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
    manager->addWorker(a.get());
    manager->addWorker(P<IWorker>(b.get()));
    manager->work();
    manager->removeWorker(a.get());
    const std::vector<std::string> expected = {"a:add", "b:add", "b:work", "a:work", "a:remove"};
    EXPECT_EQ(expected, journal);
    EXPECT_EQ(20, manager->getInterval());
}

TEST(WorkerManager, AWorkerRemovingItselfDuringThePass) {
    std::vector<std::string> journal;
    P<CProbeWorker> a = probe(0, "a", &journal), b = probe(0, "b", &journal), c = probe(0, "c", &journal);
    P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
    manager->addWorker(a.get());
    manager->addWorker(P<IWorker>(b.get()));
    manager->addWorker(c.get());
    // The lambda needs a plain pointer, because b itself is set to null before the pass starts.
    CProbeWorker* raw = b.get();
    // Removes the worker while its own onWork is still running. The reference held by the pass
    // keeps the worker, and with it this function object, alive until the call returns.
    b->onWork = [&] { manager->removeWorker(raw); };
    b = nullptr; // the counted entry now holds the only reference, the pass holds one more
    manager->work();
    const std::vector<std::string> expected = {"a:add", "b:add", "c:add", "c:work", "b:work", "b:remove", "a:work"};
    EXPECT_EQ(expected, journal);
    journal.clear();
    manager->work();
    // The second pass shows that b has left the list and that its neighbours are each still called
    // once.
    const std::vector<std::string> second = {"c:work", "a:work"};
    EXPECT_EQ(second, journal);
}

// removeWorker calls removeManager even on a worker that was never listed, and leaves the list and
// the interval of 50 as they were.
TEST(WorkerManager, RemovingAStrangerStillTellsIt) {
    P<CProbeWorker> a = probe(50), stranger = probe(3);
    P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
    manager->addWorker(a.get());
    manager->removeWorker(stranger.get());
    EXPECT_EQ(manager.get(), stranger->lastRemovedBy);
    EXPECT_EQ(50, manager->getInterval());
    manager->work();
    EXPECT_EQ(1, a->works);
    EXPECT_EQ(0, stranger->works);
}

TEST(WorkerManager, DestructionTellsEveryWorkerButNoParent) {
    std::vector<std::string> journal;
    P<CProbeWorker> a = probe(0, "a", &journal), b = probe(0, "b", &journal);
    P<CWorkerManager> parent(new CWorkerManager(), adoptRef);
    {
        P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
        manager->addWorker(a.get());
        manager->addWorker(P<IWorker>(b.get()));
        parent->addWorker(manager.get());
        // The parent's entry is uncounted, so it has to go before the inner scope destroys the
        // manager.
        parent->removeWorker(manager.get());
        manager->addManager(parent.get()); // a parent the manager believes in
        // Drops the "add" entries, so that the journal holds only what the destructor causes.
        journal.clear();
    }
    const std::vector<std::string> expected = {"b:remove", "a:remove"};
    EXPECT_EQ(expected, journal);
    // Only the test's own reference is left, so the destroyed manager has released its counted
    // entry.
    EXPECT_EQ(1, static_cast<int>(b->getRefCount()));
}

TEST(WorkerManager, CountedEntriesHoldReferencesFrailOnesDoNot) {
    P<CProbeWorker> frail = probe(0), counted = probe(0);
    P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
    manager->addWorker(frail.get());
    manager->addWorker(P<IWorker>(counted.get()));
    EXPECT_EQ(1, static_cast<int>(frail->getRefCount()));
    EXPECT_EQ(2, static_cast<int>(counted->getRefCount()));
    manager->removeWorker(counted.get());
    EXPECT_EQ(1, static_cast<int>(counted->getRefCount()));
}

// The error from bad must not stop x, which comes after it in the pass, nor leave outer->work().
// The second round shows that the failing worker stays listed and is called again.
TEST(WorkerManager, AThrowingWorkerInANestedManagerStarvesNoOther) {
    ScopedErrorLog log;
    std::vector<std::string> journal;
    P<CProbeWorker> x = probe(0, "x", &journal), bad = probe(0, "bad", &journal), y = probe(0, "y", &journal);
    bad->onWork = [] { throw CError(String::lit("work failed")); };
    P<CWorkerManager> inner(new CWorkerManager(), adoptRef), outer(new CWorkerManager(), adoptRef);
    inner->addWorker(x.get());
    inner->addWorker(bad.get());
    inner->addWorker(y.get());
    outer->addWorker(inner.get());
    journal.clear();
    for (int pass = 0; pass < 2; ++pass) outer->work();
    const std::vector<std::string> expected = {"y:work", "bad:work", "x:work", "y:work", "bad:work", "x:work"};
    EXPECT_EQ(expected, journal);
    EXPECT_TRUE(log.recorder->saw("work failed"));
}

TEST(WorkerManager, NullWorkersAreRefused) {
    P<CWorkerManager> manager(new CWorkerManager(), adoptRef);
    EXPECT_THROW(manager->addWorker(static_cast<IWorker*>(nullptr)), CInvalidArgError);
    EXPECT_THROW(manager->addWorker(P<IWorker>()), CInvalidArgError);
    // Unlike adding, removing null is accepted without an exception.
    manager->removeWorker(nullptr);
    manager->work();
    EXPECT_EQ(0, manager->getInterval());
}

} // namespace
