#ifndef RILO_IMUTEX_H
#define RILO_IMUTEX_H

#include "rilo/IBase.h"

namespace rilo {

/// A recursive lock: the owner may lock again and unlocks as often as it locked.
class IMutex : public virtual IBase {
public:
    virtual void lock() = 0;
    virtual void unlock() = 0;
    /// True when the calling thread now owns the mutex.
    virtual bool tryLock(int milliseconds) = 0;
};

} // namespace rilo

#endif
