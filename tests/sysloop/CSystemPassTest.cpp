#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "../support/CErrorLogRecorder.h"
#include "../support/DestructorPause.h"
#include "../support/messagePump.h"
#include "../support/runProgram.h"
#include "sysLoopSupport.h"

using namespace rilo;
using rilo::win32::CSystem;

namespace {

TEST(SystemPass, PeriodFollowsTheWorkerIntervals) {
    struct Row { int interval; DWORD least, most; };
    // 100 ms without an interval, never below 20 ms (bounds on the median gap).
    const Row rows[] = {{0, 70, 250}, {5, 14, 60}, {30, 25, 80}};
    for (const Row& r : rows) {
        P<CTestWorker> worker(new CTestWorker(r.interval), adoptRef);
        P<CSystem> system = makeSystem();
        system->addWorker(worker.get());
        EXPECT_EQ(0, system->getInterval());
        pumpUntil([&] { return worker->works >= 12; }, 5000);
        EXPECT_GE(worker->works, 3) << r.interval;
        EXPECT_GE(worker->times.medianGap(), r.least) << r.interval;
        EXPECT_LE(worker->times.medianGap(), r.most) << r.interval;
        system->removeWorker(worker.get());
        EXPECT_EQ(1, worker->removed);
    }
}

TEST(SystemPass, DisabledNoPassReenabledPassesAgain) {
    P<CTestWorker> worker = make<CTestWorker>();
    P<CSystem> system = makeSystem();
    system->addWorker(worker.get());
    system->setMessageWindowEnabled(false);
    pumpFor(400);
    EXPECT_EQ(0, worker->works);
    system->quit(); // posts nothing, harms nothing
    system->setMessageWindowEnabled(true);
    pumpUntil([&] { return worker->works > 0; }, 3000);
    EXPECT_GT(worker->works, 0);
    system->removeWorker(worker.get());
}

TEST(SystemPass, AnActionMayDisableTheWindowDuringThePass) {
    P<CTestWorker> worker = make<CTestWorker>();
    P<CTestAction> action = make<CTestAction>();
    P<CSystem> system = makeSystem();
    system->addWorker(worker.get());
    action->hook = [&] { system->setMessageWindowEnabled(false); };
    system->postAction(action.get());
    pumpUntil([&] { return action->runs > 0; }, 3000);
    pumpFor(100);
    EXPECT_EQ(1, action->runs);
    int after = worker->works;
    EXPECT_GT(after, 0);
    pumpFor(300);
    EXPECT_EQ(after, worker->works);
    system->setMessageWindowEnabled(true);
    pumpUntil([&] { return worker->works > after; }, 3000);
    EXPECT_GT(worker->works, after);
    system->removeWorker(worker.get());
}

TEST(SystemPass, ASlowWorkerGetsNoNestedPass) {
    P<CTestWorker> worker = make<CTestWorker>();
    worker->sleepMs = 150;
    P<CSystem> system = makeSystem();
    system->addWorker(worker.get());
    int deepest = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 1500) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) continue;
        int before = worker->works;
        DispatchMessageW(&message);
        // Passes run inside one tick's dispatch.
        deepest = std::max(deepest, worker->works - before);
    }
    EXPECT_GE(worker->works, 3);
    EXPECT_EQ(1, deepest);
    system->removeWorker(worker.get());
}

TEST(SystemPass, ThrowingWorkersAndActionsAreLoggedAndTheLockStaysBalanced) {
    ScopedErrorLog log;
    P<CTestWorker> first = make<CTestWorker>(), bad = make<CTestWorker>(), last = make<CTestWorker>();
    bad->throwing = true;
    P<CTestAction> badAction = make<CTestAction>(), goodAction = make<CTestAction>();
    badAction->throwing = true;
    P<CSystem> system = makeSystem();
    system->addWorker(first.get());
    system->addWorker(bad.get());
    system->addWorker(last.get());
    system->postAction(badAction.get());
    system->postAction(goodAction.get());
    pumpUntil([&] { return goodAction->runs > 0 && first->works > 0; }, 3000);
    EXPECT_GT(first->works, 0);
    EXPECT_EQ(first->works, bad->works);
    EXPECT_EQ(first->works, last->works);
    EXPECT_EQ(1, goodAction->runs);
    EXPECT_TRUE(log.recorder->saw("worker failed"));
    EXPECT_TRUE(log.recorder->saw("action failed"));
    // Another thread gets the lock.
    auto other = std::async(std::launch::async, [&] { return system->isQuitting(); });
    ASSERT_EQ(std::future_status::ready, other.wait_for(std::chrono::seconds(5)));
    EXPECT_FALSE(other.get());
    system->removeWorker(first.get());
    system->removeWorker(bad.get());
    system->removeWorker(last.get());
}

