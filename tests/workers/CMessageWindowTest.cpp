/*
 * Checks how CMessageWindow passes window messages to its listeners, and what becomes of the
 * window, its procedure and its class when the owning object or library goes away. Posted messages
 * wait in the thread's queue, so a test posts, calls pumpPending() and then compares the journal,
 * a list of entries such as "c:4" made of a listener's name and the wParam. Where a journal is
 * used it is declared before the listeners, because they keep a bare pointer to it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "../support/CErrorLogRecorder.h"
#include "../support/messagePump.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/win32/CMessageWindow.h"

using namespace rilo;
using rilo::win32::CMessageWindow;

namespace {

// Messages from WM_APP upwards are left to applications, so Windows does not send this one by
// itself.
const UINT kTestMessage = WM_APP + 21;

/// Records the messages it hears into a shared journal; may throw or drop a window.
class CRecordingListener : public CObject, public CMessageWindow::IMessageListener {
public:
    CRecordingListener(std::vector<std::string>* journal, const char* name, bool throwing = false)
        : m_journal(journal), m_name(name), m_throwing(throwing) {}
    void onMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_TIMER) ++timers;
        // Windows sends messages of its own too, such as the WM_GETTEXT behind GetWindowTextW.
        // Leaving them out lets the tests compare the whole journal exactly.
        if (message != kTestMessage && message != WM_SETTEXT) return;
        m_journal->push_back(m_name + ":" + std::to_string(message == WM_SETTEXT ? -1 : static_cast<int>(wParam)));
        // This may release the last reference to the window whose message is being handled. The
        // journal entry is already written by then, and the throw comes last, so a failing
        // listener is recorded as well.
        if (dropOnMessage) dropOnMessage = nullptr;
        if (m_throwing) throw CError(String::lit("listener failed"));
    }
    // While set, it keeps the window alive until the first journaled message arrives.
    P<CMessageWindow> dropOnMessage;
    int timers = 0;

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
    bool m_throwing;
};

P<CRecordingListener> listener(std::vector<std::string>* journal, const char* name, bool throwing = false) {
    return P<CRecordingListener>(new CRecordingListener(journal, name, throwing), adoptRef);
}

// HWND_MESSAGE makes a message-only window; a null parent makes a top-level one.
P<CMessageWindow> window(HWND parent = HWND_MESSAGE) {
    return P<CMessageWindow>(new CMessageWindow(parent), adoptRef);
}

TEST(MessageWindow, ListenersLastAddedFirstThenDefaultProcessing) {
    // Both kinds the library makes: message-only and hidden top-level.
    for (HWND parent : {HWND_MESSAGE, static_cast<HWND>(nullptr)}) {
        std::vector<std::string> journal;
        P<CMessageWindow> w = window(parent);
        ASSERT_NE(nullptr, w->getWindow());
        EXPECT_FALSE(IsWindowVisible(w->getWindow()));
        P<CRecordingListener> a = listener(&journal, "a"), b = listener(&journal, "b"), c = listener(&journal, "c");
        w->addMessageListener(a.get());
        w->addMessageListener(b.get());
        w->addMessageListener(c.get());
        w->postMessage(kTestMessage, 4, 0);
        pumpPending();
        // Default processing of WM_SETTEXT stores the text after the listeners heard it.
        SendMessageW(w->getWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"caption"));
        wchar_t text[32] = {};
        // The caption can be read back only if default processing still ran after the listeners.
        GetWindowTextW(w->getWindow(), text, 32);
        EXPECT_EQ(std::wstring(L"caption"), text);
        // The posted message has wParam 4, and WM_SETTEXT is journaled as -1. SendMessageW calls
        // the window directly on its own thread, so the second half needs no pumping.
        const std::vector<std::string> expected = {"c:4", "b:4", "a:4", "c:-1", "b:-1", "a:-1"};
        EXPECT_EQ(expected, journal);
        journal.clear();
        w->removeMessageListener(b.get());
        // Removing a listener that is no longer registered does nothing.
        w->removeMessageListener(b.get());
        w->postMessage(kTestMessage, 5, 0);
        pumpPending();
        const std::vector<std::string> after = {"c:5", "a:5"};
        EXPECT_EQ(after, journal);
    }
}

TEST(MessageWindow, TwoWindowsInOneProcess) {
    std::vector<std::string> journal;
    P<CMessageWindow> first = window(), second = window();
    ASSERT_NE(first->getWindow(), second->getWindow());
    P<CRecordingListener> a = listener(&journal, "a"), b = listener(&journal, "b");
    first->addMessageListener(a.get());
    second->addMessageListener(b.get());
    // Posted to the second window first: both windows share the thread's queue, which keeps the
    // order of posting, so "b:2" comes before "a:1". Neither listener hears the other window's
    // message.
    second->postMessage(kTestMessage, 2, 0);
    first->postMessage(kTestMessage, 1, 0);
    pumpPending();
    const std::vector<std::string> expected = {"b:2", "a:1"};
    EXPECT_EQ(expected, journal);
}

TEST(MessageWindow, AThrowingListenerIsLoggedAndTheOthersAreCalled) {
    ScopedErrorLog log;
    std::vector<std::string> journal;
    P<CMessageWindow> w = window();
    // The failing listener sits in the middle, so one listener is called before it and one after
    // it. Only the latter shows that the exception did not end the round.
    P<CRecordingListener> a = listener(&journal, "a"), bad = listener(&journal, "bad", true), c = listener(&journal, "c");
    w->addMessageListener(a.get());
    w->addMessageListener(bad.get());
    w->addMessageListener(c.get());
    w->postMessage(kTestMessage, 1, 0);
    pumpPending();
    const std::vector<std::string> expected = {"c:1", "bad:1", "a:1"};
    EXPECT_EQ(expected, journal);
    EXPECT_TRUE(log.recorder->saw("listener failed"));
}

TEST(MessageWindow, AListenerMayDropTheLastReferenceToItsWindow) {
    std::vector<std::string> journal;
    P<CRecordingListener> a = listener(&journal, "a"), b = listener(&journal, "b");
    HWND handle;
    {
        P<CMessageWindow> w = window();
        handle = w->getWindow();
        w->addMessageListener(a.get());
        w->addMessageListener(b.get());
        // Once the block ends, this is the last reference to the window, and b gives it up while
        // handling the message.
        b->dropOnMessage = w;
        w->postMessage(kTestMessage, 3, 0);
    }
    pumpPending();
    // b was added last and is called first, so the window object is released while a is still
    // waiting. The entry "a:3" shows that it lasts until the round is finished.
    const std::vector<std::string> expected = {"b:3", "a:3"};
    EXPECT_EQ(expected, journal);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(MessageWindow, ReleasedOnAnotherThreadTheWindowKeepsTheDefaultProcedure) {
    std::vector<std::string> journal;
    P<CRecordingListener> a = listener(&journal, "a");
    P<CMessageWindow> w = window();
    HWND handle = w->getWindow();
    w->addMessageListener(a.get());
    // The join makes sure that the release is complete before the handle is examined.
    std::thread([&] { w = nullptr; }).join();
    ASSERT_TRUE(IsWindow(handle)); // only its own thread can destroy it
    // The window outlives its object here, so it must no longer lead back to it: the procedure is
    // the system's default one and the stored user data is cleared. A message posted afterwards
    // reaches no listener.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(DefWindowProcW), GetWindowLongPtrW(handle, GWLP_WNDPROC));
    EXPECT_EQ(0, GetWindowLongPtrW(handle, GWLP_USERDATA));
    PostMessageW(handle, kTestMessage, 1, 0);
    pumpPending();
    EXPECT_TRUE(journal.empty());
    // The test runs on the thread that made the window, so it can clean up what the other thread
    // could not.
    DestroyWindow(handle);
}

TEST(MessageWindow, ALibraryCopyUnloadedWithLiveWindowsTakesItsClassAlong) {
    // The copy's windows still exist when its statics die: its system's two, or the
    // file system's volume window as its first and only one.
    const char* const makers[] = {"workersModuleMakeSystem", "workersModuleWatchVolumes"};
    for (const char* maker : makers) {
        HMODULE first = LoadLibraryW(L"workers_module.dll");
        ASSERT_NE(nullptr, first);
        auto make = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(first, maker)));
        ASSERT_NE(nullptr, make);
        ASSERT_EQ(0, make()) << maker;
        // Drops the copy's reference, so its statics are destroyed while its windows are still
        // there.
        ASSERT_TRUE(FreeLibrary(first));
        WNDCLASSW info = {};
        // The handle now serves merely as the value under which the class was registered. A class
        // left behind would point to a window procedure in unmapped memory.
        EXPECT_FALSE(GetClassInfoW(first, L"rilo.win32.CMessageWindow.WindowClass", &info)) << maker;
        // Another copy mapped at the same address registers and uses a class of its own.
        HMODULE twin = LoadLibraryW(L"workers_twin.dll");
        // A module handle is its load address, and window classes are told apart by name and
        // module. The twin can meet a leftover class only when it lands at the same address, so
        // the test stops if it does not.
        ASSERT_EQ(first, twin) << maker;
        auto use = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(twin, "workersModuleUseWindow")));
        ASSERT_NE(nullptr, use);
        EXPECT_EQ(0, use()) << maker;
        ASSERT_TRUE(FreeLibrary(twin));
        // Pumping after the unload would run into unmapped code if a window were still tied to one
        // of the copies.
        pumpPending();
    }
}

TEST(MessageWindow, NullListenersAreRefused) {
    P<CMessageWindow> w = window();
    EXPECT_THROW(w->addMessageListener(nullptr), CInvalidArgError);
    // Adding null throws, but removing null is ignored, and the window then still handles a
    // message.
    w->removeMessageListener(nullptr);
    w->postMessage(kTestMessage, 1, 0);
    pumpPending();
}

} // namespace
