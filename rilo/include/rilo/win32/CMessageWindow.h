#ifndef RILO_WIN32_CMESSAGEWINDOW_H
#define RILO_WIN32_CMESSAGEWINDOW_H

#include <windows.h>

#include <vector>

#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/IObjectDestructListener.h"
#include "rilo/P.h"
#include "rilo/TFrailArray.h"

namespace rilo {
namespace win32 {

/// A hidden window that receives messages for objects that are not windows. Everything
/// but postMessage belongs to the thread that made it.
class CMessageWindow : public CObject {
public:
    class IMessageListener : public virtual IBase {
    public:
        virtual void onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    };

    /// HWND_MESSAGE as the parent makes a message-only window; null a hidden popup.
    explicit CMessageWindow(HWND parent);
    ~CMessageWindow() override;

    /// Dispatches the message, then gives it the default processing.
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// Held without a reference.
    void addMessageListener(IMessageListener* listener);
    void removeMessageListener(IMessageListener* listener);
    /// From any thread; failures are not reported.
    void postMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// The callbacks, then the listeners from the last added to the first.
    void dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void notifyDestruct();

    HWND getWindow() const { return m_window; }

protected:
    /// The log category of listener errors.
    static const String& logCategory();

private:
    struct MessageCallback {
        void (*call)(void* userData, UINT message, WPARAM wParam, LPARAM lParam);
        void* userData;
    };

    std::vector<MessageCallback> m_callbacks;
    P<IMutex> m_callbackLock;
    HWND m_window;
    TFrailArray<IMessageListener> m_messageListeners;
    TFrailArray<IObjectDestructListener> m_destructListeners;
};

} // namespace win32
} // namespace rilo

#endif
