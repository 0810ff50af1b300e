// The system object's message loop, work pass, queued actions and quitting.
#include <algorithm>

#include "../guardedCall.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMutexLock.h"
#include "rilo/IAction.h"
#include "rilo/win32/CSystem.h"

namespace rilo {
namespace win32 {

namespace {

/// Releases a held lock for its scope and takes it again at the end, also when an
/// exception passes, so the holder's count stays balanced.
class CUnlockedScope {
public:
    explicit CUnlockedScope(IMutex* lock) : m_lock(lock) { m_lock->unlock(); }
    ~CUnlockedScope() { m_lock->lock(); }
    CUnlockedScope(const CUnlockedScope&) = delete;
    CUnlockedScope& operator=(const CUnlockedScope&) = delete;

private:
    IMutex* m_lock;
};

void removeThread(std::vector<DWORD>& threads, DWORD thread) {
    auto it = std::find(threads.begin(), threads.end(), thread);
    if (it != threads.end()) threads.erase(it);
}

} // namespace

/// Notes the calling thread among those waiting in the system's pumps while it lives.
class CWaitingThreadNote {
public:
    explicit CWaitingThreadNote(CSystem* system) : m_system(system), m_thread(GetCurrentThreadId()) {
        // The queue first: a thread gets one on its first message call, and until then
        // quit's post to it would fail and the wait that follows would never end.
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        CMutexLock lock(m_system->m_lock);
        m_system->m_waitingThreads.push_back(m_thread);
    }
    ~CWaitingThreadNote() {
        CMutexLock lock(m_system->m_lock);
        removeThread(m_system->m_waitingThreads, m_thread);
    }

private:
    CSystem* m_system;
    DWORD m_thread;
};

/// Notes the calling thread as running a pass; entered() is false when it already was.
class CPassNote {
public:
    explicit CPassNote(CSystem* system) : m_system(system), m_thread(GetCurrentThreadId()), m_entered(false) {
        std::vector<DWORD>& threads = m_system->m_passThreads;
        if (std::find(threads.begin(), threads.end(), m_thread) != threads.end()) return;
        threads.push_back(m_thread);
        m_entered = true;
    }
    ~CPassNote() {
        if (m_entered) removeThread(m_system->m_passThreads, m_thread);
    }
    bool entered() const { return m_entered; }

private:
    CSystem* m_system;
    DWORD m_thread;
    bool m_entered;
};

bool CSystem::dispatchToMessageHandlers(MSG* message) {
    bool consumed = false;
    m_messageHandlers.forEachFromLast([&](IWin32SystemMessageHandler* handler) {
        if (consumed) return;
        P<IWin32SystemMessageHandler> hold(handler);
        consumed = handler->handleMessage(message);
    });
    return consumed;
}

bool CSystem::handleMessage(MSG& message) {
    if (dispatchToMessageHandlers(&message)) return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return false;
}

void CSystem::waitAndHandleMessage() {
    MSG message;
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) return;
    bool consumed = handleMessage(message);
    if (got == 0 && !consumed) quit();
}

void CSystem::callIdleHandlers() {
    // Errors reach runMessageLoop's caller on purpose; the work pass has its own loop
    // because it runs inside a window procedure, where nothing may escape.
    for (IdleHandlerEntry* entry = m_idleHandlers; entry; entry = entry->next)
        if (entry->callback) entry->callback(entry->userData);
}

void CSystem::callWorkLoopListeners() {
    for (int i = 0; i < m_workLoopListeners.getCount(); ++i)
        if (IWorkLoopListener* listener = m_workLoopListeners.getAt(i)) listener->onWorkLoopIdle();
}

void CSystem::remakeDeadWindows() {
    // The windows die with the thread that made them (in a plug-in, any thread of the
    // host may have been first); without them no pass and no action runs again.
    CMutexLock lock(m_lock);
    if (!m_messageWindowEnabled || !m_messageWindow || IsWindow(m_messageWindow->getWindow())) return;
    dropWindows();
    // A pump does not throw for this: without windows the system goes on as disabled.
    guardedCall(logCategory(), [&] { makeWindows(); });
}

void CSystem::runMessageLoop() {
    CWaitingThreadNote waiting(this);
    CMutexLock lock(m_lock);
    while (!m_quitting) {
        remakeDeadWindows();
        // Poll while someone wants to hear of an empty queue, else just wait.
        bool poll = m_idleHandlers != nullptr || m_workLoopListeners.getCount() > 0;
        CUnlockedScope unlocked(m_lock.get());
        if (!poll) {
            waitAndHandleMessage();
            continue;
        }
        if (processPendingMessage()) continue;
        {
            CMutexLock idle(m_lock);
            callIdleHandlers();
            callWorkLoopListeners();
        }
        waitAndHandleMessage();
    }
}

void CSystem::processNextMessage() {
    // The wait holds no lock: quit and postAction from other threads go through meanwhile.
    CWaitingThreadNote waiting(this);
    remakeDeadWindows();
    waitAndHandleMessage();
}

bool CSystem::processPendingMessage() {
    remakeDeadWindows();
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) quit();
    handleMessage(message);
    return true;
}

