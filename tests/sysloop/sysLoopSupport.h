#ifndef TESTS_SYSLOOP_SYSLOOPSUPPORT_H
#define TESTS_SYSLOOP_SYSLOOPSUPPORT_H

#include <windows.h>

#include <functional>

#include "../support/tickGaps.h"

#include "rilo/CError.h"
#include "rilo/IAction.h"
#include "rilo/ILogManager.h"
#include "rilo/IWorkLoopListener.h"
#include "rilo/win32/CSystem.h"

/// A system object of the test's own, so quitting spares the process's one.
inline rilo::P<rilo::win32::CSystem> makeSystem() {
    return rilo::P<rilo::win32::CSystem>(new rilo::win32::CSystem(), rilo::adoptRef);
}

/// A worker that counts its passes and managers; may sleep, throw or run a hook.
class CTestWorker : public rilo::CObject, public rilo::IWorker {
public:
    explicit CTestWorker(int interval = 0) : m_interval(interval) {}
    void work() override {
        ++works;
        times.tick();
        if (sleepMs) Sleep(sleepMs);
        if (hook) hook();
        if (throwing) throw rilo::CError(rilo::String::lit("worker failed"));
    }
    int getInterval() override { return m_interval; }
    void addManager(rilo::IWorkerManager*) override { ++added; }
    void removeManager(rilo::IWorkerManager* manager) override {
        ++removed;
        if (onRemove) onRemove(manager);
        // Through the caller's own copy of the library, which stays loaded.
        if (logOnRemove) rilo::getLogManager()->logError(rilo::String::lit("test"), rilo::String::lit("let go"));
        if (throwOnRemove) throw rilo::CError(rilo::String::lit("remove failed"));
    }

    volatile int works = 0;
    TickTimes times;
    int added = 0;
    int removed = 0;
    DWORD sleepMs = 0;
    bool throwing = false;
    bool throwOnRemove = false;
    bool logOnRemove = false;
    std::function<void()> hook;
    std::function<void(rilo::IWorkerManager*)> onRemove;

private:
    int m_interval;
};

/// An action that records its runs and thread; may throw or run a hook.
class CTestAction : public rilo::CObject, public rilo::IAction {
public:
    void run() override {
        ++runs;
        thread = GetCurrentThreadId();
        if (hook) hook();
        if (throwing) throw rilo::CError(rilo::String::lit("action failed"));
    }
    volatile int runs = 0;
    DWORD thread = 0;
    bool throwing = false;
    std::function<void()> hook;
};

class CTestLoopListener : public rilo::CObject, public rilo::IWorkLoopListener {
public:
    void onWorkLoopIdle() override { ++calls; }
    int calls = 0;
};

template <class T>
rilo::P<T> make() {
    return rilo::P<T>(new T(), rilo::adoptRef);
}

#endif
