#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThreadTestSupport.h"
#include "rilo/CError.h"
#include "rilo/ISignalFactory.h"
#include "rilo/IThreadManager.h"
#include "rilo/win32/CThreadImpl.h"

#include "../support/textOf.h"

using namespace rilo;
using threadtests::CTracked;
using threadtests::waitForCount;

namespace {

/// A worker whose run waits for a go signal, then sleeps, then records that it ran.
class CWorker : public CObject {
public:
    CWorker(volatile LONG* destroyed, int sleepMs)
        : m_destroyed(destroyed), m_sleepMs(sleepMs), m_go(getSignalFactory()->createSignal()), m_ran(0),
          m_threadId(0), m_wasMain(true) {}
    ~CWorker() override { if (m_destroyed) InterlockedIncrement(m_destroyed); }

    void run() {
        m_threadId = GetCurrentThreadId();
        m_wasMain = getThreadManager()->isMainThread();
        m_go->wait(-1);
        if (m_sleepMs > 0) Sleep(m_sleepMs);
        InterlockedIncrement(&m_ran);
    }
    void throwing() {
        throw CError(String::lit("worker failed"), String());
    }
    void throwingOther() {
        throw 42;
    }

    volatile LONG* m_destroyed;
    int m_sleepMs;
    P<ISignal> m_go;
    volatile LONG m_ran;
    volatile DWORD m_threadId;
    volatile bool m_wasMain;
};

P<IThread> start(CWorker* worker, bool countOwner) {
    return getThreadManager()->createThread(
        ThreadCallback::member<CWorker, &CWorker::run>(worker, worker, countOwner));
}

} // namespace

TEST(Thread, JoinWithoutLimitReturnsAfterTheCallback) {
    P<CWorker> worker(new CWorker(nullptr, 30), adoptRef);
    P<IThread> thread = start(worker.get(), false);
    worker->m_go->set();
    thread->join(0);
    EXPECT_EQ(1, worker->m_ran);
}

TEST(Thread, JoinWithLimitTable) {
    struct Case { int sleepMs; int joinMs; bool timesOut; };
    const Case cases[] = {{0, 2000, false}, {500, 10, true}, {400, 50, true}, {20, 3000, false}};
    for (const Case& c : cases) {
        P<CWorker> worker(new CWorker(nullptr, c.sleepMs), adoptRef);
        P<IThread> thread = start(worker.get(), true);
        worker->m_go->set();
        bool timedOut = false;
        try {
            thread->join(c.joinMs);
        } catch (const CError& error) {
            timedOut = true;
            EXPECT_EQ("Error", plain(error.getName()));
            EXPECT_EQ("timeout for thread join reached", plain(error.getDescription()));
        }
        EXPECT_EQ(c.timesOut, timedOut) << c.sleepMs << "/" << c.joinMs;
        thread->join(0);
        EXPECT_EQ(1, worker->m_ran);
    }
}

TEST(Thread, GetIdIsTheRunningThreadsId) {
    P<CWorker> worker(new CWorker(nullptr, 0), adoptRef);
    P<IThread> thread = start(worker.get(), false);
    worker->m_go->set();
    thread->join(0);
    EXPECT_EQ(static_cast<uint64_t>(worker->m_threadId), thread->getId());
    EXPECT_NE(static_cast<uint64_t>(GetCurrentThreadId()), thread->getId());
}

