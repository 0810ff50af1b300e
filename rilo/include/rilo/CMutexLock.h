#ifndef RILO_CMUTEXLOCK_H
#define RILO_CMUTEXLOCK_H

#include "rilo/IMutex.h"
#include "rilo/P.h"

namespace rilo {

/// Scoped lock: locks on construction, unlocks on destruction, so an exception
/// between the two never leaves the mutex locked.
class CMutexLock {
public:
    explicit CMutexLock(IMutex* mutex) : m_mutex(mutex) { if (m_mutex) m_mutex->lock(); }
    explicit CMutexLock(const P<IMutex>& mutex) : CMutexLock(mutex.get()) {}
    ~CMutexLock() { if (m_mutex) m_mutex->unlock(); }

    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

private:
    P<IMutex> m_mutex;
};

} // namespace rilo

#endif
