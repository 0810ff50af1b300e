// The system object's questions about memory, processors, displays and the process.
// The process queries take no lock.
#include <windows.h>

#include "rilo/CArray.h"
#include "rilo/win32/CDisplayInformation.h"
#include "rilo/win32/CProcessorInformation.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/SystemShellServices.h"
#include "rilo/win32/WinHelpers.h"
#include "rilo/win32/displayDevices.h"

namespace rilo {
namespace win32 {

namespace {

typedef HRESULT(WINAPI* GetProcessDpiAwarenessFunction)(HANDLE process, int* awareness);
typedef BOOL(WINAPI* IsProcessDPIAwareFunction)();

/// The process-wide DPI-awareness answer, -1 until known. Racing writers store the same value.
int dpiAwareCache = -1;

/// A library loaded for a few calls and freed again.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const wchar_t* name) : m_module(name ? LoadLibraryW(name) : nullptr) {}
    ~LoadedLibrary() {
        if (m_module) FreeLibrary(m_module);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <class F>
    F find(const char* name) const {
        return m_module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m_module, name))) : nullptr;
    }

private:
    HMODULE m_module;
};

} // namespace

bool touchInputFromDigitizer(int digitizer, bool xpOr2003) {
    if (xpOr2003) return false;
    return (digitizer & NID_READY) != 0 && (digitizer & (NID_INTEGRATED_TOUCH | NID_MULTI_INPUT)) != 0;
}

EXECUTION_STATE executionStateFromFlags(int flags) {
    EXECUTION_STATE state = 0;
    if (flags & 2) state |= ES_CONTINUOUS;
    if (flags & 4) state |= ES_DISPLAY_REQUIRED;
    if (flags & 8) state |= ES_SYSTEM_REQUIRED;
    return state;
}

bool processDPIAware(int& cache, const wchar_t* shcoreName, const wchar_t* user32Name) {
    if (cache < 0) {
        LoadedLibrary shcore(shcoreName);
        GetProcessDpiAwarenessFunction query = shcore.find<GetProcessDpiAwarenessFunction>("GetProcessDpiAwareness");
        int awareness = 0;
        if (query && SUCCEEDED(query(nullptr, &awareness))) cache = awareness != 0 ? 1 : 0;
    }
    if (cache < 0) {
        LoadedLibrary user32(user32Name);
        IsProcessDPIAwareFunction test = user32.find<IsProcessDPIAwareFunction>("IsProcessDPIAware");
        if (test) cache = test() == 1 ? 1 : 0;
    }
    if (cache < 0) cache = 0;
    return cache > 0;
}

int processDpiAwareness(const wchar_t* shcoreName) {
    LoadedLibrary shcore(shcoreName);
    GetProcessDpiAwarenessFunction query = shcore.find<GetProcessDpiAwarenessFunction>("GetProcessDpiAwareness");
    if (!query) return 1;
    int awareness = 0;
    // An HRESULT call leaves the thread's last error alone: report the code the
    // result stands for.
    if (query(nullptr, &awareness) == E_INVALIDARG) throwWin32Error(ERROR_INVALID_PARAMETER, String(), nullptr);
    return awareness;
}

void CSystem::getMemoryStatus(ISystem::MemoryStatus& status) {
    MEMORYSTATUSEX memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    status.totalVirtual = memory.ullTotalVirtual;
    status.availableVirtual = memory.ullAvailVirtual;
    status.totalPhysical = memory.ullTotalPhys;
    status.availablePhysical = memory.ullAvailPhys;
}

int CSystem::getProcessorCount() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return static_cast<int>(info.dwNumberOfProcessors);
}

P<IProcessorInformation> CSystem::getProcessorInformation() {
    return adopt<IProcessorInformation>(new CProcessorInformation());
}

P<IArray> collectDisplays(EnumDisplayDevicesFunction enumerate) {
    P<IArray> result = adopt<IArray>(new CArray(10));
    DISPLAY_DEVICEW device = {};
    device.cb = sizeof device;
    for (DWORD index = 0; enumerate(nullptr, index, &device, 0); ++index) {
        if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)
            result->add(adopt<IDisplayInformation>(new CDisplayInformation(device)).get());
    }
    return result;
}

P<IArray> CSystem::getDisplayInformation() { return collectDisplays(); }

uint32_t CSystem::getProcessId() { return GetCurrentProcessId(); }

bool CSystem::hasTouchInput() { return touchInputFromDigitizer(GetSystemMetrics(SM_DIGITIZER), isXPOr2003()); }

bool CSystem::setExecutionState(int flags) { return SetThreadExecutionState(executionStateFromFlags(flags)) != 0; }

bool CSystem::isProcessDPIAware() { return processDPIAware(dpiAwareCache, L"Shcore.dll", L"User32.dll"); }

int CSystem::getProcessDpiAwareness() { return processDpiAwareness(L"Shcore.dll"); }

} // namespace win32
} // namespace rilo
