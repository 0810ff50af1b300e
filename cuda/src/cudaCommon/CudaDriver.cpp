#include "cudaCommon/CudaDriver.h"

#include <windows.h>

namespace cudaCommon {

namespace {

// GetProcAddress answers a generic pointer; the cast goes through void* so the
// compiler accepts the change of function type.
template <class F>
bool resolve(HMODULE module, const char* name, F& target) {
    target = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return target != nullptr;
}

bool loadDriver(CudaDriverFunctions& f) {
    HMODULE module = LoadLibraryW(L"nvcuda.dll");
    if (!module) return false;
    bool complete = resolve(module, "cuInit", f.cuInit)
        && resolve(module, "cuDeviceGetCount", f.cuDeviceGetCount)
        && resolve(module, "cuDeviceGet", f.cuDeviceGet)
        && resolve(module, "cuDeviceGetName", f.cuDeviceGetName)
        && resolve(module, "cuDeviceComputeCapability", f.cuDeviceComputeCapability)
        && resolve(module, "cuDeviceGetAttribute", f.cuDeviceGetAttribute)
        && resolve(module, "cuCtxCreate", f.cuCtxCreate)
        && resolve(module, "cuCtxDestroy", f.cuCtxDestroy)
        && resolve(module, "cuCtxPushCurrent", f.cuCtxPushCurrent)
        && resolve(module, "cuCtxPopCurrent", f.cuCtxPopCurrent)
        && resolve(module, "cuMemAllocPitch", f.cuMemAllocPitch)
        && resolve(module, "cuMemAllocHost", f.cuMemAllocHost)
        && resolve(module, "cuMemcpyHtoD", f.cuMemcpyHtoD)
        && resolve(module, "cuMemFree", f.cuMemFree)
        && resolve(module, "cuMemFreeHost", f.cuMemFreeHost);
    if (!complete) {
        FreeLibrary(module);
        return false;
    }
    // Deliberately never freed: contexts and memory of the driver may outlive any
    // object of ours, and unloading from a DLL's static destructors is unsafe.
    return true;
}

struct LoadedDriver {
    LoadedDriver() : functions(), loaded(loadDriver(functions)) {}
    CudaDriverFunctions functions;
    bool loaded;
};

} // namespace

const CudaDriverFunctions* getCudaDriver() {
    static const LoadedDriver driver; // thread-safe first-use initialisation
    return driver.loaded ? &driver.functions : nullptr;
}

#define CUDACOMMON_FORWARD(name, args)                    \
    const CudaDriverFunctions* driver = getCudaDriver();  \
    return driver ? driver->name args : CUDA_ERROR_NO_DEVICE

CUresult cuInit(unsigned int flags) { CUDACOMMON_FORWARD(cuInit, (flags)); }
CUresult cuDeviceGetCount(int* count) { CUDACOMMON_FORWARD(cuDeviceGetCount, (count)); }
CUresult cuDeviceGet(CUdevice* device, int ordinal) { CUDACOMMON_FORWARD(cuDeviceGet, (device, ordinal)); }
CUresult cuDeviceGetName(char* name, int length, CUdevice device) {
    CUDACOMMON_FORWARD(cuDeviceGetName, (name, length, device));
}
CUresult cuDeviceComputeCapability(int* major, int* minor, CUdevice device) {
    CUDACOMMON_FORWARD(cuDeviceComputeCapability, (major, minor, device));
}
CUresult cuDeviceGetAttribute(int* value, CUdevice_attribute attribute, CUdevice device) {
    CUDACOMMON_FORWARD(cuDeviceGetAttribute, (value, attribute, device));
}
CUresult cuCtxCreate(CUcontext* context, unsigned int flags, CUdevice device) {
    CUDACOMMON_FORWARD(cuCtxCreate, (context, flags, device));
}
CUresult cuCtxDestroy(CUcontext context) { CUDACOMMON_FORWARD(cuCtxDestroy, (context)); }
CUresult cuCtxPushCurrent(CUcontext context) { CUDACOMMON_FORWARD(cuCtxPushCurrent, (context)); }
CUresult cuCtxPopCurrent(CUcontext* context) { CUDACOMMON_FORWARD(cuCtxPopCurrent, (context)); }
CUresult cuMemAllocPitch(CUdeviceptr* pointer, size_t* pitch, size_t widthInBytes, size_t height,
                         unsigned int elementSizeBytes) {
    CUDACOMMON_FORWARD(cuMemAllocPitch, (pointer, pitch, widthInBytes, height, elementSizeBytes));
}
CUresult cuMemAllocHost(void** pointer, size_t bytes) { CUDACOMMON_FORWARD(cuMemAllocHost, (pointer, bytes)); }
CUresult cuMemcpyHtoD(CUdeviceptr destination, const void* source, size_t bytes) {
    CUDACOMMON_FORWARD(cuMemcpyHtoD, (destination, source, bytes));
}
CUresult cuMemFree(CUdeviceptr pointer) { CUDACOMMON_FORWARD(cuMemFree, (pointer)); }
CUresult cuMemFreeHost(void* pointer) { CUDACOMMON_FORWARD(cuMemFreeHost, (pointer)); }

#undef CUDACOMMON_FORWARD

} // namespace cudaCommon
