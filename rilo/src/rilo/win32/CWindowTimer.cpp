#include "rilo/win32/CWindowTimer.h"

#include "../guardedCall.h"
#include "rilo/CInvalidArgError.h"

namespace rilo {
namespace win32 {

namespace {

void checkInterval(int interval, const IBase* object) {
    if (interval < 0)
        throw CInvalidArgError(String::lit("window timer intervals have to be >=0"), String::lit("setInterval"), object);
}

} // namespace

CWindowTimer::CWindowTimer(HWND parent, int interval) : CMessageWindow(parent), m_interval(0), m_timerId(0) {
    checkInterval(interval, this);
    m_interval = interval;
}

CWindowTimer::~CWindowTimer() { stop(); }

void CWindowTimer::addTimerListener(ITimerListener* listener) {
    if (!listener) throw CInvalidArgError(String::lit("listener"), String::lit("addTimerListener"), this);
    m_timerListeners.add(listener);
}

void CWindowTimer::removeTimerListener(ITimerListener* listener) {
    if (listener) m_timerListeners.remove(listener);
}

void CWindowTimer::setInterval(int interval) {
    checkInterval(interval, this);
    m_interval = interval;
    if (m_timerId) start();
}

void CWindowTimer::start() {
    stop();
    m_timerId = SetTimer(getWindow(), TIMER_ID, static_cast<UINT>(m_interval), nullptr);
}

void CWindowTimer::stop() {
    if (m_timerId) {
        KillTimer(getWindow(), m_timerId);
        m_timerId = 0;
    }
    dropQueuedTicks();
}

void CWindowTimer::dropQueuedTicks() {
    MSG message;
    while (PeekMessageW(&message, getWindow(), WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
}

LRESULT CWindowTimer::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return CMessageWindow::windowProc(message, wParam, lParam);
    if (m_timerId == 0 || wParam != m_timerId) return 0;
    // Ticks that piled up while the listeners last ran are dropped, not delivered in a burst.
    dropQueuedTicks();
    m_timerListeners.forEachFromLast(
        [this](ITimerListener* listener) { guardedCall(logCategory(), [&] { listener->onTimer(this); }); });
    return 0;
}

} // namespace win32
} // namespace rilo
