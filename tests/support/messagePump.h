#ifndef TESTS_SUPPORT_MESSAGEPUMP_H
#define TESTS_SUPPORT_MESSAGEPUMP_H

#include <windows.h>

/// Dispatches the calling thread's messages for about the given time.
inline void pumpFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (;;) {
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG message;
        // One message at a time: a slow listener on a fast timer always has one waiting.
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

/// Dispatches the calling thread's messages until done() or the time is up.
template <class Done>
inline void pumpUntil(Done done, DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < milliseconds) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

/// Dispatches what is waiting now, without blocking.
inline void pumpPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

#endif
