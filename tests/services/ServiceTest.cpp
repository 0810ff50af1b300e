// CService against real services: each test installs the test service program
// (rilo_test_service.exe, beside this program) under names holding the process id,
// and the fixture stops and deletes every one of them in TearDown.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rilo/String.h"
#include "rilo/win32/CService.h"
#include "support/CDebugOutputCapture.h"

using rilo::String;
using rilo::win32::CService;
using testsupport::CDebugOutputCapture;

namespace {

struct ServiceOptions {
    DWORD startDelay = 0;
    DWORD startHint = 3000;
    DWORD stopDelay = 0;
    DWORD stopHint = 0;
    std::wstring dependsOn;
};

std::wstring programFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text = path;
    return text.substr(0, text.find_last_of(L'\\') + 1);
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        ASSERT_NE(nullptr, m_manager) << GetLastError();
    }

    void TearDown() override {
        // Dependents were installed after what they depend on: remove them first.
        for (auto it = m_installed.rbegin(); it != m_installed.rend(); ++it) {
            SC_HANDLE service = OpenServiceW(m_manager, it->c_str(), SERVICE_ALL_ACCESS);
            if (!service) continue;
            // A pending service accepts no control: let it get there first.
            waitWhilePending(service, 40000);
            SERVICE_STATUS status = {};
            if (queryState(service) != SERVICE_STOPPED && ControlService(service, SERVICE_CONTROL_STOP, &status))
                waitWhilePending(service, 40000);
            EXPECT_TRUE(DeleteService(service)) << GetLastError();
            CloseServiceHandle(service);
        }
        if (m_manager) CloseServiceHandle(m_manager);
    }

    std::wstring install(const ServiceOptions& options = ServiceOptions()) {
        std::wstring name = L"rilo_test_svc_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                            std::to_wstring(m_installed.size() + 1);
        std::wstring command = L"\"" + programFolder() + L"rilo_test_service.exe\" --name " + name +
                               L" --start-delay " + std::to_wstring(options.startDelay) + L" --start-hint " +
                               std::to_wstring(options.startHint) + L" --stop-delay " +
                               std::to_wstring(options.stopDelay) + L" --stop-hint " +
                               std::to_wstring(options.stopHint);
        std::wstring dependencies = options.dependsOn.empty() ? L"" : options.dependsOn + L'\0';
        SC_HANDLE service = CreateServiceW(m_manager, name.c_str(), name.c_str(), SERVICE_ALL_ACCESS,
                                           SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                           command.c_str(), nullptr, nullptr,
                                           dependencies.empty() ? nullptr : dependencies.c_str(), nullptr, nullptr);
        EXPECT_NE(nullptr, service) << GetLastError();
        if (service) {
            m_installed.push_back(name);
            CloseServiceHandle(service);
        }
        return name;
    }

    static DWORD queryState(SC_HANDLE service, DWORD* hint = nullptr) {
        SERVICE_STATUS_PROCESS status = {};
        DWORD needed = 0;
        if (!QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<LPBYTE>(&status), sizeof(status),
                                  &needed))
            return 0;
        if (hint) *hint = status.dwWaitHint;
        return status.dwCurrentState;
    }

    static void waitWhilePending(SC_HANDLE service, DWORD limit) {
        DWORD start = GetTickCount();
        for (;;) {
            DWORD state = queryState(service);
            if (state != SERVICE_START_PENDING && state != SERVICE_STOP_PENDING && state != SERVICE_PAUSE_PENDING &&
                state != SERVICE_CONTINUE_PENDING)
                return;
            if (GetTickCount() - start > limit) return;
            Sleep(20);
        }
    }

    DWORD stateOf(const std::wstring& name) {
        SC_HANDLE service = OpenServiceW(m_manager, name.c_str(), SERVICE_QUERY_STATUS);
        if (!service) return 0;
        DWORD state = queryState(service);
        CloseServiceHandle(service);
        return state;
    }

    // Starts the service directly; with waitRunning, until it runs, otherwise until
    // the service itself has reported START_PENDING with its hint.
    void startDirectly(const std::wstring& name, bool waitRunning, DWORD hint = 3000) {
        SC_HANDLE service = OpenServiceW(m_manager, name.c_str(), SERVICE_ALL_ACCESS);
        ASSERT_NE(nullptr, service);
        ASSERT_TRUE(StartServiceW(service, 0, nullptr)) << GetLastError();
        DWORD start = GetTickCount();
        for (;;) {
            DWORD seenHint = 0;
            DWORD state = queryState(service, &seenHint);
            if (waitRunning ? state == SERVICE_RUNNING : (state == SERVICE_START_PENDING && seenHint == hint)) break;
            if (GetTickCount() - start > 30000) {
                ADD_FAILURE() << "service did not get to the expected state, state " << state;
                break;
            }
            Sleep(10);
        }
        CloseServiceHandle(service);
    }

    void controlDirectly(const std::wstring& name, DWORD code, DWORD expectedState) {
        SC_HANDLE service = OpenServiceW(m_manager, name.c_str(), SERVICE_ALL_ACCESS);
        ASSERT_NE(nullptr, service);
        SERVICE_STATUS status = {};
        ASSERT_TRUE(ControlService(service, code, &status)) << GetLastError();
        waitWhilePending(service, 30000);
        EXPECT_EQ(expectedState, queryState(service));
        CloseServiceHandle(service);
    }

    static std::wstring line(const wchar_t* before, const std::wstring& name, const wchar_t* after) {
        return std::wstring(before) + name + after;
    }

    static bool contains(const std::vector<std::wstring>& texts, const std::wstring& text) {
        for (const std::wstring& t : texts)
            if (t == text) return true;
        return false;
    }

    SC_HANDLE m_manager = nullptr;
    std::vector<std::wstring> m_installed;
};

