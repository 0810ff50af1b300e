#include "rilo/win32/CMutexImpl.h"

namespace rilo {
namespace win32 {

CMutexImpl::CMutexImpl() {
    InitializeCriticalSection(&m_section);
}

CMutexImpl::~CMutexImpl() {
    DeleteCriticalSection(&m_section);
}

void CMutexImpl::lock() {
    EnterCriticalSection(&m_section);
}

void CMutexImpl::unlock() {
    LeaveCriticalSection(&m_section);
}

bool CMutexImpl::tryLock(int /*milliseconds*/) {
    return TryEnterCriticalSection(&m_section) != FALSE;
}

} // namespace win32
} // namespace rilo
