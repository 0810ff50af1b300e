#include "rilo/win32/CService.h"

#include <algorithm>

#include "rilo/CStringFormat.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

const int START_STOP_TIMEOUT = 30000;

bool isFinalState(DWORD state) {
    return state == SERVICE_STOPPED || state == SERVICE_RUNNING || state == SERVICE_PAUSED;
}

/// A pending state is polled at a tenth of the service's wait hint, within 1 to 10 s.
DWORD pollInterval(DWORD waitHint) {
    return std::min<DWORD>(std::max<DWORD>(waitHint / 10, 1000), 10000);
}

bool queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) {
    DWORD needed = 0;
    return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<LPBYTE>(&status),
                                sizeof(status), &needed) != FALSE;
}

/// The buffer of the dependents' list, from the process heap.
class CHeapBuffer {
public:
    explicit CHeapBuffer(DWORD size) : m_data(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size)) {}
    ~CHeapBuffer() {
        if (m_data) HeapFree(GetProcessHeap(), 0, m_data);
    }
    CHeapBuffer(const CHeapBuffer&) = delete;
    CHeapBuffer& operator=(const CHeapBuffer&) = delete;
    void* get() const { return m_data; }

private:
    void* m_data;
};

} // namespace

CService::CService(const String& name, EnumDependentsFunction enumDependents)
    // Kept as UTF-16 text, so that no operation needs to allocate to name the service.
    : m_name(wideOf(name)), m_lastError(0), m_enumDependents(enumDependents) {}

void CService::writeTrace(const char* format, bool withName, bool withNumber, long number) const {
    try {
        CStringFormat line(String::lit(format));
        if (withName) line << stringOf(m_name);
        if (withNumber) line << number;
        outputDebugString(wideOf(line.toString()).c_str());
    } catch (...) {
        // Tracing is a diagnostic: a failure to format never fails the operation.
    }
}

void CService::fail(DWORD code, const char* format) {
    m_lastError = code;
    traceCode(format, static_cast<long>(code));
}

int CService::GetRealServiceState(SC_HANDLE service, bool noWait, int timeout) {
    const DWORD start = GetTickCount();
    if (!service || service == INVALID_HANDLE_VALUE) {
        m_lastError = ERROR_INVALID_HANDLE;
        traceText("CService::GetRealServiceState -> invalid service handle\n");
        return 0;
    }
    SERVICE_STATUS_PROCESS status = {};
    if (!queryStatus(service, status)) {
        fail(GetLastError(), "CService::GetRealServiceState -> QueryServiceStatusEx failed (%d)\n");
        return 0;
    }
    if (noWait || isFinalState(status.dwCurrentState)) return static_cast<int>(status.dwCurrentState);

    const DWORD limit = static_cast<DWORD>(std::max(timeout, 1000));
    for (;;) {
        const DWORD before = status.dwCurrentState;
        Sleep(pollInterval(status.dwWaitHint));
        if (!queryStatus(service, status)) {
            fail(GetLastError(), "CService::GetRealServiceState -> QueryServiceStatusEx failed (%d)\n");
            return 0;
        }
        // A final state seen by this query counts even when the limit has just passed.
        if (isFinalState(status.dwCurrentState)) return static_cast<int>(status.dwCurrentState);
        if (GetTickCount() - start > limit) {
            fail(ERROR_SERVICE_REQUEST_TIMEOUT, "CService::GetRealServiceState -> QueryServiceStatusEx timed out (%d)\n");
            return static_cast<int>(before);
        }
    }
}

int CService::getState(bool wait, int timeout) {
    OwnedServiceHandle manager(OpenSCManagerW(nullptr, SERVICES_ACTIVE_DATABASEW, SC_MANAGER_CONNECT));
    if (!manager.get()) {
        fail(GetLastError(), "CService::getState -> OpenSCManager failed (%d)\n");
        return 0;
    }
    OwnedServiceHandle service(OpenServiceW(manager.get(), m_name.c_str(), SERVICE_QUERY_STATUS));
    if (!service.get()) {
        fail(GetLastError(), "CService::getState -> OpenService failed (%d)\n");
        return 0;
    }
    int state = GetRealServiceState(service.get(), !wait, std::max(timeout, 1000));
    service.reset();
    manager.reset();
    traceNameCode("CService::getState (%s) -> Returned: %d\n", state);
    return state;
}

