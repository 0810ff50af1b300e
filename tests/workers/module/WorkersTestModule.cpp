// A DLL with its own copy of the library: it makes a message window, checks that a
// posted message reaches it, and lets it go before it is unloaded.
#include <windows.h>

#include "rilo/win32/CMessageWindow.h"

namespace {

class CCounter : public rilo::CObject, public rilo::win32::CMessageWindow::IMessageListener {
public:
    void onMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_APP + 5) ++seen;
    }
    int seen = 0;
};

} // namespace

/// 0 when the window was made and received its message.
extern "C" __declspec(dllexport) int workersModuleUseWindow() {
    try {
        rilo::P<CCounter> counter(new CCounter(), rilo::adoptRef);
        rilo::P<rilo::win32::CMessageWindow> window(new rilo::win32::CMessageWindow(HWND_MESSAGE), rilo::adoptRef);
        window->addMessageListener(counter.get());
        window->postMessage(WM_APP + 5, 0, 0);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return counter->seen == 1 ? 0 : 1;
    } catch (...) {
        return 2;
    }
}
