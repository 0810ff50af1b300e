#include <gtest/gtest.h>

#include <windows.h>

#include <dbt.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileSystemManager.h"
#include "rilo/IFileSystemVolumeListener.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CFileSystem.h"
#include "../support/CErrorLogRecorder.h"
#include "../support/DestructorPause.h"
#include "../support/textOf.h"

using namespace rilo;
using namespace rilo::win32;

namespace {

typedef std::vector<std::string> Journal;

/// Writes "name added|removed <root> by <reporter>"; may throw after writing.
class CRecordingVolumeListener : public CObject, public IFileSystemVolumeListener {
public:
    CRecordingVolumeListener(Journal* journal, const char* name, bool throwing = false)
        : m_journal(journal), m_name(name), m_throwing(throwing) {}
    void onVolumeAdded(IFileSystem* reporter, const IURI* root) override { record("added", reporter, root); }
    void onVolumeRemoved(IFileSystem* reporter, const IURI* root) override { record("removed", reporter, root); }
    IFileSystem* expectedReporter = nullptr;

private:
    void record(const char* what, IFileSystem* reporter, const IURI* root) {
        m_journal->push_back(m_name + " " + what + " " + plain(root->toString()) +
                             (reporter == expectedReporter ? "" : " by a stranger"));
        if (m_throwing) throw CError(String::lit("listener broke"));
    }
    Journal* m_journal;
    std::string m_name;
    bool m_throwing;
};

/// A DEV_BROADCAST_VOLUME of which dbch_size says how much is sent.
DEV_BROADCAST_VOLUME volumeBroadcast(DWORD units, DWORD deviceType = DBT_DEVTYP_VOLUME,
                                     DWORD size = sizeof(DEV_BROADCAST_VOLUME)) {
    DEV_BROADCAST_VOLUME v = {};
    v.dbcv_size = size;
    v.dbcv_devicetype = deviceType;
    v.dbcv_unitmask = units;
    return v;
}

DWORD unit(char letter) { return 1u << (letter - 'A'); }

/// The system's own road: a broadcast to every top-level window.
void broadcast(WPARAM event, const void* data) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(data), SMTO_ABORTIFHUNG, 2000,
                        &result);
}

BOOL CALLBACK countMessageWindow(HWND window, LPARAM counter) {
    wchar_t name[64] = {0};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"rilo.win32.CMessageWindow.WindowClass") ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

/// The top-level windows of the message-window class on this thread.
int messageWindowsOfThisThread() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &countMessageWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct Events : ::testing::Test {
    Journal journal;
    P<CFileSystem> fs = adopt(new CFileSystem());
    P<CRecordingVolumeListener> listener(const char* name, bool throwing = false) {
        P<CRecordingVolumeListener> l = adopt(new CRecordingVolumeListener(&journal, name, throwing));
        l->expectedReporter = fs.get();
        return l;
    }
};

TEST_F(Events, ArrivalAndRemovalOfDrives) {
    P<CRecordingVolumeListener> one = listener("one");
    fs->addVolumeListener(one.get());
    DEV_BROADCAST_VOLUME df = volumeBroadcast(unit('D') | unit('F'));
    broadcast(DBT_DEVICEARRIVAL, &df);
    EXPECT_EQ((Journal{"one added file:///D:/", "one added file:///F:/"}), journal);
    journal.clear();
    DEV_BROADCAST_VOLUME d = volumeBroadcast(unit('D'));
    broadcast(DBT_DEVICEREMOVECOMPLETE, &d);
    DEV_BROADCAST_VOLUME az = volumeBroadcast(unit('A') | unit('Z') | 0xFC000000u);
    broadcast(DBT_DEVICEARRIVAL, &az);
    EXPECT_EQ((Journal{"one removed file:///D:/", "one added file:///A:/", "one added file:///Z:/"}), journal);
}

