#ifndef RILO_WIN32_CTHREADIMPL_H
#define RILO_WIN32_CTHREADIMPL_H

#include <windows.h>

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/CThreadLocalStorageManager.h"
#include "rilo/ISignal.h"
#include "rilo/IThread.h"
#include "rilo/P.h"
#include "rilo/ThreadCallback.h"

namespace rilo {
namespace win32 {

/// A thread started at construction. The running thread holds a reference to its
/// object, so the object lives at least as long as the thread runs.
class CThreadImpl : public CObject, public IThread {
public:
    explicit CThreadImpl(const ThreadCallback& callback);
    ~CThreadImpl() override;

    void join(int milliseconds) override;
    void setPriority(int priority) override;
    uint64_t getId() override;

    /// The Windows priority for 0..6 (anything else: normal).
    static int toWindowsPriority(int priority);

private:
    CThreadImpl(const CThreadImpl&) = delete;
    CThreadImpl& operator=(const CThreadImpl&) = delete;

    static unsigned __stdcall startRoutine(void* argument);
    void run();

    P<CThreadLocalStorageManager> m_tlsManager;
    P<ISignal> m_finished;
    HANDLE m_handle;
    uint32_t m_threadId;
    ThreadCallback m_callback;
};

} // namespace win32
} // namespace rilo

#endif
