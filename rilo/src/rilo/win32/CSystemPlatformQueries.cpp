// The system object's questions about memory, processors and displays.
#include <windows.h>

#include "rilo/CArray.h"
#include "rilo/win32/CDisplayInformation.h"
#include "rilo/win32/CProcessorInformation.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/displayDevices.h"

namespace rilo {
namespace win32 {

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

} // namespace win32
} // namespace rilo