TEST_F(Events, OtherMessagesTellNobody) {
    P<CRecordingVolumeListener> one = listener("one");
    fs->addVolumeListener(one.get());
    DEV_BROADCAST_VOLUME d = volumeBroadcast(unit('D'));
    DEV_BROADCAST_VOLUME port = volumeBroadcast(unit('D'), DBT_DEVTYP_PORT);
    DEV_BROADCAST_VOLUME headerOnly = volumeBroadcast(unit('D'), DBT_DEVTYP_VOLUME, 12);
    DEV_BROADCAST_VOLUME tooShort = volumeBroadcast(unit('D'), DBT_DEVTYP_VOLUME, 4);
    broadcast(DBT_DEVICEQUERYREMOVE, &d);
    broadcast(DBT_DEVICEREMOVEPENDING, &d);
    broadcast(DBT_DEVICEARRIVAL, &port);
    broadcast(DBT_DEVICEARRIVAL, &headerOnly);
    broadcast(DBT_DEVICEARRIVAL, nullptr);
    // Straight to the listener side, as no broadcast can carry them.
    fs->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
    fs->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&tooShort));
    fs->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&headerOnly));
    fs->onMessage(WM_APP, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&d));
    EXPECT_EQ(Journal{}, journal);
    fs->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&d));
    EXPECT_EQ(Journal{"one added file:///D:/"}, journal);
}

TEST_F(Events, TheWindowComesWithTheFirstListenerAndStays) {
    EXPECT_EQ(0, messageWindowsOfThisThread());
    P<CRecordingVolumeListener> one = listener("one");
    P<CRecordingVolumeListener> two = listener("two");
    fs->addVolumeListener(one.get());
    fs->addVolumeListener(P<IFileSystemVolumeListener>(two));
    EXPECT_EQ(1, messageWindowsOfThisThread());
    fs->removeVolumeListener(one.get());
    fs->removeVolumeListener(two.get());
    DEV_BROADCAST_VOLUME d = volumeBroadcast(unit('D'));
    broadcast(DBT_DEVICEARRIVAL, &d);
    EXPECT_EQ(Journal{}, journal);
    EXPECT_EQ(1, messageWindowsOfThisThread());
    fs->addVolumeListener(one.get());
    broadcast(DBT_DEVICEARRIVAL, &d);
    EXPECT_EQ(Journal{"one added file:///D:/"}, journal);
    EXPECT_EQ(1, messageWindowsOfThisThread());
    fs = nullptr;
    EXPECT_EQ(0, messageWindowsOfThisThread());
}

TEST_F(Events, EveryEntryIsToldLastAddedFirst) {
    P<CRecordingVolumeListener> one = listener("one");
    P<CRecordingVolumeListener> broken = listener("broken", true);
    fs->addVolumeListener(one.get());
    fs->addVolumeListener(one.get());
    fs->addVolumeListener(P<IFileSystemVolumeListener>(broken));
    ScopedErrorLog log;
    DEV_BROADCAST_VOLUME d = volumeBroadcast(unit('D'));
    broadcast(DBT_DEVICEARRIVAL, &d);
    EXPECT_EQ((Journal{"broken added file:///D:/", "one added file:///D:/", "one added file:///D:/"}), journal);
    EXPECT_TRUE(log.recorder->saw("rilo.CFileSystem: ")) << log.recorder->lines.size();
    EXPECT_TRUE(log.recorder->saw("listener broke"));
    // A counted entry holds its listener.
    CRecordingVolumeListener* held = broken.get();
    broken = nullptr;
    journal.clear();
    broadcast(DBT_DEVICEARRIVAL, &d);
    EXPECT_EQ(3u, journal.size());
    fs->removeVolumeListener(held);
}

TEST_F(Events, NotifyRefusesRootsWithoutURI) {
    P<CRecordingVolumeListener> one = listener("one");
    fs->addVolumeListener(one.get());
    EXPECT_FALSE(fs->notifyVolumeListeners(String(), true));
    EXPECT_FALSE(fs->notifyVolumeListeners(String(""), true));
    EXPECT_TRUE(fs->notifyVolumeListeners(String("E:\\"), false));
    EXPECT_EQ(Journal{"one removed file:///E:/"}, journal);
}

/// A frail listener that removes itself in its destructor, held there first so that a
/// delivery meets it while its count is already 0.
class CDyingListener : public CObject, public IFileSystemVolumeListener {
public:
    CDyingListener(IFileSystem* owner, DestructorPause* pause, volatile LONG* destroys)
        : m_owner(owner), m_pause(pause), m_destroys(destroys) {}
    ~CDyingListener() override {
        m_pause->hold();
        m_owner->removeVolumeListener(this);
    }
    // A second destruction (a reference revived from 0 and dropped again) is counted, not done.
    void destroy() const override {
        if (InterlockedIncrement(m_destroys) == 1) delete this;
    }
    void onVolumeAdded(IFileSystem*, const IURI*) override { m_pause->noteCall(); }
    void onVolumeRemoved(IFileSystem*, const IURI*) override { m_pause->noteCall(); }

private:
    IFileSystem* m_owner;
    DestructorPause* m_pause;
    volatile LONG* m_destroys;
};

