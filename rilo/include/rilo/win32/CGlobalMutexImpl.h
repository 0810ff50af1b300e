#ifndef RILO_WIN32_CGLOBALMUTEXIMPL_H
#define RILO_WIN32_CGLOBALMUTEXIMPL_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// A mutex shared by every process that opens the same name.
class CGlobalMutexImpl : public CObject, public IMutex {
public:
    explicit CGlobalMutexImpl(const String& name);
    ~CGlobalMutexImpl() override;

    void lock() override;
    void unlock() override;
    bool tryLock(int milliseconds) override;

private:
    CGlobalMutexImpl(const CGlobalMutexImpl&) = delete;
    CGlobalMutexImpl& operator=(const CGlobalMutexImpl&) = delete;
    /// One wait; an abandoned mutex is released and waited for once more.
    bool waitFor(DWORD milliseconds);

    String m_name;
    HANDLE m_handle;
};

} // namespace win32
} // namespace rilo

#endif
