#ifndef CUDACOMMON_CUDADRIVER_H
#define CUDACOMMON_CUDADRIVER_H

#include "cudaCommon/CudaDriverApi.h"

namespace cudaCommon {

/// The driver's entry points, taken from nvcuda.dll.
struct CudaDriverFunctions {
    PFN_cuInit cuInit;
    PFN_cuDeviceGetCount cuDeviceGetCount;
    PFN_cuDeviceGet cuDeviceGet;
    PFN_cuDeviceGetName cuDeviceGetName;
    PFN_cuDeviceComputeCapability cuDeviceComputeCapability;
    PFN_cuDeviceGetAttribute cuDeviceGetAttribute;
    PFN_cuCtxCreate cuCtxCreate;
    PFN_cuCtxDestroy cuCtxDestroy;
    PFN_cuCtxPushCurrent cuCtxPushCurrent;
    PFN_cuCtxPopCurrent cuCtxPopCurrent;
    PFN_cuMemAllocPitch cuMemAllocPitch;
    PFN_cuMemAllocHost cuMemAllocHost;
    PFN_cuMemcpyHtoD cuMemcpyHtoD;
    PFN_cuMemFree cuMemFree;
    PFN_cuMemFreeHost cuMemFreeHost;
};

/// The driver, loaded on the first call (from any thread, once per process) and kept
/// loaded until the process ends. Null when nvcuda.dll or any entry point is missing:
/// such a machine simply has no devices.
const CudaDriverFunctions* getCudaDriver();

// The calls the GPU code makes, through the loaded driver. Without a driver each
// answers CUDA_ERROR_NO_DEVICE and leaves its out arguments untouched.
CUresult cuInit(unsigned int flags);
CUresult cuDeviceGetCount(int* count);
CUresult cuDeviceGet(CUdevice* device, int ordinal);
CUresult cuDeviceGetName(char* name, int length, CUdevice device);
CUresult cuDeviceComputeCapability(int* major, int* minor, CUdevice device);
CUresult cuDeviceGetAttribute(int* value, CUdevice_attribute attribute, CUdevice device);
CUresult cuCtxCreate(CUcontext* context, unsigned int flags, CUdevice device);
CUresult cuCtxDestroy(CUcontext context);
CUresult cuCtxPushCurrent(CUcontext context);
CUresult cuCtxPopCurrent(CUcontext* context);
CUresult cuMemAllocPitch(CUdeviceptr* pointer, size_t* pitch, size_t widthInBytes, size_t height,
                         unsigned int elementSizeBytes);
CUresult cuMemAllocHost(void** pointer, size_t bytes);
CUresult cuMemcpyHtoD(CUdeviceptr destination, const void* source, size_t bytes);
CUresult cuMemFree(CUdeviceptr pointer);
CUresult cuMemFreeHost(void* pointer);

} // namespace cudaCommon

#endif
