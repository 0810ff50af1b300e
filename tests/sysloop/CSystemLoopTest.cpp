#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "../support/CErrorLogRecorder.h"
#include "../support/messagePump.h"
#include "rilo/CInvalidArgError.h"
#include "sysLoopSupport.h"

using namespace rilo;
using rilo::win32::CSystem;

namespace {

void countCall(uintptr_t counter) { ++*reinterpret_cast<int*>(counter); }

/// Links an idle handler that counts into the system's list (freed by the system).
void addIdleCounter(CSystem* system, int* counter, IBase* owner = nullptr) {
    ISystem::IdleHandlerEntry** head = system->getIdleHandlers();
    if (owner) owner->addRef();
    *head = new ISystem::IdleHandlerEntry{owner, owner != nullptr, countCall, reinterpret_cast<uintptr_t>(counter), *head};
}

TEST(SystemLoop, QuitFromAnotherThreadEndsABlockedLoop) {
    for (bool enabled : {true, false}) {
        P<CSystem> system = makeSystem();
        system->setMessageWindowEnabled(enabled);
        std::thread quitter([&] {
            Sleep(200);
            system->quit();
        });
        system->runMessageLoop();
        quitter.join();
        EXPECT_TRUE(system->isQuitting()) << enabled;
    }
}

TEST(SystemLoop, QuitReachesLoopsThatHaveJustStartedOnNewThreads) {
    // A loop that is told to quit before its thread ever asked for a message.
    const int rounds = 2, perRound = 200;
    for (bool enabled : {true, false}) {
        int stuck = 0;
        for (int round = 0; round < rounds; ++round) {
            std::vector<P<CSystem>> systems;
            std::vector<HANDLE> ended;
            std::vector<std::thread> threads;
            std::vector<std::atomic<DWORD>> ids(perRound);
            for (int i = 0; i < perRound; ++i) {
                systems.push_back(makeSystem()); // quitting is never reset: one each
                systems.back()->setMessageWindowEnabled(enabled);
                ended.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
                CSystem* system = systems.back().get();
                HANDLE done = ended.back();
                std::atomic<DWORD>* id = &ids[i];
                threads.emplace_back([system, done, id] {
                    *id = GetCurrentThreadId();
                    system->runMessageLoop();
                    SetEvent(done);
                });
            }
            // Each told while its loop is starting: a sweep of short delays after its
            // thread began, so that some land between the loop's first look at the flag
            // and its first wait for a message.
            LARGE_INTEGER frequency;
            QueryPerformanceFrequency(&frequency);
            for (int i = 0; i < perRound; ++i) {
                while (!ids[i]) Sleep(0);
                LARGE_INTEGER start, now;
                QueryPerformanceCounter(&start);
                LONGLONG delay = frequency.QuadPart * (i % 40) * 10 / 1000000; // 0..390 us
                do QueryPerformanceCounter(&now);
                while (now.QuadPart - start.QuadPart < delay);
                systems[i]->quit();
            }
            for (int i = 0; i < perRound; ++i) {
                if (WaitForSingleObject(ended[i], 2000) != WAIT_OBJECT_0) {
                    ++stuck;
                    // Its queue exists by now: wake it so the test can end.
                    while (WaitForSingleObject(ended[i], 50) != WAIT_OBJECT_0)
                        PostThreadMessageW(ids[i], CSystem::WAKE_MESSAGE, 0, 0);
                }
                threads[i].join();
                CloseHandle(ended[i]);
            }
            pumpPending();
        }
        EXPECT_EQ(0, stuck) << enabled;
    }
}

TEST(SystemLoop, AQuitMessageEndsTheLoopForGood) {
    P<CSystem> system = makeSystem();
    EXPECT_FALSE(system->isQuitting());
    PostQuitMessage(3);
    system->runMessageLoop();
    EXPECT_TRUE(system->isQuitting());
    system->runMessageLoop(); // returns at once
    EXPECT_TRUE(system->isQuitting());
}

TEST(SystemLoop, PendingMessageOnAnEmptyQueue) {
    P<CSystem> system = makeSystem();
    system->setMessageWindowEnabled(false);
    pumpPending();
    EXPECT_FALSE(system->processPendingMessage());
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    EXPECT_TRUE(system->processPendingMessage());
    EXPECT_FALSE(system->processPendingMessage());
}

TEST(SystemLoop, APendingQuitMessageMakesTheSystemQuit) {
    P<CSystem> system = makeSystem();
    system->setMessageWindowEnabled(false);
    pumpPending();
    PostQuitMessage(6);
    EXPECT_FALSE(system->isQuitting());
    EXPECT_TRUE(system->processPendingMessage());
    EXPECT_TRUE(system->isQuitting());
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)); // taken, not left behind
    EXPECT_FALSE(system->processPendingMessage());
}

TEST(SystemLoop, AWorkerMayWaitForAnotherThreadThatCallsTheSystem) {
    // The lock is let go while a worker runs: another thread can post and ask meanwhile.
    P<CSystem> system = makeSystem();
    P<CTestWorker> worker = make<CTestWorker>();
    P<CTestAction> action = make<CTestAction>();
    std::atomic<int> finished(0);
    worker->hook = [&] {
        if (worker->works != 1) return;
        HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread other([&, done] {
            system->postAction(action.get());
            if (!system->isQuitting()) ++finished;
            SetEvent(done);
        });
        if (WaitForSingleObject(done, 3000) == WAIT_OBJECT_0) {
            ++finished;
            other.join();
            CloseHandle(done);
        } else {
            other.detach(); // it is stuck on the lock this pass would hold
        }
    };
    system->addWorker(worker.get());
    pumpUntil([&] { return action->runs > 0; }, 8000);
    EXPECT_EQ(2, finished.load());
    EXPECT_EQ(1, action->runs);
    system->removeWorker(worker.get());
}

