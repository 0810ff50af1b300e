// A DLL with its own copy of the library: it makes a message window, checks that a
// posted message reaches it, and lets it go before it is unloaded. It can also make its
// system object, or watch volumes, so that windows of its own are still alive when it
// unloads. Built twice: the twin's code is laid out differently, so a procedure address
// left behind by the first one points into the middle of something else in the twin.
#include <windows.h>

#include "rilo/IFileSystemManager.h"
#include "rilo/IFileSystemVolumeListener.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CMessageWindow.h"

#ifdef WORKERS_MODULE_TWIN
// Shifts everything after it in the code section.
asm(".text\n.balign 16\n.fill 8192, 1, 0xcc\n");
#endif

namespace {

class CCounter : public rilo::CObject, public rilo::win32::CMessageWindow::IMessageListener {
public:
    void onMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_APP + 5) ++seen;
    }
    int seen = 0;
};

class CVolumeWatcher : public rilo::CObject, public rilo::IFileSystemVolumeListener {
public:
    void onVolumeAdded(rilo::IFileSystem*, const rilo::IURI*) override {}
    void onVolumeRemoved(rilo::IFileSystem*, const rilo::IURI*) override {}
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

/// Makes this copy's system object (and its two windows); 0 when it worked.
extern "C" __declspec(dllexport) int workersModuleMakeSystem() {
    try {
        return rilo::getSystem() ? 0 : 1;
    } catch (...) {
        return 2;
    }
}

/// Adds a volume listener that stays until unload, so the file system's window lives on.
extern "C" __declspec(dllexport) int workersModuleWatchVolumes() {
    try {
        rilo::getFileSystemManager()->addVolumeListener(rilo::P<rilo::IFileSystemVolumeListener>(
            new CVolumeWatcher(), rilo::adoptRef));
        return 0;
    } catch (...) {
        return 2;
    }
}
