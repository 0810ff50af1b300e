/*
 * Checks that CWindowTimer calls its timer listeners at the set interval, and how it behaves with
 * slow or throwing listeners, refused intervals and stopping. Ticks arrive as window messages, so
 * nothing happens unless the test pumps the thread's queue. Real time is measured, so the tests
 * accept wide ranges for tick counts and the median gap instead of exact values.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "../support/CErrorLogRecorder.h"
#include "../support/messagePump.h"
#include "../support/tickGaps.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/win32/CWindowTimer.h"

using namespace rilo;
using rilo::win32::CMessageWindow;
using rilo::win32::CWindowTimer;

namespace {

/// Counts ticks and the messages that reach the message listeners.
class CTickCounter : public CObject, public CWindowTimer::ITimerListener, public CMessageWindow::IMessageListener {
public:
    // The tick is counted and its time taken before the sleep and the throw, so slow and failing
    // calls are counted too.
    void onTimer(CWindowTimer* timer) override {
        ++ticks;
        times.tick();
        lastTimer = timer;
        // Blocks the thread that pumps the messages, so no further tick can be handled meanwhile.
        if (sleepMs) Sleep(sleepMs);
        if (throwing) throw CError(String::lit("tick failed"));
    }
    void onMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_TIMER) ++timerMessages;
    }
    int ticks = 0;
    TickTimes times;
    int timerMessages = 0;
    DWORD sleepMs = 0;
    bool throwing = false;
    // Kept for comparison only; it does not keep the timer alive.
    CWindowTimer* lastTimer = nullptr;
};

P<CTickCounter> counter() { return P<CTickCounter>(new CTickCounter(), adoptRef); }

P<CWindowTimer> timer(int interval) { return P<CWindowTimer>(new CWindowTimer(HWND_MESSAGE, interval), adoptRef); }

TEST(WindowTimer, TicksAtItsInterval) {
    P<CWindowTimer> t = timer(50);
    P<CTickCounter> c = counter();
    t->addTimerListener(c.get());
    t->addMessageListener(c.get());
    t->start();
    EXPECT_TRUE(t->isRunning());
    // Twelve ticks of 50 ms take about 600 ms; the limit of 5000 ms leaves time for a busy
    // machine.
    pumpUntil([&] { return c->ticks >= 12; }, 5000);
    EXPECT_GE(c->ticks, 3);
    EXPECT_GE(c->times.medianGap(), 35u);
    EXPECT_LE(c->times.medianGap(), 150u);
    EXPECT_EQ(t.get(), c->lastTimer);
    // The same object is registered for both kinds of event, so 0 means that the timer keeps its
    // own WM_TIMER from the message listeners.
    EXPECT_EQ(0, c->timerMessages);
}

TEST(WindowTimer, TicksPiledUpDuringASlowListenerAreDropped) {
    P<CWindowTimer> t = timer(50);
    P<CTickCounter> c = counter();
    c->sleepMs = 300;
    t->addTimerListener(c.get());
    t->start();
    pumpFor(1000);
    // One call per 300 ms at most, never a burst of the 50 ms ticks missed meanwhile.
    EXPECT_GE(c->ticks, 1);
    // Calls of 300 ms that start after 50 ms begin at about 50, 350, 650 and 950 ms, which makes
    // four in 1000 ms; the bound leaves one to spare.
    EXPECT_LE(c->ticks, 5);
}

TEST(WindowTimer, IntervalZeroOnARunningTimerTicksAtTheMinimum) {
    P<CWindowTimer> t = timer(200);
    P<CTickCounter> c = counter();
    t->addTimerListener(c.get());
    t->start();
    t->setInterval(0);
    EXPECT_TRUE(t->isRunning());
    // The interval is reported as it was set, although Windows raises very short ones to its
    // minimum. The change takes effect without a new start().
    EXPECT_EQ(0, t->getInterval());
    pumpUntil([&] { return c->ticks >= 20; }, 5000);
    // About 10 ms, far from the 200 ms before.
    EXPECT_GE(c->times.medianGap(), 3u);
    EXPECT_LE(c->times.medianGap(), 60u);
}

TEST(WindowTimer, NegativeIntervalsAreRefusedAndChangeNothing) {
    // The constructor refuses a negative interval just as setInterval does.
    EXPECT_THROW(timer(-1), CInvalidArgError);
    P<CWindowTimer> t = timer(50);
    P<CTickCounter> c = counter();
    t->addTimerListener(c.get());
    t->start();
    try {
        t->setInterval(-1);
        ADD_FAILURE() << "no error";
    } catch (const CInvalidArgError& e) {
        EXPECT_NE(std::wstring::npos, textOf(e.getDescription()).find(L"window timer intervals have to be >=0"));
    }
    // The refused call leaves the old interval in force and the timer running; the gaps measured
    // below confirm it.
    EXPECT_EQ(50, t->getInterval());
    EXPECT_TRUE(t->isRunning());
    pumpUntil([&] { return c->ticks >= 10; }, 5000);
    EXPECT_GE(c->ticks, 3);
    EXPECT_GE(c->times.medianGap(), 35u);
    EXPECT_LE(c->times.medianGap(), 150u);
}

TEST(WindowTimer, NothingTicksBeforeStartOrAfterStop) {
    P<CWindowTimer> t = timer(0);
    P<CTickCounter> c = counter();
    t->addTimerListener(c.get());
    t->addMessageListener(c.get());
    // Creating a timer does not start it, not even with interval 0.
    pumpFor(200);
    EXPECT_EQ(0, c->ticks);
    EXPECT_FALSE(t->isRunning());
    t->setInterval(20);
    t->start();
    pumpFor(300);
    EXPECT_GT(c->ticks, 0);
    t->stop();
    int before = c->ticks;
    // Posted by hand, this acts like a tick that was still in the queue when stop() was called. It
    // must reach neither the timer listeners nor the message listeners.
    PostMessageW(t->getWindow(), WM_TIMER, CWindowTimer::TIMER_ID, 0);
    pumpFor(200);
    EXPECT_EQ(before, c->ticks);
    EXPECT_EQ(0, c->timerMessages);
}

TEST(WindowTimer, AThrowingListenerIsLoggedAndTheOthersStillTick) {
    ScopedErrorLog log;
    P<CWindowTimer> t = timer(20);
    P<CTickCounter> good = counter(), bad = counter();
    bad->throwing = true;
    t->addTimerListener(good.get());
    t->addTimerListener(bad.get());
    t->start();
    pumpFor(300);
    t->stop();
    EXPECT_GT(good->ticks, 1);
    // Equal counts mean that the good listener was called in every round in which the other one
    // threw. The timer is stopped first so that both numbers are final.
    EXPECT_EQ(good->ticks, bad->ticks);
    EXPECT_TRUE(log.recorder->saw("tick failed"));
    t->removeTimerListener(bad.get());
    EXPECT_THROW(t->addTimerListener(nullptr), CInvalidArgError);
}

TEST(WindowTimer, APeerLoadingAndUnloadingALibraryCopyStillMakesWindows) {
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write to its command line, so this has to be an array and not a pointer
    // to a literal.
    wchar_t command[] = L"workers_unloadpeer.exe";
    ASSERT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 30000));
    // Starts with a value other than 0, so that a failed query is not taken for success.
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_EQ(0u, code);
}

} // namespace
