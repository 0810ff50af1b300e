// A service for the service tests. Its command line sets its name and how slowly it
// starts and stops:
//   --name N  --start-delay MS  --start-hint MS  --stop-delay MS  --stop-hint MS
// It reports START_PENDING (with the start hint) during the start delay and
// STOP_PENDING (with the stop hint) during the stop delay, and accepts stop, pause
// and continue while it runs.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::wstring serviceName;
DWORD startDelay = 0, startHint = 3000, stopDelay = 0, stopHint = 0;

SERVICE_STATUS_HANDLE statusHandle = nullptr;
SERVICE_STATUS status = {};
CRITICAL_SECTION statusLock;
HANDLE stopEvent = nullptr;

void report(DWORD state, DWORD hint) {
    EnterCriticalSection(&statusLock);
    bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted =
        (state == SERVICE_RUNNING || state == SERVICE_PAUSED) ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE : 0;
    status.dwWin32ExitCode = NO_ERROR;
    status.dwWaitHint = hint;
    status.dwCheckPoint = pending ? status.dwCheckPoint + 1 : 0;
    SetServiceStatus(statusHandle, &status);
    LeaveCriticalSection(&statusLock);
}

DWORD WINAPI control(DWORD code, DWORD, LPVOID, LPVOID) {
    switch (code) {
    case SERVICE_CONTROL_STOP:
        report(SERVICE_STOP_PENDING, stopHint);
        SetEvent(stopEvent);
        return NO_ERROR;
    case SERVICE_CONTROL_PAUSE:
        report(SERVICE_PAUSED, 0);
        return NO_ERROR;
    case SERVICE_CONTROL_CONTINUE:
        report(SERVICE_RUNNING, 0);
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

void WINAPI serviceMain(DWORD, LPWSTR*) {
    statusHandle = RegisterServiceCtrlHandlerExW(serviceName.c_str(), control, nullptr);
    if (!statusHandle) return;
    report(SERVICE_START_PENDING, startHint);
    Sleep(startDelay);
    report(SERVICE_RUNNING, 0);
    WaitForSingleObject(stopEvent, INFINITE);
    Sleep(stopDelay);
    report(SERVICE_STOPPED, 0);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::wstring option = argv[i];
        const wchar_t* value = argv[i + 1];
        DWORD number = static_cast<DWORD>(std::wcstoul(value, nullptr, 0));
        if (option == L"--name") serviceName = value;
        else if (option == L"--start-delay") startDelay = number;
        else if (option == L"--start-hint") startHint = number;
        else if (option == L"--stop-delay") stopDelay = number;
        else if (option == L"--stop-hint") stopHint = number;
    }
    if (serviceName.empty()) return 2;
    InitializeCriticalSection(&statusLock);
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SERVICE_TABLE_ENTRYW table[] = {{&serviceName[0], serviceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherW(table) ? 0 : 1;
}
