// Loads the test DLL, lets it make a message window, unloads it, then makes a message
// window and a timer of its own. Exit code 0 when all of it worked.
#include <windows.h>

#include "rilo/win32/CWindowTimer.h"

namespace {

class CListener : public rilo::CObject,
                  public rilo::win32::CMessageWindow::IMessageListener,
                  public rilo::win32::CWindowTimer::ITimerListener {
public:
    void onMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_APP + 9) ++messages;
    }
    void onTimer(rilo::win32::CWindowTimer*) override { ++ticks; }
    int messages = 0;
    int ticks = 0;
};

// Returns 0 on success, 20 when the message did not arrive exactly once and 21 when the timer
// ticked fewer than twice.
int useOwnWindows() {
    rilo::P<CListener> listener(new CListener(), rilo::adoptRef);
    rilo::P<rilo::win32::CMessageWindow> window(new rilo::win32::CMessageWindow(nullptr), rilo::adoptRef);
    rilo::P<rilo::win32::CWindowTimer> timer(new rilo::win32::CWindowTimer(HWND_MESSAGE, 20), rilo::adoptRef);
    window->addMessageListener(listener.get());
    timer->addTimerListener(listener.get());
    timer->start();
    window->postMessage(WM_APP + 9, 0, 0);
    DWORD start = GetTickCount();
    // Ends after one message and two ticks, or after 5000 ms. The unsigned subtraction stays right
    // even when GetTickCount wraps to 0.
    while ((listener->messages == 0 || listener->ticks < 2) && GetTickCount() - start < 5000) {
        // Waits at most 50 ms at a time, so the deadline is checked even if no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    if (listener->messages != 1) return 20;
    if (listener->ticks < 2) return 21;
    return 0;
}

} // namespace

// The exit code names the step that failed: 10 load, 11 export lookup, 13 or 14 for the module's
// own 1 or 2, 15 unload, 20 or 21 from useOwnWindows, 30 for an exception.
int wmain() {
    HMODULE module = LoadLibraryW(L"workers_module.dll");
    if (!module) return 10;
    auto use = reinterpret_cast<int (*)()>(GetProcAddress(module, "workersModuleUseWindow"));
    if (!use) return 11;
    int used = use();
    if (used != 0) return 12 + used;
    // Has to come before useOwnWindows, which tests window creation after the module has gone.
    if (!FreeLibrary(module)) return 15;
    try {
        return useOwnWindows();
    } catch (...) {
        return 30;
    }
}
