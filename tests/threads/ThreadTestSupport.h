#ifndef TESTS_THREADS_THREADTESTSUPPORT_H
#define TESTS_THREADS_THREADTESTSUPPORT_H

#include <windows.h>

#include "rilo/CObject.h"

namespace threadtests {

/// An object that counts its destructions into a shared counter.
class CTracked : public rilo::CObject {
public:
    explicit CTracked(volatile LONG* destroyed) : m_destroyed(destroyed) {}
    ~CTracked() override { InterlockedIncrement(m_destroyed); }

private:
    volatile LONG* m_destroyed;
};

/// Waits (polling) up to the limit until the value reaches the wanted count.
inline bool waitForCount(volatile LONG* value, LONG wanted, DWORD limitMs = 5000) {
    DWORD start = GetTickCount();
    while (*value < wanted) {
        if (GetTickCount() - start > limitMs) return false;
        Sleep(1);
    }
    return true;
}

} // namespace threadtests

#endif