String nameOf(const std::wstring& name) { return String(name.c_str()); }

TEST_F(ServiceTest, StartsAStoppedServiceAndWaitsUntilItRuns) {
    ServiceOptions options;
    options.startDelay = 1500;
    std::wstring name = install(options);
    rilo::P<CService> service(new CService(nameOf(name)), rilo::adoptRef);
    CDebugOutputCapture capture;
    EXPECT_TRUE(service->Start());
    EXPECT_EQ(SERVICE_RUNNING, static_cast<DWORD>(service->getState(false, 0)));
    EXPECT_EQ(SERVICE_RUNNING, stateOf(name));
    EXPECT_EQ(0u, service->getLastError());
    EXPECT_TRUE(contains(capture.texts(), line(L"CService::Start (", name, L") -> success\n")));
}

TEST_F(ServiceTest, StartOfARunningServiceAnswersAtOnceWithOnlyTheStateLine) {
    std::wstring name = install();
    startDirectly(name, true);
    rilo::P<CService> service(new CService(nameOf(name)), rilo::adoptRef);
    CDebugOutputCapture capture;
    EXPECT_TRUE(service->Start());
    EXPECT_EQ(std::vector<std::wstring>{line(L"CService::getState (", name, L") -> Returned: 4\n")}, capture.texts());
}

TEST_F(ServiceTest, StopsARunningServiceAndAnswersAtOnceForAStoppedOne) {
    struct Row { bool running; std::vector<std::wstring> (*expected)(const std::wstring&); };
    const Row rows[] = {
        {true,
         [](const std::wstring& n) {
             return std::vector<std::wstring>{line(L"CService::getState (", n, L") -> Returned: 4\n"),
                                              line(L"CService::Stop (", n, L") -> success\n")};
         }},
        {false,
         [](const std::wstring& n) {
             return std::vector<std::wstring>{line(L"CService::getState (", n, L") -> Returned: 1\n")};
         }},
    };
    for (const Row& row : rows) {
        std::wstring name = install();
        if (row.running) startDirectly(name, true);
        rilo::P<CService> service(new CService(nameOf(name)), rilo::adoptRef);
        CDebugOutputCapture capture;
        EXPECT_TRUE(service->Stop()) << row.running;
        EXPECT_EQ(SERVICE_STOPPED, stateOf(name));
        EXPECT_EQ(row.expected(name), capture.texts()) << row.running;
        EXPECT_EQ(0u, service->getLastError());
    }
}

