#include <windows.h>

#include <gtest/gtest.h>

#include "rilo/ISignalFactory.h"

using namespace rilo;

TEST(Signal, NewSignalIsNotSet) {
    P<ISignal> signal = getSignalFactory()->createSignal();
    ASSERT_TRUE(signal.get() != nullptr);
    EXPECT_FALSE(signal->isSet());
    EXPECT_FALSE(signal->wait(0));
}

TEST(Signal, SetStaysSetUntilReset) {
    P<ISignal> signal = getSignalFactory()->createSignal();
    signal->set();
    EXPECT_TRUE(signal->isSet());
    EXPECT_TRUE(signal->isSet()); // manual reset: a wait does not consume it
    EXPECT_TRUE(signal->wait(-1));
    EXPECT_TRUE(signal->wait(10));
    signal->reset();
    EXPECT_FALSE(signal->isSet());
}

TEST(Signal, TimedWaitOnUnsetSignalTimesOut) {
    P<ISignal> signal = getSignalFactory()->createSignal();
    struct Case { int64_t ms; DWORD minElapsed; };
    const Case cases[] = {{0, 0}, {30, 20}, {80, 60}};
    for (const Case& c : cases) {
        DWORD start = GetTickCount();
        EXPECT_FALSE(signal->wait(c.ms)) << c.ms;
        EXPECT_GE(GetTickCount() - start, c.minElapsed) << c.ms;
    }
}

TEST(Signal, WaitUsesTheLow32BitsOfTheLimit) {
    P<ISignal> signal = getSignalFactory()->createSignal();
    signal->set();
    // 0xFFFFFFFF in the low half is the infinite wait; a set signal returns at once.
    EXPECT_TRUE(signal->wait(static_cast<int64_t>(0x1FFFFFFFFLL)));
    signal->reset();
    // 0x100000000: the low half is 0, a poll.
    DWORD start = GetTickCount();
    EXPECT_FALSE(signal->wait(static_cast<int64_t>(0x100000000LL)));
    EXPECT_LT(GetTickCount() - start, 1000u);
}

namespace {
struct Setter {
    P<ISignal> signal;
    static DWORD WINAPI run(void* self) {
        Sleep(50);
        static_cast<Setter*>(self)->signal->set();
        return 0;
    }
};
} // namespace

TEST(Signal, WaitWakesWhenAnotherThreadSets) {
    Setter setter;
    setter.signal = getSignalFactory()->createSignal();
    HANDLE thread = CreateThread(nullptr, 0, &Setter::run, &setter, 0, nullptr);
    ASSERT_TRUE(thread != nullptr);
    EXPECT_TRUE(setter.signal->wait(5000));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST(Signal, FactoryIsOneSingleton) {
    EXPECT_EQ(getSignalFactory(), getSignalFactory());
}
