// A stand-in for the CUDA driver library on machines without an NVIDIA GPU: the
// driver calls the GPU code makes, answering as a driver would, with devices and
// failures taken from the environment (see StandinCuda.h). It tracks contexts (with a
// per-thread stack of current contexts) and memory so tests can see what is alive.

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "StandinCuda.h"
#include "common/ContainedCall.h"
#include "cudaCommon/CudaDriverApi.h"

#define STANDIN_EXPORT extern "C" __declspec(dllexport)

namespace {

struct Device {
    std::string name;
    int major;
    int minor;
    int multiprocessors;
    int clockKHz;
};

struct Failure {
    std::string function;
    int device;  // -1: any device
    int call;    // 0: every call
    int status;
};

struct Delay {
    std::string function;
    int milliseconds;
};

struct Context {
    int device;
    bool live;
};

enum AllocationKind { DeviceMemory, HostMemory };

struct Allocation {
    size_t size;
    AllocationKind kind;
    uintptr_t context;
};

std::mutex g_lock;
bool g_initialised = false;
std::vector<Device> g_devices;
std::vector<Failure> g_failures;
std::vector<Delay> g_delays;
std::map<std::string, int> g_calls;
std::map<uintptr_t, Context> g_contexts;  // by handle value; destroyed ones stay, marked dead
uintptr_t g_nextContext = 0x00C70000;
std::map<uintptr_t, Allocation> g_allocations;  // by start address
int g_orphaned = 0;

thread_local std::vector<uintptr_t> t_contextStack;

std::string readEnvironment(const char* name, bool& present) {
    SetLastError(0);
    DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
    if (needed == 0) {
        present = GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        return std::string();
    }
    std::vector<char> buffer(needed + 1);
    DWORD length = GetEnvironmentVariableA(name, buffer.data(), needed + 1);
    present = true;
    return std::string(buffer.data(), length);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

int toInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

void loadConfiguration() {
    bool present = false;
    std::string devices = readEnvironment("STANDIN_CUDA_DEVICES", present);
    g_devices.clear();
    if (!present) {
        g_devices.push_back(Device{"Standin GPU", 5, 0, 8, 1000000});
    } else if (!devices.empty() && devices != "none") {
        for (const std::string& entry : split(devices, ';')) {
            if (entry.empty()) continue;
            std::vector<std::string> fields = split(entry, '|');
            while (fields.size() < 4) fields.push_back("0");
            Device device;
            device.name = fields[0];
            size_t dot = fields[1].find('.');
            device.major = toInt(fields[1].substr(0, dot));
            device.minor = dot == std::string::npos ? 0 : toInt(fields[1].substr(dot + 1));
            device.multiprocessors = toInt(fields[2]);
            device.clockKHz = toInt(fields[3]);
            g_devices.push_back(device);
        }
    }

    g_failures.clear();
    for (const std::string& entry : split(readEnvironment("STANDIN_CUDA_FAIL", present), ',')) {
        size_t equals = entry.find('=');
        if (equals == std::string::npos) continue;
        Failure failure{entry.substr(0, equals), -1, 0, toInt(entry.substr(equals + 1))};
        size_t hash = failure.function.find('#');
        if (hash != std::string::npos) {
            failure.call = toInt(failure.function.substr(hash + 1));
            failure.function.erase(hash);
        }
        size_t at = failure.function.find('@');
        if (at != std::string::npos) {
            failure.device = toInt(failure.function.substr(at + 1));
            failure.function.erase(at);
        }
        g_failures.push_back(failure);
    }

    g_delays.clear();
    for (const std::string& entry : split(readEnvironment("STANDIN_CUDA_DELAY", present), ',')) {
        size_t equals = entry.find('=');
        if (equals == std::string::npos) continue;
        g_delays.push_back(Delay{entry.substr(0, equals), toInt(entry.substr(equals + 1))});
    }
    g_calls.clear();
}

/// The device of the calling thread's current context, or -1.
int currentDevice() {
    if (t_contextStack.empty()) return -1;
    std::map<uintptr_t, Context>::const_iterator it = g_contexts.find(t_contextStack.back());
    return it == g_contexts.end() ? -1 : it->second.device;
}

/// Counts the call, applies its delay, and answers a configured failure, the
/// not-initialised status, or CUDA_SUCCESS to go on.
CUresult enter(const char* function, int device) {
    int delay = 0;
    int status = CUDA_SUCCESS;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        int call = ++g_calls[function];
        for (const Delay& d : g_delays)
            if (d.function == function) delay = d.milliseconds;
        for (const Failure& f : g_failures) {
            if (f.function != function) continue;
            if (f.device != -1 && f.device != device) continue;
            if (f.call != 0 && f.call != call) continue;
            status = f.status;
            break;
        }
        if (status == CUDA_SUCCESS && !g_initialised && std::strcmp(function, "cuInit") != 0)
            status = CUDA_ERROR_NOT_INITIALIZED;
    }
    if (delay > 0) Sleep(static_cast<DWORD>(delay));
    return static_cast<CUresult>(status);
}

CUresult enterForCurrentContext(const char* function) {
    int device;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        device = currentDevice();
    }
    return enter(function, device);
}

