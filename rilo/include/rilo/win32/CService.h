#ifndef RILO_WIN32_CSERVICE_H
#define RILO_WIN32_CSERVICE_H

#include <windows.h>

#include <string>

#include "rilo/CObject.h"
#include "rilo/String.h"
#include "rilo/win32/IWin32Service.h"
#include "rilo/win32/TOwnedHandle.h"

namespace rilo {
namespace win32 {

/// A service through the service control manager. Handles are opened per operation;
/// every failure, start, stop and state query writes one trace line to the debugger
/// output. Nothing throws. One object serves one thread at a time.
class CService : public CObject, public IWin32Service {
public:
    /// How the active dependents of a service are listed (EnumDependentServicesW's form).
    typedef BOOL(WINAPI* EnumDependentsFunction)(SC_HANDLE service, DWORD state, LPENUM_SERVICE_STATUSW buffer,
                                                 DWORD size, LPDWORD needed, LPDWORD count);

    explicit CService(const String& name, EnumDependentsFunction enumDependents = EnumDependentServicesW);

    bool Start() override;
    bool Stop() override;
    int getState(bool wait, int timeout) override;
    DWORD getLastError() override { return m_lastError; }

    /// The state of an open service; a pending state is waited out unless noWait.
    int GetRealServiceState(SC_HANDLE service, bool noWait, int timeout);
    /// Opens the manager and the service with all rights into the object.
    bool openServiceHandles();
    /// Stops the active dependents, all within one 30 s limit.
    bool stopDependents();

private:
    void closeServiceHandles();
    /// A refused start or stop: the Windows code, its trace line, handles closed; false.
    bool refused(const char* line);
    /// Waits for the state a start or stop asked for, then closes the handles.
    bool awaitState(int wanted, const char* successLine, const char* timeoutLine);
    /// Trace lines: the service name for %s, the number for %d.
    void traceText(const char* format) const { writeTrace(format, false, false, 0); }
    void traceName(const char* format) const { writeTrace(format, true, false, 0); }
    void traceCode(const char* format, long number) const { writeTrace(format, false, true, number); }
    void traceNameCode(const char* format, long number) const { writeTrace(format, true, true, number); }
    void writeTrace(const char* format, bool withName, bool withNumber, long number) const;
    /// Records a failure's code and writes its trace line (the code for %d).
    void fail(DWORD code, const char* format);

    std::wstring m_name;
    DWORD m_lastError;
    OwnedServiceHandle m_manager;
    OwnedServiceHandle m_service;
    EnumDependentsFunction m_enumDependents;
};

} // namespace win32
} // namespace rilo

#endif