TEST(SystemPass, AHostLoopEndsWithItsExitCodeWhenQuitIsPostedDuringAPass) {
    P<CTestWorker> worker = make<CTestWorker>();
    worker->sleepMs = 50;
    bool posted = false;
    worker->hook = [&] {
        if (!posted) PostQuitMessage(7);
        posted = true;
    };
    P<CSystem> system = makeSystem();
    system->addWorker(worker.get());
    DWORD loopThread = GetCurrentThreadId();
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread watchdog([&] {
        if (WaitForSingleObject(done, 5000) == WAIT_TIMEOUT) PostThreadMessageW(loopThread, WM_QUIT, 99, 0);
    });
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    SetEvent(done);
    EXPECT_EQ(7u, message.wParam);
    EXPECT_TRUE(system->isQuitting());
    system->removeWorker(worker.get());
    watchdog.join();
    CloseHandle(done);
    pumpPending();
}

TEST(SystemPass, BroadcastsDoNotWaitOnTheSystemsWindows) {
    P<CSystem> system = makeSystem();
    HWND found = FindWindowExW(HWND_MESSAGE, nullptr, L"rilo.win32.CMessageWindow.WindowClass", nullptr);
    EXPECT_NE(nullptr, found);
    // The system's thread does not pump while another thread broadcasts.
    auto broadcast = std::async(std::launch::async, [] {
        DWORD start = GetTickCount();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_NULL, 0, 0, SMTO_NORMAL, 4000, &result);
        return GetTickCount() - start;
    });
    ASSERT_EQ(std::future_status::ready, broadcast.wait_for(std::chrono::seconds(10)));
    EXPECT_LT(broadcast.get(), 3000u);
}

/// The system's windows (message-only, of the message-window class) on this thread.
int systemWindowsOfThisThread() {
    int count = 0;
    HWND window = nullptr;
    while ((window = FindWindowExW(HWND_MESSAGE, window, L"rilo.win32.CMessageWindow.WindowClass", nullptr)))
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) ++count;
    return count;
}

TEST(SystemPass, WindowsOfSystemsReleasedOnAnotherThreadGoAtTheNextDispatch) {
    pumpPending();
    int before = systemWindowsOfThisThread();
    std::vector<P<CSystem>> systems;
    for (int i = 0; i < 100; ++i) systems.push_back(makeSystem());
    EXPECT_EQ(before + 200, systemWindowsOfThisThread());
    std::thread([&] { systems.clear(); }).join();
    pumpPending();
    EXPECT_EQ(before, systemWindowsOfThisThread());
}

TEST(SystemPass, ThePumpsRemakeWindowsThatDiedWithTheirThread) {
    struct Row { const char* pump; std::function<void(CSystem*)> run; };
    const Row rows[] = {
        {"processPendingMessage", [](CSystem* s) { s->processPendingMessage(); }},
        {"processNextMessage", [](CSystem* s) { s->processNextMessage(); }},
        {"runMessageLoop", [](CSystem* s) { s->runMessageLoop(); }},
    };
    for (const Row& r : rows) {
        P<CSystem> system;
        int madeThere = 0;
        std::thread([&] {
            system = makeSystem();
            madeThere = systemWindowsOfThisThread();
        }).join();
        ASSERT_EQ(2, madeThere) << r.pump;
        P<CTestWorker> worker = make<CTestWorker>();
        P<CTestAction> action = make<CTestAction>();
        CSystem* s = system.get();
        worker->hook = [s] { s->quit(); }; // ends runMessageLoop; harmless for the others
        system->addWorker(worker.get());
        system->postAction(action.get());
        int windows = systemWindowsOfThisThread();
        // Without windows the blocking pumps would wait for ever: a quit message ends them.
        DWORD pumpThread = GetCurrentThreadId();
        HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread watchdog([&] {
            if (WaitForSingleObject(done, 5000) == WAIT_TIMEOUT) PostThreadMessageW(pumpThread, WM_QUIT, 99, 0);
        });
        r.run(system.get());
        SetEvent(done);
        watchdog.join();
        CloseHandle(done);
        EXPECT_EQ(windows + 2, systemWindowsOfThisThread()) << r.pump;
        pumpUntil([&] { return worker->works > 0 && action->runs > 0; }, 3000);
        EXPECT_GT(worker->works, 0) << r.pump;
        EXPECT_EQ(1, action->runs) << r.pump;
        EXPECT_EQ(GetCurrentThreadId(), action->thread) << r.pump;
        system->removeWorker(worker.get());
    }
}

/// A frail worker that removes itself in its destructor, held there first so that a pass
/// meets it while its count is already 0.
class CDyingWorker : public CObject, public IWorker {
public:
    CDyingWorker(IWorkerManager* owner, DestructorPause* pause) : m_owner(owner), m_pause(pause) {}
    ~CDyingWorker() override {
        m_pause->hold();
        m_owner->removeWorker(this);
    }
    void work() override { m_pause->noteCall(); }
    int getInterval() override { return 0; }
    void addManager(IWorkerManager*) override {}
    void removeManager(IWorkerManager*) override {}

private:
    IWorkerManager* m_owner;
    DestructorPause* m_pause;
};