bool validDevice(CUdevice device) { return device >= 0 && device < static_cast<int>(g_devices.size()); }

/// The core of every call about one device: the injected failure, the out pointers
/// (given: none is null), the device under the lock; then answer(device) under the lock.
template <class Answer>
CUresult forDevice(const char* function, CUdevice device, bool given, Answer answer) {
    CUresult status = enter(function, device);
    if (status != CUDA_SUCCESS) return status;
    if (!given) return CUDA_ERROR_INVALID_VALUE;
    std::lock_guard<std::mutex> lock(g_lock);
    if (!validDevice(device)) return CUDA_ERROR_INVALID_DEVICE;
    return answer(device);
}

bool isLive(uintptr_t context) {
    std::map<uintptr_t, Context>::const_iterator it = g_contexts.find(context);
    return it != g_contexts.end() && it->second.live;
}

/// The live allocation of a kind that covers [address, address + size), or end().
std::map<uintptr_t, Allocation>::iterator findAllocation(uintptr_t address, size_t size, AllocationKind kind) {
    std::map<uintptr_t, Allocation>::iterator it = g_allocations.upper_bound(address);
    if (it == g_allocations.begin()) return g_allocations.end();
    --it;
    if (it->second.kind != kind) return g_allocations.end();
    if (address - it->first > it->second.size || size > it->second.size - (address - it->first))
        return g_allocations.end();
    return it;
}

void* allocate(size_t size, AllocationKind kind) {
    void* memory = std::calloc(size, 1);
    if (memory) g_allocations[reinterpret_cast<uintptr_t>(memory)] = Allocation{size, kind, t_contextStack.back()};
    return memory;
}

/// What a driver function throws becomes its status.
template <class Body>
CUresult contained(Body body) noexcept {
    return standins::containedCall<CUresult>(body, CUDA_ERROR_OUT_OF_MEMORY, CUDA_ERROR_UNKNOWN);
}

} // namespace

