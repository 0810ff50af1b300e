#ifndef TESTS_SUPPORT_DESTRUCTORPAUSE_H
#define TESTS_SUPPORT_DESTRUCTORPAUSE_H

#include <windows.h>

/// Holds an object inside its destructor while the test acts on another thread: the
/// destructor calls hold(), the test waits with waitUntilHeld() and lets go with resume().
/// Lives outside the object, so it also counts what happens to it after it began to die.
class DestructorPause {
public:
    DestructorPause()
        : m_held(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_resume(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~DestructorPause() {
        CloseHandle(m_held);
        CloseHandle(m_resume);
    }
    DestructorPause(const DestructorPause&) = delete;
    DestructorPause& operator=(const DestructorPause&) = delete;

    /// From the destructor: marks the object dying, then waits (at most 5 s) for resume().
    void hold() {
        dying = true;
        SetEvent(m_held);
        WaitForSingleObject(m_resume, 5000);
    }
    bool waitUntilHeld() { return WaitForSingleObject(m_held, 5000) == WAIT_OBJECT_0; }
    void resume() { SetEvent(m_resume); }
    /// Calls into the object after it began to die.
    void noteCall() {
        if (dying) InterlockedIncrement(&callsWhileDying);
    }

    volatile bool dying = false;
    volatile LONG callsWhileDying = 0;

private:
    HANDLE m_held;
    HANDLE m_resume;
};

#endif
