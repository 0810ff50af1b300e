#include "rilo/win32/CThreadImpl.h"

#include <process.h>

#include "rilo/CError.h"
#include "rilo/ILogManager.h"
#include "rilo/IMutexFactory.h"
#include "rilo/ISignalFactory.h"
#include "rilo/String.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

CThreadImpl::CThreadImpl(const ThreadCallback& callback)
    : m_tlsManager(), m_finished(), m_handle(nullptr), m_threadId(0), m_callback(callback) {
    m_finished = getSignalFactory()->createSignal();
    m_finished->reset();
    // The process-wide mutex must exist before the first thread of the module runs.
    getGlobalMutex();
    // Held so that the manager outlives the thread's end report.
    m_tlsManager = getThreadLocalStorageManager();
    addRef(); // the running thread's own reference
    SetLastError(0);
    unsigned id = 0;
    uintptr_t handle = _beginthreadex(nullptr, 0, &CThreadImpl::startRoutine, this, 0, &id);
    if (handle == 0) {
        DWORD error = GetLastError();
        // Undo the running thread's reference without destroying the half-made object:
        // the count goes back to the creator's one reference, which the throw unwinds.
        release();
        if (error == 0) throw CError(String::lit("Error creating thread."), String());
        throwWin32Error(error, withSystemErrorText(String::lit("Error creating thread (%ERRORDESC%)."), error), nullptr);
    }
    m_handle = reinterpret_cast<HANDLE>(handle);
    m_threadId = id;
}

CThreadImpl::~CThreadImpl() {
    if (m_handle) CloseHandle(m_handle);
}

unsigned __stdcall CThreadImpl::startRoutine(void* argument) {
    static_cast<CThreadImpl*>(argument)->run();
    return 0;
}

void CThreadImpl::run() {
    // An exception escaping a thread would end the host: catch everything, and
    // still report the end and release the joiners.
    try {
        m_callback.run();
    } catch (const CException& error) {
        try {
            getLogManager()->logException(String::lit("rilo.CThreadImpl"), error);
        } catch (...) {
        }
    } catch (...) {
    }
    try {
        m_tlsManager->onThreadExit(CThreadLocalStorageManager::CURRENT_THREAD);
    } catch (...) {
    }
    m_finished->set();
    release(); // the running thread's reference; the object may die here
}

void CThreadImpl::join(int milliseconds) {
    int64_t limit = milliseconds == 0 ? -1 : static_cast<int64_t>(milliseconds);
    if (!m_finished->wait(limit)) throw CError(String::lit("timeout for thread join reached"), String());
}

int CThreadImpl::toWindowsPriority(int priority) {
    switch (priority) {
    case 0: return THREAD_PRIORITY_IDLE;
    case 1: return THREAD_PRIORITY_LOWEST;
    case 2: return THREAD_PRIORITY_BELOW_NORMAL;
    case 3: return THREAD_PRIORITY_NORMAL;
    case 4: return THREAD_PRIORITY_ABOVE_NORMAL;
    case 5: return THREAD_PRIORITY_HIGHEST;
    case 6: return THREAD_PRIORITY_TIME_CRITICAL;
    default: return THREAD_PRIORITY_NORMAL;
    }
}

void CThreadImpl::setPriority(int priority) {
    if (!SetThreadPriority(m_handle, toWindowsPriority(priority)))
        throw CError(String::lit("Error setting thread priority"), String());
}

uint64_t CThreadImpl::getId() {
    return static_cast<uint64_t>(m_threadId);
}

} // namespace win32
} // namespace rilo