void CSystem::postAction(IAction* action) {
    if (!action) throw CInvalidArgError(String::lit("action"), String::lit("postAction"), this);
    CMutexLock lock(m_lock);
    m_pendingActions->add(action);
}

void CSystem::quit() {
    CMutexLock lock(m_lock);
    InterlockedExchange(&m_quitting, 1);
    DWORD windowThread = 0;
    if (m_messageWindow) {
        windowThread = GetWindowThreadProcessId(m_messageWindow->getWindow(), nullptr);
        if (windowThread) m_messageWindow->postMessage(WAKE_MESSAGE, 0, 0);
    }
    // A loop waiting on another thread than the window's (or with no window at all)
    // never sees the window's message: wake it directly.
    for (DWORD thread : m_waitingThreads)
        if (thread != windowThread) PostThreadMessageW(thread, WAKE_MESSAGE, 0, 0);
}

bool CSystem::isQuitting() {
    CMutexLock lock(m_lock);
    return m_quitting != 0;
}

ISystem::IdleHandlerEntry** CSystem::getIdleHandlers() { return &m_idleHandlers; }

void CSystem::onTimer(CWindowTimer*) { work(); }

void CSystem::work() {
    CMutexLock lock(m_lock);
    // The pass pumps messages, so a slow pass would take the next tick and start a pass
    // inside itself, deeper at every tick.
    CPassNote pass(this);
    if (!pass.entered()) return;
    int handled = 0;
    for (int i = m_workers.getCount() - 1; i >= 0; --i) {
        if (i >= m_workers.getCount()) continue;
        // Not one released on another thread meanwhile: its destructor is about to remove it.
        P<IWorker> worker = m_workers.liveAt(i);
        if (!worker) continue;
        CUnlockedScope unlocked(m_lock.get());
        guardedCall(logCategory(), [&] { worker->work(); });
    }
    {
        CUnlockedScope unlocked(m_lock.get());
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ++handled;
            if (message.message == WM_QUIT) {
                // The thread's own loop must still see it to end.
                quit();
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            guardedCall(logCategory(), [&] { handleMessage(message); });
        }
    }
    while (m_pendingActions->getCount() > 0) {
        P<IAction> action(dynamic_cast<IAction*>(m_pendingActions->getAt(0)));
        m_pendingActions->removeAt(0);
        ++handled;
        if (!action) continue;
        CUnlockedScope unlocked(m_lock.get());
        guardedCall(logCategory(), [&] { action->run(); });
    }
    if (handled > 0) {
        // Not callIdleHandlers: the pass runs inside the timer's window procedure, so each
        // handler's error is logged here instead of passed on.
        for (IdleHandlerEntry* entry = m_idleHandlers; entry; entry = entry->next)
            if (entry->callback) guardedCall(logCategory(), [&] { entry->callback(entry->userData); });
    }
}

void CSystem::setMessageWindowEnabled(bool enabled) {
    CMutexLock lock(m_lock);
    dropWindows();
    m_messageWindowEnabled = enabled;
    if (enabled) makeWindows();
}

void CSystem::addWorkLoopListener(IWorkLoopListener* listener) {
    if (!listener) throw CInvalidArgError(String::lit("listener"), String::lit("addWorkLoopListener"), this);
    m_workLoopListeners.add(listener);
}

void CSystem::addWorkLoopListener(const P<IWorkLoopListener>& listener) {
    if (!listener) throw CInvalidArgError(String::lit("listener"), String::lit("addWorkLoopListener"), this);
    m_workLoopListeners.add(listener.get(), true);
}

bool CSystem::removeWorkLoopListener(IWorkLoopListener* listener) { return m_workLoopListeners.remove(listener); }

} // namespace win32
} // namespace rilo
