#include "rilo/win32/CMessageWindow.h"

#include "../guardedCall.h"
#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace rilo {
namespace win32 {

namespace {

const wchar_t kClassName[] = L"rilo.win32.CMessageWindow.WindowClass";

HINSTANCE thisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

LRESULT CALLBACK sharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The log category of every error caught here, the window procedure's included.
const String& windowCategory() {
    static const String category = String::lit("rilo.win32.CMessageWindow");
    return category;
}

// This module's live message windows, and whether its statics are being destroyed. Plain
// values without destructors: they stay readable while the module's statics die.
volatile LONG liveWindows = 0;
volatile LONG moduleUnloading = 0;

// The class belongs to the module holding the procedure: registered with its handle and
// unregistered when it unloads, so a module loaded later at the same address never finds a
// class whose procedure is gone. Made at load, it dies before the factory's singletons,
// whose windows may still exist then: the last of them to go unregisters it.
class CWindowClass {
public:
    ~CWindowClass() {
        InterlockedExchange(&moduleUnloading, 1);
        if (InterlockedCompareExchange(&liveWindows, 0, 0) == 0) UnregisterClassW(kClassName, thisModule());
    }

    void ensureRegistered() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = sharedWindowProc;
        wc.hInstance = thisModule();
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(5));
        wc.lpszClassName = kClassName;
        // Fails once the class exists; the windows then reuse it.
        RegisterClassW(&wc);
    }
};

CWindowClass windowClass;

LRESULT CALLBACK sharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CMessageWindow* self = reinterpret_cast<CMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return CallWindowProcW(DefWindowProcW, window, message, wParam, lParam);
    try {
        // A listener may drop the last reference to the window while it runs.
        P<CMessageWindow> hold(self);
        return self->windowProc(message, wParam, lParam);
    } catch (...) {
        // Nothing may leave a window procedure.
        logCurrentException(windowCategory());
        if (message == WM_TIMER) return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

const String& CMessageWindow::logCategory() { return windowCategory(); }

CMessageWindow::CMessageWindow(HWND parent) : m_callbackLock(createMutex()), m_window(nullptr) {
    windowClass.ensureRegistered();
    m_window = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, thisModule(), nullptr);
    if (!m_window) throw CError(String::lit("Error creating window."));
    InterlockedIncrement(&liveWindows);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CMessageWindow::~CMessageWindow() {
    guardedCall(logCategory(), [this] { notifyDestruct(); });
    if (m_window) {
        // Messages still arriving go to the default procedure. On another thread
        // DestroyWindow fails and the window lives on, so it must not keep calling this
        // module's procedure either (the module may be unloaded before that thread ends).
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
        // The default procedure destroys it on its own thread at the next dispatch.
        if (!DestroyWindow(m_window)) PostMessageW(m_window, WM_CLOSE, 0, 0);
        m_window = nullptr;
        if (InterlockedDecrement(&liveWindows) == 0 && moduleUnloading) UnregisterClassW(kClassName, thisModule());
    }
}

LRESULT CMessageWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    dispatchMessage(message, wParam, lParam);
    return CallWindowProcW(DefWindowProcW, m_window, message, wParam, lParam);
}

void CMessageWindow::addMessageListener(IMessageListener* listener) {
    if (!listener) throw CInvalidArgError(String::lit("listener"), String::lit("addMessageListener"), this);
    m_messageListeners.add(listener);
}

void CMessageWindow::removeMessageListener(IMessageListener* listener) {
    if (listener) m_messageListeners.remove(listener);
}

void CMessageWindow::postMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageW(m_window, message, wParam, lParam);
}

void CMessageWindow::dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_callbacks.empty()) {
        CMutexLock lock(m_callbackLock);
        for (const MessageCallback& callback : m_callbacks)
            guardedCall(logCategory(), [&] { callback.call(callback.userData, message, wParam, lParam); });
    }
    m_messageListeners.forEachFromLast([&](IMessageListener* listener) {
        guardedCall(logCategory(), [&] { listener->onMessage(message, wParam, lParam); });
    });
}

void CMessageWindow::notifyDestruct() {
    m_destructListeners.forEachFromLast([this](IObjectDestructListener* listener) { listener->onObjectDestruct(this); });
}

} // namespace win32
} // namespace rilo
