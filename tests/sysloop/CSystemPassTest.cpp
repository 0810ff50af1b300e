#include <gtest/gtest.h>

#include <windows.h>

#include <future>
#include <thread>

#include "../support/CErrorLogRecorder.h"
#include "../support/messagePump.h"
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
    pumpFor(400);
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
    pumpFor(400);
    EXPECT_EQ(1, action->runs);
    int after = worker->works;
    EXPECT_GT(after, 0);
    pumpFor(300);
    EXPECT_EQ(after, worker->works);
    system->setMessageWindowEnabled(true);
    pumpFor(400);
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
    pumpFor(400);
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

TEST(SystemPass, UnloadingTheLibraryCopyLetsWorkersGoAndDropsActionsUnrun) {
    P<CTestWorker> worker = make<CTestWorker>();
    P<CTestAction> action = make<CTestAction>();
    HMODULE module = LoadLibraryW(L"sysloop_module.dll");
    ASSERT_NE(nullptr, module);
    auto registerBoth = reinterpret_cast<int (*)(IWorker*, IAction*)>(reinterpret_cast<void*>(GetProcAddress(module, "sysLoopModuleRegister")));
    ASSERT_NE(nullptr, registerBoth);
    ASSERT_EQ(0, registerBoth(worker.get(), action.get()));
    EXPECT_EQ(1, worker->added);
    EXPECT_EQ(2, static_cast<int>(worker->getRefCount()));
    EXPECT_EQ(2, static_cast<int>(action->getRefCount()));
    ASSERT_TRUE(FreeLibrary(module));
    EXPECT_EQ(1, worker->removed);
    EXPECT_EQ(0, action->runs);
    EXPECT_EQ(1, static_cast<int>(worker->getRefCount()));
    EXPECT_EQ(1, static_cast<int>(action->getRefCount()));
    pumpPending();
}

} // namespace