TEST_F(ServiceTest, StartAndStopOfAMissingServiceFailWith1060) {
    std::wstring name = L"rilo_test_svc_" + std::to_wstring(GetCurrentProcessId()) + L"_missing";
    struct Row { const char* operation; bool (CService::*call)(); };
    const Row rows[] = {{"Start", &CService::Start}, {"Stop", &CService::Stop}};
    for (const Row& row : rows) {
        rilo::P<CService> service(new CService(nameOf(name)), rilo::adoptRef);
        CDebugOutputCapture capture;
        EXPECT_FALSE(((*service).*row.call)()) << row.operation;
        EXPECT_EQ(static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST), service->getLastError()) << row.operation;
        // The open for a stop names Start too.
        EXPECT_EQ((std::vector<std::wstring>{L"CService::getState -> OpenService failed (1060)\n",
                                             L"CService::Start -> OpenService failed (1060)\n"}),
                  capture.texts())
            << row.operation;
    }
}

TEST_F(ServiceTest, RunningAndStoppedAnswers) {
    struct Row { const char* state; int running, stopped; };
    const Row rows[] = {{"paused", 1, 2}, {"stopped", 2, 1}, {"missing", 0, 0}};
    for (const Row& row : rows) {
        std::wstring name;
        if (std::string(row.state) == "missing") {
            name = L"rilo_test_svc_" + std::to_wstring(GetCurrentProcessId()) + L"_missing";
        } else {
            name = install();
            if (std::string(row.state) == "paused") {
                startDirectly(name, true);
                controlDirectly(name, SERVICE_CONTROL_PAUSE, SERVICE_PAUSED);
            }
        }
        rilo::P<CService> service(new CService(nameOf(name)), rilo::adoptRef);
        EXPECT_EQ(row.running, service->isRunning()) << row.state;
        EXPECT_EQ(row.stopped, service->isStopped()) << row.state;
    }
}

TEST_F(ServiceTest, StartOfAPausedServiceStopsItFirst) {
    std::wstring name = install();
    startDirectly(name, true);
    controlDirectly(name, SERVICE_CONTROL_PAUSE, SERVICE_PAUSED);
    rilo::P<CService> service(new CService(nameOf(name)), rilo::adoptRef);
    CDebugOutputCapture capture;
    EXPECT_TRUE(service->Start());
    EXPECT_EQ(SERVICE_RUNNING, stateOf(name));
    std::vector<std::wstring> texts = capture.texts();
    auto stopped = std::find(texts.begin(), texts.end(), line(L"CService::Stop (", name, L") -> success\n"));
    auto started = std::find(texts.begin(), texts.end(), line(L"CService::Start (", name, L") -> success\n"));
    EXPECT_TRUE(stopped != texts.end());
    EXPECT_TRUE(started != texts.end());
    EXPECT_TRUE(stopped < started);
}