STANDIN_EXPORT CUresult CUDAAPI cuInit(unsigned int flags) {
    return contained([&]() -> CUresult {
        {
            std::lock_guard<std::mutex> lock(g_lock);
            loadConfiguration();
            g_initialised = false;
        }
        CUresult status = enter("cuInit", -1);
        if (status != CUDA_SUCCESS) return status;
        if (flags != 0) return CUDA_ERROR_INVALID_VALUE;
        std::lock_guard<std::mutex> lock(g_lock);
        g_initialised = true;
        return CUDA_SUCCESS;
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuDeviceGetCount(int* count) {
    return contained([&]() -> CUresult {
        CUresult status = enter("cuDeviceGetCount", -1);
        if (status != CUDA_SUCCESS) return status;
        if (!count) return CUDA_ERROR_INVALID_VALUE;
        std::lock_guard<std::mutex> lock(g_lock);
        *count = static_cast<int>(g_devices.size());
        return CUDA_SUCCESS;
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuDeviceGet(CUdevice* device, int ordinal) {
    return contained([&]() -> CUresult {
        return forDevice("cuDeviceGet", ordinal, device != nullptr, [&](CUdevice d) {
            *device = d;
            return CUDA_SUCCESS;
        });
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuDeviceGetName(char* name, int length, CUdevice device) {
    return contained([&]() -> CUresult {
        return forDevice("cuDeviceGetName", device, name && length > 0, [&](CUdevice d) {
            const std::string& text = g_devices[d].name;
            size_t room = static_cast<size_t>(length - 1);
            size_t copied = text.size() < room ? text.size() : room;
            std::memcpy(name, text.data(), copied);
            name[copied] = 0;
            return CUDA_SUCCESS;
        });
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuDeviceComputeCapability(int* major, int* minor, CUdevice device) {
    return contained([&]() -> CUresult {
        return forDevice("cuDeviceComputeCapability", device, major && minor, [&](CUdevice d) {
            *major = g_devices[d].major;
            *minor = g_devices[d].minor;
            return CUDA_SUCCESS;
        });
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuDeviceGetAttribute(int* value, CUdevice_attribute attribute, CUdevice device) {
    return contained([&]() -> CUresult {
        return forDevice("cuDeviceGetAttribute", device, value != nullptr, [&](CUdevice d) {
            switch (attribute) {
            case CU_DEVICE_ATTRIBUTE_MULTIPROCESSOR_COUNT: *value = g_devices[d].multiprocessors; return CUDA_SUCCESS;
            case CU_DEVICE_ATTRIBUTE_CLOCK_RATE: *value = g_devices[d].clockKHz; return CUDA_SUCCESS;
            }
            return CUDA_ERROR_INVALID_VALUE;
        });
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuCtxCreate(CUcontext* context, unsigned int /*flags*/, CUdevice device) {
    return contained([&]() -> CUresult {
        return forDevice("cuCtxCreate", device, context != nullptr, [&](CUdevice d) {
            uintptr_t handle = g_nextContext;
            g_nextContext += 0x100;
            g_contexts[handle] = Context{d, true};
            t_contextStack.push_back(handle);  // a new context is current on its creating thread
            *context = reinterpret_cast<CUcontext>(handle);
            return CUDA_SUCCESS;
        });
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuCtxDestroy(CUcontext context) {
    return contained([&]() -> CUresult {
        uintptr_t handle = reinterpret_cast<uintptr_t>(context);
        int device;
        {
            std::lock_guard<std::mutex> lock(g_lock);
            std::map<uintptr_t, Context>::const_iterator it = g_contexts.find(handle);
            device = it == g_contexts.end() ? -1 : it->second.device;
        }
        CUresult status = enter("cuCtxDestroy", device);
        if (status != CUDA_SUCCESS) return status;
        std::lock_guard<std::mutex> lock(g_lock);
        if (!isLive(handle)) return CUDA_ERROR_INVALID_CONTEXT;
        g_contexts[handle].live = false;
        if (!t_contextStack.empty() && t_contextStack.back() == handle) t_contextStack.pop_back();
        // The driver frees what the context still holds; the program leaked it.
        for (std::map<uintptr_t, Allocation>::iterator it = g_allocations.begin(); it != g_allocations.end();) {
            if (it->second.context == handle) {
                std::free(reinterpret_cast<void*>(it->first));
                it = g_allocations.erase(it);
                ++g_orphaned;
            } else {
                ++it;
            }
        }
        return CUDA_SUCCESS;
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuCtxPushCurrent(CUcontext context) {
    return contained([&]() -> CUresult {
        uintptr_t handle = reinterpret_cast<uintptr_t>(context);
        int device;
        {
            std::lock_guard<std::mutex> lock(g_lock);
            device = isLive(handle) ? g_contexts[handle].device : -1;
        }
        CUresult status = enter("cuCtxPushCurrent", device);
        if (status != CUDA_SUCCESS) return status;
        std::lock_guard<std::mutex> lock(g_lock);
        if (!isLive(handle)) return CUDA_ERROR_INVALID_CONTEXT;
        t_contextStack.push_back(handle);
        return CUDA_SUCCESS;
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuCtxPopCurrent(CUcontext* context) {
    return contained([&]() -> CUresult {
        CUresult status = enterForCurrentContext("cuCtxPopCurrent");
        if (status != CUDA_SUCCESS) return status;
        std::lock_guard<std::mutex> lock(g_lock);
        if (t_contextStack.empty()) return CUDA_ERROR_INVALID_CONTEXT;
        uintptr_t handle = t_contextStack.back();
        t_contextStack.pop_back();
        if (context) *context = reinterpret_cast<CUcontext>(handle);
        return CUDA_SUCCESS;
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuMemAllocPitch(CUdeviceptr* pointer, size_t* pitch, size_t widthInBytes,
                                                size_t height, unsigned int elementSizeBytes) {
    return contained([&]() -> CUresult {
        CUresult status = enterForCurrentContext("cuMemAllocPitch");
        if (status != CUDA_SUCCESS) return status;
        if (!pointer || !pitch || widthInBytes == 0 || height == 0) return CUDA_ERROR_INVALID_VALUE;
        if (elementSizeBytes != 4 && elementSizeBytes != 8 && elementSizeBytes != 16) return CUDA_ERROR_INVALID_VALUE;
        std::lock_guard<std::mutex> lock(g_lock);
        if (t_contextStack.empty() || !isLive(t_contextStack.back())) return CUDA_ERROR_INVALID_CONTEXT;
        const size_t alignment = 256;
        if (widthInBytes > SIZE_MAX - alignment) return CUDA_ERROR_OUT_OF_MEMORY;
        size_t rowPitch = (widthInBytes + alignment - 1) / alignment * alignment;
        if (height > SIZE_MAX / rowPitch) return CUDA_ERROR_OUT_OF_MEMORY;
        void* memory = allocate(rowPitch * height, DeviceMemory);
        if (!memory) return CUDA_ERROR_OUT_OF_MEMORY;
        *pointer = static_cast<CUdeviceptr>(reinterpret_cast<uintptr_t>(memory));
        *pitch = rowPitch;
        return CUDA_SUCCESS;
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuMemAllocHost(void** pointer, size_t bytes) {
    return contained([&]() -> CUresult {
        CUresult status = enterForCurrentContext("cuMemAllocHost");
        if (status != CUDA_SUCCESS) return status;
        if (!pointer || bytes == 0) return CUDA_ERROR_INVALID_VALUE;
        std::lock_guard<std::mutex> lock(g_lock);
        if (t_contextStack.empty() || !isLive(t_contextStack.back())) return CUDA_ERROR_INVALID_CONTEXT;
        void* memory = allocate(bytes, HostMemory);
        if (!memory) return CUDA_ERROR_OUT_OF_MEMORY;
        *pointer = memory;
        return CUDA_SUCCESS;
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuMemcpyHtoD(CUdeviceptr destination, const void* source, size_t bytes) {
    return contained([&]() -> CUresult {
        CUresult status = enterForCurrentContext("cuMemcpyHtoD");
        if (status != CUDA_SUCCESS) return status;
        std::lock_guard<std::mutex> lock(g_lock);
        if (t_contextStack.empty() || !isLive(t_contextStack.back())) return CUDA_ERROR_INVALID_CONTEXT;
        if (!source || findAllocation(destination, bytes, DeviceMemory) == g_allocations.end())
            return CUDA_ERROR_INVALID_VALUE;
        if (bytes) std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(destination)), source, bytes);
        return CUDA_SUCCESS;
    });
}

namespace {

CUresult freeMemory(const char* function, uintptr_t address, AllocationKind kind) {
    CUresult status = enterForCurrentContext(function);
    if (status != CUDA_SUCCESS) return status;
    std::lock_guard<std::mutex> lock(g_lock);
    if (t_contextStack.empty() || !isLive(t_contextStack.back())) return CUDA_ERROR_INVALID_CONTEXT;
    std::map<uintptr_t, Allocation>::iterator it = g_allocations.find(address);
    if (it == g_allocations.end() || it->second.kind != kind) return CUDA_ERROR_INVALID_VALUE;
    std::free(reinterpret_cast<void*>(address));
    g_allocations.erase(it);
    return CUDA_SUCCESS;
}

} // namespace

STANDIN_EXPORT CUresult CUDAAPI cuMemFree(CUdeviceptr pointer) {
    return contained([&]() -> CUresult {
        return freeMemory("cuMemFree", static_cast<uintptr_t>(pointer), DeviceMemory);
    });
}

STANDIN_EXPORT CUresult CUDAAPI cuMemFreeHost(void* pointer) {
    return contained([&]() -> CUresult {
        return freeMemory("cuMemFreeHost", reinterpret_cast<uintptr_t>(pointer), HostMemory);
    });
}

// Queries for tests and for the NVENC stand-in.

STANDIN_EXPORT int __cdecl StandinCudaIsLiveContext(void* context) {
    std::lock_guard<std::mutex> lock(g_lock);
    return isLive(reinterpret_cast<uintptr_t>(context)) ? 1 : 0;
}

STANDIN_EXPORT int __cdecl StandinCudaLiveContextCount() {
    std::lock_guard<std::mutex> lock(g_lock);
    int count = 0;
    for (const auto& entry : g_contexts)
        if (entry.second.live) ++count;
    return count;
}

STANDIN_EXPORT int __cdecl StandinCudaLiveAllocationCount() {
    std::lock_guard<std::mutex> lock(g_lock);
    return static_cast<int>(g_allocations.size());
}

STANDIN_EXPORT int __cdecl StandinCudaOrphanedAllocationCount() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_orphaned;
}

STANDIN_EXPORT int __cdecl StandinCudaContextDevice(void* context) {
    std::lock_guard<std::mutex> lock(g_lock);
    uintptr_t handle = reinterpret_cast<uintptr_t>(context);
    return isLive(handle) ? g_contexts[handle].device : -1;
}

STANDIN_EXPORT void* __cdecl StandinCudaCurrentContext() {
    return t_contextStack.empty() ? nullptr : reinterpret_cast<void*>(t_contextStack.back());
}

STANDIN_EXPORT int __cdecl StandinCudaContextStackDepth() {
    return static_cast<int>(t_contextStack.size());
}

STANDIN_EXPORT int __cdecl StandinCudaCallCount(const char* function) {
    std::lock_guard<std::mutex> lock(g_lock);
    std::map<std::string, int>::const_iterator it = g_calls.find(function ? function : "");
    return it == g_calls.end() ? 0 : it->second;
}