TEST(Thread, PrioritiesAreReadBack) {
    struct Case { int priority; int windows; };
    const Case cases[] = {{0, THREAD_PRIORITY_IDLE},         {1, THREAD_PRIORITY_LOWEST},
                          {2, THREAD_PRIORITY_BELOW_NORMAL}, {3, THREAD_PRIORITY_NORMAL},
                          {4, THREAD_PRIORITY_ABOVE_NORMAL}, {5, THREAD_PRIORITY_HIGHEST},
                          {6, THREAD_PRIORITY_TIME_CRITICAL}, {7, THREAD_PRIORITY_NORMAL},
                          {-1, THREAD_PRIORITY_NORMAL},      {100, THREAD_PRIORITY_NORMAL}};
    P<CWorker> worker(new CWorker(nullptr, 0), adoptRef);
    P<IThread> thread = start(worker.get(), false);
    HANDLE handle = OpenThread(THREAD_QUERY_INFORMATION, FALSE, static_cast<DWORD>(thread->getId()));
    ASSERT_TRUE(handle != nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(c.windows, win32::CThreadImpl::toWindowsPriority(c.priority)) << c.priority;
        thread->setPriority(c.priority);
        EXPECT_EQ(c.windows, GetThreadPriority(handle)) << c.priority;
    }
    CloseHandle(handle);
    worker->m_go->set();
    thread->join(0);
}

TEST(Thread, ThreadOutlivesItsCreatorsReference) {
    volatile LONG ownerDestroyed = 0;
    CWorker* worker = new CWorker(&ownerDestroyed, 20);
    {
        // Only the thread object keeps the worker (its counted owner) alive.
        P<IThread> thread = start(worker, true);
        worker->release();
        EXPECT_EQ(0, ownerDestroyed);
    } // the creator drops the thread object while the thread still waits
    EXPECT_EQ(0, ownerDestroyed);
    worker->m_go->set();
    // The thread drops its own reference after the callback: the thread object, and
    // with it the counted owner, is destroyed on that thread.
    EXPECT_TRUE(waitForCount(&ownerDestroyed, 1));
}

TEST(Thread, CountedOwnerLivesAsLongAsTheThreadObject) {
    volatile LONG ownerDestroyed = 0;
    CWorker* worker = new CWorker(&ownerDestroyed, 0);
    P<IThread> thread = start(worker, true);
    worker->m_go->set();
    worker->release();
    thread->join(0);
    Sleep(50); // the thread's own reference is dropped just after the finished signal
    EXPECT_EQ(0, ownerDestroyed); // our thread reference keeps the owner
    thread = nullptr;
    EXPECT_TRUE(waitForCount(&ownerDestroyed, 1));
}

TEST(Thread, UncountedOwnerIsNotKeptAlive) {
    volatile LONG ownerDestroyed = 0;
    P<CWorker> worker(new CWorker(&ownerDestroyed, 0), adoptRef);
    P<IThread> thread = start(worker.get(), false);
    worker->m_go->set();
    thread->join(0);
    EXPECT_EQ(1, worker->getRefCount());
    worker = nullptr;
    EXPECT_EQ(1, ownerDestroyed);
}

TEST(Thread, EscapingExceptionsEndOnlyTheThread) {
    P<CWorker> worker(new CWorker(nullptr, 0), adoptRef);
    P<IThread> first = getThreadManager()->createThread(
        ThreadCallback::member<CWorker, &CWorker::throwing>(worker.get(), worker.get(), true));
    P<IThread> second = getThreadManager()->createThread(
        ThreadCallback::member<CWorker, &CWorker::throwingOther>(worker.get(), worker.get(), true));
    first->join(5000);
    second->join(5000);
    SUCCEED();
}

TEST(ThreadManager, MainThreadDetection) {
    IThreadManager* manager = getThreadManager();
    EXPECT_TRUE(manager->isMainThread());
    P<CWorker> worker(new CWorker(nullptr, 0), adoptRef);
    P<IThread> thread = start(worker.get(), false);
    worker->m_go->set();
    thread->join(0);
    EXPECT_FALSE(worker->m_wasMain);
    EXPECT_TRUE(manager->isMainThread());
}

TEST(ThreadManager, CurrentThreadIdSleepAndYield) {
    IThreadManager* manager = getThreadManager();
    EXPECT_EQ(manager, getThreadManager());
    EXPECT_EQ(static_cast<uint64_t>(GetCurrentThreadId()), manager->getCurrentThreadId());
    DWORD start = GetTickCount();
    manager->sleep(50);
    EXPECT_GE(GetTickCount() - start, 40u);
    manager->yield(true);
    manager->yield(false);
}