TEST(SystemPass, AWorkerDyingOnAnotherThreadGetsNoPass) {
    P<CSystem> system = makeSystem();
    system->setMessageWindowEnabled(false); // the passes are the test's own
    DestructorPause pause;
    P<CTestWorker> survivor = make<CTestWorker>();
    system->addWorker(survivor.get());
    P<CDyingWorker> victim = adopt(new CDyingWorker(system.get(), &pause));
    system->addWorker(victim.get());
    std::thread releaser([&] { victim = nullptr; });
    ASSERT_TRUE(pause.waitUntilHeld());
    system->work();
    pause.resume();
    releaser.join();
    EXPECT_EQ(0, pause.callsWhileDying);
    EXPECT_EQ(1, survivor->works);
    system->removeWorker(survivor.get());
}

TEST(SystemPass, ADyingSystemTellsEachOfItsWorkers) {
    // "self" removes itself from the system while it is let go, "bad" throws then.
    struct Row { std::vector<std::string> workers; };
    const Row rows[] = {{{"self", "b", "c"}}, {{"bad", "b", "c"}}, {{"b", "self", "bad", "c"}}, {{"self"}}};
    for (const Row& r : rows) {
        ScopedErrorLog log;
        std::vector<P<CTestWorker>> workers;
        {
            P<CSystem> system = makeSystem();
            for (const std::string& name : r.workers) {
                P<CTestWorker> worker = make<CTestWorker>();
                CTestWorker* self = worker.get();
                if (name == "bad") worker->throwOnRemove = true;
                if (name == "self")
                    worker->onRemove = [self](IWorkerManager* manager) {
                        if (self->removed == 1) manager->removeWorker(self);
                    };
                system->addWorker(worker.get());
                workers.push_back(worker);
            }
        }
        for (size_t i = 0; i < workers.size(); ++i) {
            // Told once more by its own removeWorker, which tells even a worker not listed.
            int expected = r.workers[i] == "self" ? 2 : 1;
            EXPECT_EQ(expected, workers[i]->removed) << r.workers[i] << " of " << r.workers.size();
            EXPECT_EQ(1, static_cast<int>(workers[i]->getRefCount())) << r.workers[i];
        }
        pumpPending();
    }
}

TEST(SystemPass, UnloadingTheLibraryCopyLetsWorkersGoAndDropsActionsUnrun) {
    struct Row { const char* name; bool throwOnRemove, logOnRemove; };
    // A worker that fails while it is let go, or logs through the caller's own copy.
    const Row rows[] = {{"plain", false, false}, {"throwing", true, false}, {"logging", false, true}};
    for (const Row& r : rows) {
        P<CTestWorker> worker = make<CTestWorker>();
        worker->throwOnRemove = r.throwOnRemove;
        worker->logOnRemove = r.logOnRemove;
        P<CTestAction> action = make<CTestAction>();
        HMODULE module = LoadLibraryW(L"sysloop_module.dll");
        ASSERT_NE(nullptr, module);
        auto registerBoth = reinterpret_cast<int (*)(IWorker*, IAction*)>(reinterpret_cast<void*>(GetProcAddress(module, "sysLoopModuleRegister")));
        ASSERT_NE(nullptr, registerBoth);
        ASSERT_EQ(0, registerBoth(worker.get(), action.get())) << r.name;
        EXPECT_EQ(1, worker->added) << r.name;
        EXPECT_EQ(2, static_cast<int>(worker->getRefCount())) << r.name;
        EXPECT_EQ(2, static_cast<int>(action->getRefCount())) << r.name;
        ASSERT_TRUE(FreeLibrary(module)) << r.name;
        EXPECT_EQ(1, worker->removed) << r.name;
        EXPECT_EQ(0, action->runs) << r.name;
        EXPECT_EQ(1, static_cast<int>(worker->getRefCount())) << r.name;
        EXPECT_EQ(1, static_cast<int>(action->getRefCount())) << r.name;
        pumpPending();
    }
}

TEST(SystemPass, AWorkerThrowingWhileTheProcessExitsIsStillReleased) {
    // The peer's worker throws from removeManager when its system dies at exit.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring name = std::wstring(temp) + L"sysloop_exitpeer_" + std::to_wstring(GetCurrentProcessId());
    ProgramRun run = runProgram(L"sysloop_exitpeer.exe", L"", name + L".out", name + L".err");
    EXPECT_EQ(0u, run.exitCode);
    EXPECT_EQ("told;worker released;action released;", run.standardOutput) << run.output;
}

} // namespace
