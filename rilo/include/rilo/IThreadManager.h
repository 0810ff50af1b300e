#ifndef RILO_ITHREADMANAGER_H
#define RILO_ITHREADMANAGER_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/IThread.h"
#include "rilo/P.h"
#include "rilo/ThreadCallback.h"

namespace rilo {

class IThreadManager : public virtual IBase {
public:
    /// Starts a new thread at once.
    virtual P<IThread> createThread(const ThreadCallback& callback) = 0;
    /// Gives up the processor: 1 ms when longer, else the rest of the time slice.
    virtual void yield(bool longer) = 0;
    virtual void sleep(unsigned milliseconds) = 0;
    virtual uint64_t getCurrentThreadId() = 0;
    /// True on the process's first thread (the one created earliest).
    virtual bool isMainThread() = 0;
};

/// The process-wide thread manager.
IThreadManager* getThreadManager();

} // namespace rilo

#endif