TEST_F(Events, AListenerDyingOnAnotherThreadIsNotToldAnyMore) {
    P<CFileSystemManager> manager = adopt(new CFileSystemManager());
    struct Row {
        const char* name;
        IFileSystem* owner;
        std::function<void()> deliver;
    };
    const Row rows[] = {
        {"file system", fs.get(), [&] { fs->notifyVolumeListeners(String("E:\\"), true); }},
        {"manager", manager.get(), [&] { manager->onVolumeAdded(fs.get(), getSystem()->fromNativePath(String("E:\\")).get()); }},
    };
    for (const Row& r : rows) {
        journal.clear();
        DestructorPause pause;
        volatile LONG destroys = 0;
        P<CRecordingVolumeListener> survivor = listener("survivor");
        survivor->expectedReporter = r.owner;
        r.owner->addVolumeListener(survivor.get());
        P<CDyingListener> victim = adopt(new CDyingListener(r.owner, &pause, &destroys));
        r.owner->addVolumeListener(victim.get());
        std::thread releaser([&] { victim = nullptr; });
        ASSERT_TRUE(pause.waitUntilHeld()) << r.name;
        r.deliver();
        pause.resume();
        releaser.join();
        EXPECT_EQ(0, pause.callsWhileDying) << r.name;
        EXPECT_EQ(1, destroys) << r.name;
        EXPECT_EQ(Journal{"survivor added file:///E:/"}, journal) << r.name;
        r.owner->removeVolumeListener(survivor.get());
    }
}

TEST_F(Events, ListenersAddedAfterTheWindowsThreadEndedAreTold) {
    // The first listener is added on a thread that ends, taking the window with it.
    struct Row { const char* name; bool throughManager, removeEarly; };
    const Row rows[] = {{"file system", false, false},
                        {"file system, early one removed", false, true},
                        {"manager", true, false},
                        {"manager, early one removed", true, true}};
    for (const Row& r : rows) {
        journal.clear();
        P<CFileSystem> windows = adopt(new CFileSystem());
        P<CFileSystemManager> manager = adopt(new CFileSystemManager());
        manager->registerFileSystem(windows.get());
        IFileSystem* target = r.throughManager ? static_cast<IFileSystem*>(manager.get()) : windows.get();
        P<CRecordingVolumeListener> early = listener("early"), late = listener("late");
        early->expectedReporter = late->expectedReporter = target;
        std::thread([&] { target->addVolumeListener(early.get()); }).join();
        if (r.removeEarly) target->removeVolumeListener(early.get());
        target->addVolumeListener(late.get());
        DEV_BROADCAST_VOLUME h = volumeBroadcast(unit('H'));
        broadcast(DBT_DEVICEARRIVAL, &h);
        Journal expected = {"late added file:///H:/"};
        if (!r.removeEarly) expected.push_back("early added file:///H:/");
        EXPECT_EQ(expected, journal) << r.name;
        target->removeVolumeListener(late.get());
        target->removeVolumeListener(early.get());
        manager->unregisterFileSystem(windows.get());
    }
}

TEST_F(Events, ThroughTheManager) {
    P<CFileSystemManager> manager = adopt(new CFileSystemManager());
    manager->registerFileSystem(fs.get());
    P<CRecordingVolumeListener> one = listener("one");
    one->expectedReporter = manager.get();
    manager->addVolumeListener(one.get());
    DEV_BROADCAST_VOLUME g = volumeBroadcast(unit('G'));
    broadcast(DBT_DEVICEARRIVAL, &g);
    EXPECT_EQ(Journal{"one added file:///G:/"}, journal);
    manager->removeVolumeListener(one.get());
    manager->unregisterFileSystem(fs.get());
}

/// Runs the broadcast peer with the size it sends and pumps until it ends.
DWORD runPeer(const wchar_t* size) {
    std::wstring command = std::wstring(L"volumes_broadcastpeer.exe ") + size;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 999;
    while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    DWORD code = 998;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST_F(Events, FromAnotherProcess) {
    P<CRecordingVolumeListener> one = listener("one");
    fs->addVolumeListener(one.get());
    // Only the bytes the header announces are copied across.
    EXPECT_EQ(0u, runPeer(L"12"));
    EXPECT_EQ(Journal{}, journal);
    EXPECT_EQ(0u, runPeer(L"20"));
    EXPECT_EQ(Journal{"one added file:///H:/"}, journal);
}

} // namespace