TEST(SystemLoop, ActionsRunOnTheLoopsThreadInTheSamePass) {
    P<CSystem> system = makeSystem();
    P<CTestWorker> passes = make<CTestWorker>();
    system->addWorker(passes.get());
    P<CTestAction> first = make<CTestAction>(), second = make<CTestAction>();
    int passOfFirst = -1, passOfSecond = -2;
    first->hook = [&] {
        passOfFirst = passes->works;
        system->postAction(second.get());
    };
    second->hook = [&] {
        passOfSecond = passes->works;
        system->quit();
    };
    std::thread poster([&] { system->postAction(first.get()); });
    poster.join();
    system->runMessageLoop();
    EXPECT_EQ(1, first->runs);
    EXPECT_EQ(1, second->runs);
    EXPECT_EQ(GetCurrentThreadId(), first->thread);
    EXPECT_EQ(GetCurrentThreadId(), second->thread);
    EXPECT_EQ(passOfFirst, passOfSecond);
    system->removeWorker(passes.get());
}

TEST(SystemLoop, ActionsPostedFromFourThreadsAtOnceAllRun) {
    P<CSystem> system = makeSystem();
    system->setMessageWindowEnabled(false);
    const int threads = 4, perThread = 2000;
    // Several rounds: one round of overlapping posts may happen to go through unharmed.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<P<CTestAction>> actions;
        for (int t = 0; t < threads; ++t) actions.push_back(make<CTestAction>());
        std::atomic<int> ready{0};
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t) {
            posters.emplace_back([&, t] {
                // All four start together, so the posts overlap.
                ++ready;
                while (ready.load() < threads) std::this_thread::yield();
                for (int i = 0; i < perThread; ++i) system->postAction(actions[t].get());
            });
        }
        for (std::thread& poster : posters) poster.join();
        system->work();
        for (int t = 0; t < threads; ++t) {
            EXPECT_EQ(perThread, actions[t]->runs) << "thread " << t;
            // Each of the queue's references went with its run.
            EXPECT_EQ(1, static_cast<int>(actions[t]->getRefCount())) << "thread " << t;
        }
    }
}

TEST(SystemLoop, IdleHandlersAndListenersRunOncePerEmptyQueue) {
    P<CTestLoopListener> owner = make<CTestLoopListener>();
    P<CTestLoopListener> listener = make<CTestLoopListener>(), stranger = make<CTestLoopListener>();
    int idle = 0;
    {
        P<CSystem> system = makeSystem();
        system->setMessageWindowEnabled(false);
        addIdleCounter(system.get(), &idle, owner.get());
        system->addWorkLoopListener(P<IWorkLoopListener>(listener.get()));
        EXPECT_EQ(2, static_cast<int>(listener->getRefCount()));
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 1, 0);
        std::thread quitter([&] {
            Sleep(300);
            system->quit();
        });
        system->runMessageLoop();
        quitter.join();
        EXPECT_EQ(1, idle);
        EXPECT_EQ(1, listener->calls);
        EXPECT_FALSE(system->removeWorkLoopListener(stranger.get()));
        EXPECT_TRUE(system->removeWorkLoopListener(listener.get()));
        EXPECT_FALSE(system->removeWorkLoopListener(listener.get()));
        EXPECT_EQ(2, static_cast<int>(owner->getRefCount()));
    }
    // The system freed the entry and released its counted owner.
    EXPECT_EQ(1, static_cast<int>(owner->getRefCount()));
    EXPECT_EQ(1, static_cast<int>(listener->getRefCount()));
}

TEST(SystemLoop, PostingWhileTheLoopWaitsDoesNotBlock) {
    P<CSystem> system = makeSystem();
    system->setMessageWindowEnabled(false);
    P<CTestAction> action = make<CTestAction>();
    DWORD loopThread = GetCurrentThreadId();
    std::atomic<DWORD> postMs{99999};
    std::thread poster([&] {
        Sleep(150);
        DWORD start = GetTickCount();
        system->postAction(action.get());
        postMs = GetTickCount() - start;
        PostThreadMessageW(loopThread, WM_APP, 0, 0);
    });
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread watchdog([&] {
        if (WaitForSingleObject(done, 4000) == WAIT_TIMEOUT) PostThreadMessageW(loopThread, WM_APP, 1, 0);
    });
    system->processNextMessage();
    poster.join();
    SetEvent(done);
    EXPECT_LT(postMs.load(), 2000u);
    watchdog.join();
    CloseHandle(done);
    pumpPending();
}

TEST(SystemLoop, NullActionsAndListenersAreRefused) {
    P<CSystem> system = makeSystem();
    EXPECT_THROW(system->postAction(nullptr), CInvalidArgError);
    EXPECT_THROW(system->addWorkLoopListener(static_cast<IWorkLoopListener*>(nullptr)), CInvalidArgError);
    EXPECT_THROW(system->addWorkLoopListener(P<IWorkLoopListener>()), CInvalidArgError);
    P<CTestWorker> passes = make<CTestWorker>();
    system->addWorker(passes.get());
    pumpUntil([&] { return passes->works > 0; }, 3000);
    EXPECT_GT(passes->works, 0);
    system->removeWorker(passes.get());
}

TEST(SystemLoop, ASystemMadeOnAThreadThatEndedStillQuits) {
    P<CSystem> system;
    std::thread([&] { system = makeSystem(); }).join();
    std::thread loop([&] { system->runMessageLoop(); });
    Sleep(200);
    system->quit();
    loop.join();
    EXPECT_TRUE(system->isQuitting());
    system->setMessageWindowEnabled(false);
    system = nullptr;
}

} // namespace
