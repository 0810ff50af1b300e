#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rilo/CException.h"
#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/String.h"

namespace {

using namespace rilo;

bool tryLockOnOtherThread(IMutex* mutex, int ms) {
    bool got = false;
    std::thread t([&] {
        got = mutex->tryLock(ms);
        if (got) mutex->unlock();
    });
    t.join();
    return got;
}

TEST(Mutex, RecursiveLockNeedsAsManyUnlocks) {
    P<IMutex> m = createMutex();
    m->lock();
    m->lock();
    EXPECT_FALSE(tryLockOnOtherThread(m.get(), 0));
    m->unlock();
    EXPECT_FALSE(tryLockOnOtherThread(m.get(), 0));
    m->unlock();
    EXPECT_TRUE(tryLockOnOtherThread(m.get(), 0));
}

TEST(Mutex, LocalTryLockNeverWaits) {
    P<IMutex> m = createMutex();
    m->lock();
    DWORD start = GetTickCount();
    EXPECT_FALSE(tryLockOnOtherThread(m.get(), 2000));
    EXPECT_LT(GetTickCount() - start, 1500u);
    EXPECT_TRUE(m->tryLock(0)); // the owner may enter again
    m->unlock();
    m->unlock();
}

TEST(Mutex, LockIsReleasedWhenAnExceptionPasses) {
    P<IMutex> m = createMutex();
    try {
        CMutexLock lock(m);
        throw std::runtime_error("inside");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(tryLockOnOtherThread(m.get(), 0));
}

TEST(Mutex, GlobalMutexIsOneAcrossThreads) {
    std::vector<IMutex*> seen(6, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) threads.emplace_back([i, &seen] { seen[i] = getGlobalMutex().get(); });
    for (std::thread& t : threads) t.join();
    for (IMutex* m : seen) EXPECT_EQ(seen[0], m);
    EXPECT_EQ(getGlobalMutex().get(), seen[0]);
}

std::wstring uniqueName(const wchar_t* base) {
    return std::wstring(base) + L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(GetTickCount());
}

// Starts the peer, which takes the named mutex and then either holds it for a while
// or ends while owning it.
struct Peer {
    PROCESS_INFORMATION pi = {};
    HANDLE ready = nullptr;

    Peer(const std::wstring& name, const wchar_t* mode, int holdMs) {
        std::wstring readyName = name + L".ready";
        ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        std::wstring cmd = L"coretest_mutexpeer.exe \"" + name + L"\" " + mode + L" " + std::to_wstring(holdMs);
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        std::vector<wchar_t> buf(cmd.begin(), cmd.end());
        buf.push_back(0);
        if (!CreateProcessW(nullptr, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            pi.hProcess = nullptr;
        }
    }
    bool waitReady() { return pi.hProcess && WaitForSingleObject(ready, 10000) == WAIT_OBJECT_0; }
    void waitEnd() {
        if (pi.hProcess) WaitForSingleObject(pi.hProcess, 10000);
    }
    ~Peer() {
        waitEnd();
        if (pi.hProcess) CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
        if (ready) CloseHandle(ready);
    }
};

TEST(Mutex, NamedMutexExcludesAnotherProcess) {
    std::wstring name = uniqueName(L"rilo.test.named");
    P<IMutex> m = getMutexFactory().createGlobalMutex(String(name.c_str()));
    Peer peer(name, L"hold", 1500);
    ASSERT_TRUE(peer.waitReady());
    DWORD start = GetTickCount();
    EXPECT_FALSE(m->tryLock(200)); // waits up to the limit, then gives up
    EXPECT_GE(GetTickCount() - start, 150u);
    m->lock(); // released when the peer lets go
    m->unlock();
}

TEST(Mutex, AbandonedNamedMutexIsTakenOverSilently) {
    std::wstring name = uniqueName(L"rilo.test.abandoned");
    P<IMutex> m = getMutexFactory().createGlobalMutex(String(name.c_str()));
    Peer peer(name, L"abandon", 0);
    ASSERT_TRUE(peer.waitReady());
    peer.waitEnd();
    EXPECT_NO_THROW(m->lock());
    m->unlock();
    EXPECT_TRUE(m->tryLock(0));
    m->unlock();
}

TEST(Mutex, TwoHandlesOfOneNameShareOwnership) {
    std::wstring name = uniqueName(L"rilo.test.shared");
    P<IMutex> a = getMutexFactory().createGlobalMutex(String(name.c_str()));
    P<IMutex> b = getMutexFactory().createGlobalMutex(String(name.c_str()));
    a->lock();
    bool other = true;
    std::thread t([&] { other = b->tryLock(50); if (other) b->unlock(); });
    t.join();
    EXPECT_FALSE(other);
    a->unlock();
}

} // namespace
