#ifndef RILO_ITHREAD_H
#define RILO_ITHREAD_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// A running (or ended) thread.
class IThread : public virtual IBase {
public:
    /// Waits until the thread's callback has returned; 0 waits without limit.
    /// A time-out throws CError "timeout for thread join reached".
    virtual void join(int milliseconds) = 0;
    /// 0 (lowest) to 6 (highest), 3 normal; other values give normal.
    virtual void setPriority(int priority) = 0;
    virtual uint64_t getId() = 0;
};

} // namespace rilo

#endif
