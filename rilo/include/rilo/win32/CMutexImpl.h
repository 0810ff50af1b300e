#ifndef RILO_WIN32_CMUTEXIMPL_H
#define RILO_WIN32_CMUTEXIMPL_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/IMutex.h"

namespace rilo {
namespace win32 {

/// A process-local recursive mutex over a critical section.
class CMutexImpl : public CObject, public IMutex {
public:
    CMutexImpl();
    ~CMutexImpl() override;

    void lock() override;
    void unlock() override;
    /// Never waits: the limit is not used.
    bool tryLock(int milliseconds) override;

private:
    CMutexImpl(const CMutexImpl&) = delete;
    CMutexImpl& operator=(const CMutexImpl&) = delete;
    CRITICAL_SECTION m_section;
};

} // namespace win32
} // namespace rilo

#endif
