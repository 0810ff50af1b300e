#ifndef RILO_WIN32_CWINDOWTIMER_H
#define RILO_WIN32_CWINDOWTIMER_H

#include "rilo/win32/CMessageWindow.h"

namespace rilo {
namespace win32 {

/// A message window running a Windows timer (id 17) that calls its listeners at each
/// tick; ticks that piled up while the listeners ran are dropped.
class CWindowTimer : public CMessageWindow {
public:
    class ITimerListener : public virtual IBase {
    public:
        virtual void onTimer(CWindowTimer* timer) = 0;
    };

    static const UINT_PTR TIMER_ID = 17;

    /// The interval in milliseconds (>= 0); the timer does not start yet.
    CWindowTimer(HWND parent, int interval);
    ~CWindowTimer() override;

    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// Held without a reference.
    void addTimerListener(ITimerListener* listener);
    void removeTimerListener(ITimerListener* listener);
    /// A running timer restarts with the new interval.
    void setInterval(int interval);
    void start();
    void stop();

    int getInterval() const { return m_interval; }
    bool isRunning() const { return m_timerId != 0; }

private:
    void dropQueuedTicks();

    int m_interval;
    UINT_PTR m_timerId;
    TFrailArray<ITimerListener> m_timerListeners;
};

} // namespace win32
} // namespace rilo

#endif