bool CService::openServiceHandles() {
    closeServiceHandles();
    m_manager.reset(OpenSCManagerW(nullptr, SERVICES_ACTIVE_DATABASEW, SC_MANAGER_ALL_ACCESS));
    if (!m_manager.get()) {
        fail(GetLastError(), "CService::Start -> OpenSCManager failed (%d)\n");
        return false;
    }
    m_service.reset(OpenServiceW(m_manager.get(), m_name.c_str(), SERVICE_ALL_ACCESS));
    if (!m_service.get()) {
        fail(GetLastError(), "CService::Start -> OpenService failed (%d)\n");
        closeServiceHandles();
        return false;
    }
    return true;
}

void CService::closeServiceHandles() {
    m_service.reset();
    m_manager.reset();
}

bool CService::refused(const char* line) {
    m_lastError = GetLastError();
    traceNameCode(line, static_cast<long>(m_lastError));
    closeServiceHandles();
    return false;
}

bool CService::awaitState(int wanted, const char* successLine, const char* timeoutLine) {
    int state = GetRealServiceState(m_service.get(), false, START_STOP_TIMEOUT);
    closeServiceHandles();
    if (state == wanted) {
        traceName(successLine);
        return true;
    }
    m_lastError = ERROR_SERVICE_REQUEST_TIMEOUT;
    traceName(timeoutLine);
    return false;
}

bool CService::Start() {
    int state = getState(true, START_STOP_TIMEOUT);
    if (state == SERVICE_RUNNING) return true;
    if (state == SERVICE_PAUSED && !Stop()) return false;
    if (!openServiceHandles()) return false;

    state = GetRealServiceState(m_service.get(), true, START_STOP_TIMEOUT);
    if (state == 0) {
        closeServiceHandles();
        return false;
    }
    if (state != SERVICE_STOPPED) {
        m_lastError = ERROR_SERVICE_ALREADY_RUNNING;
        traceName("CService::Start (%s) -> service already running\n");
        closeServiceHandles();
        return false;
    }
    if (!StartServiceW(m_service.get(), 0, nullptr))
        return refused("CService::Start (%s) -> can not start (%d)\n");
    return awaitState(SERVICE_RUNNING, "CService::Start (%s) -> success\n",
                      "CService::Start (%s) -> start wait timeout\n");
}

bool CService::Stop() {
    if (getState(true, START_STOP_TIMEOUT) == SERVICE_STOPPED) return true;
    if (!openServiceHandles()) return false;
    stopDependents();

    SERVICE_STATUS status = {};
    if (!ControlService(m_service.get(), SERVICE_CONTROL_STOP, &status))
        return refused("CService::Stop (%s) -> can not stop (%d)\n");
    return awaitState(SERVICE_STOPPED, "CService::Stop (%s) -> success\n",
                      "CService::Stop (%s) -> stop wait timeout\n");
}

bool CService::stopDependents() {
    const DWORD start = GetTickCount();
    DWORD needed = 0, count = 0;
    if (m_enumDependents(m_service.get(), SERVICE_ACTIVE, nullptr, 0, &needed, &count)) return true;
    if (GetLastError() != ERROR_MORE_DATA) return false;

    CHeapBuffer buffer(needed);
    if (!buffer.get()) return false;
    LPENUM_SERVICE_STATUSW entries = static_cast<LPENUM_SERVICE_STATUSW>(buffer.get());
    if (!m_enumDependents(m_service.get(), SERVICE_ACTIVE, entries, needed, &needed, &count)) return false;

    for (DWORD i = 0; i < count; ++i) {
        OwnedServiceHandle dependent(
            OpenServiceW(m_manager.get(), entries[i].lpServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS));
        if (!dependent.get()) return false;
        SERVICE_STATUS_PROCESS status = {};
        if (!ControlService(dependent.get(), SERVICE_CONTROL_STOP, reinterpret_cast<LPSERVICE_STATUS>(&status)))
            return false;
        while (status.dwCurrentState != SERVICE_STOPPED) {
            // Never sleep past the common limit, whatever wait hint the dependent reports.
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed > START_STOP_TIMEOUT) return false;
            Sleep(std::min<DWORD>(pollInterval(status.dwWaitHint), START_STOP_TIMEOUT - elapsed));
            if (!queryStatus(dependent.get(), status)) return false;
        }
    }
    return true;
}

} // namespace win32
} // namespace rilo