TEST_F(ServiceTest, WaitingStateQueryHonoursItsTimeLimit) {
    // The service reports START_PENDING for its whole start delay; getState waits at
    // most max(timeout, 1000) ms, polling at a tenth of the hint (1 to 10 s).
    struct Row { DWORD startDelay, startHint; int expectedState; DWORD expectedError; };
    const Row rows[] = {
        {5000, 3000, SERVICE_START_PENDING, ERROR_SERVICE_REQUEST_TIMEOUT},
        // One 2 s poll, past the limit, sees it running: that counts.
        {800, 20000, SERVICE_RUNNING, 0},
    };
    for (const Row& row : rows) {
        ServiceOptions options;
        options.startDelay = row.startDelay;
        options.startHint = row.startHint;
        std::wstring name = install(options);
        startDirectly(name, false, row.startHint);
        rilo::P<CService> service(new CService(nameOf(name)), rilo::adoptRef);
        CDebugOutputCapture capture;
        EXPECT_EQ(row.expectedState, service->getState(true, 1000)) << row.startDelay;
        EXPECT_EQ(row.expectedError, service->getLastError()) << row.startDelay;
        std::vector<std::wstring> texts = capture.texts();
        EXPECT_EQ(row.expectedError != 0,
                  contains(texts, L"CService::GetRealServiceState -> QueryServiceStatusEx timed out (1053)\n"))
            << row.startDelay;
        EXPECT_TRUE(contains(texts, line(L"CService::getState (", name, L") -> Returned: ") +
                                        std::to_wstring(row.expectedState) + L"\n"))
            << row.startDelay;
    }
}

// The dependents' seam: Wine lists no dependents, so the test names its own.
std::wstring dependentName;
int dependentCalls = 0;

BOOL WINAPI listTheTestDependent(SC_HANDLE, DWORD state, LPENUM_SERVICE_STATUSW buffer, DWORD size, LPDWORD needed,
                                 LPDWORD count) {
    ++dependentCalls;
    DWORD bytes = sizeof(ENUM_SERVICE_STATUSW) + static_cast<DWORD>((dependentName.size() + 1) * sizeof(wchar_t));
    *needed = bytes;
    *count = 0;
    if (state != SERVICE_ACTIVE || !buffer || size < bytes) {
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    wchar_t* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(buffer) + sizeof(ENUM_SERVICE_STATUSW));
    dependentName.copy(text, dependentName.size());
    text[dependentName.size()] = L'\0';
    buffer->lpServiceName = text;
    buffer->lpDisplayName = text;
    buffer->ServiceStatus.dwCurrentState = SERVICE_RUNNING;
    *count = 1;
    return TRUE;
}

struct StopJob {
    rilo::P<CService> service;
    bool result = false;
};

DWORD WINAPI runStop(LPVOID parameter) {
    StopJob* job = static_cast<StopJob*>(parameter);
    job->result = job->service->Stop();
    return 0;
}

TEST_F(ServiceTest, StopStopsARunningDependentFirstWhateverItsWaitHint) {
    // A hint of 0xFFFFFFFF must not become an endless sleep (the stop runs on a thread
    // with a limit of its own); a hint of 0 is polled at the shortest interval until the
    // dependent has stopped, which takes several polls.
    struct Row { DWORD stopDelay, stopHint; };
    const Row rows[] = {{1500, 0xFFFFFFFF}, {3500, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "stop delay " << row.stopDelay << ", hint " << row.stopHint);
        std::wstring main = install();
        ServiceOptions slow;
        slow.stopDelay = row.stopDelay;
        slow.stopHint = row.stopHint;
        slow.dependsOn = main;
        std::wstring dependent = install(slow);
        startDirectly(main, true);
        startDirectly(dependent, true);
        dependentName = dependent;
        dependentCalls = 0;

        StopJob* job = new StopJob();
        job->service = rilo::P<CService>(new CService(nameOf(main), listTheTestDependent), rilo::adoptRef);
        HANDLE thread = CreateThread(nullptr, 0, runStop, job, 0, nullptr);
        ASSERT_NE(nullptr, thread);
        DWORD waited = WaitForSingleObject(thread, 20000);
        CloseHandle(thread);
        ASSERT_EQ(WAIT_OBJECT_0, waited) << "Stop did not return within 20 s";
        EXPECT_TRUE(job->result);
        EXPECT_EQ(2, dependentCalls);
        EXPECT_EQ(SERVICE_STOPPED, stateOf(dependent));
        EXPECT_EQ(SERVICE_STOPPED, stateOf(main));
        delete job;
    }
}

} // namespace
