#ifndef CUDACOMMON_CUDADRIVERAPI_H
#define CUDACOMMON_CUDADRIVERAPI_H

// Our own declarations of the part of the CUDA driver API that the GPU code calls.
// The driver is loaded at run time (see CudaDriver.h), so only types and
// function-pointer types are declared here, never the functions themselves.
// Compatibility of these declarations with a real driver has not been verified here.

#include <cstddef>

#ifndef CUDAAPI
#define CUDAAPI __stdcall
#endif

extern "C" {

/// A device handle, as handed out by cuDeviceGet.
typedef int CUdevice;
/// An opaque context handle.
typedef struct CUctx_st* CUcontext;
/// A device address; 32 bits wide in a 32-bit process.
typedef unsigned int CUdeviceptr;

/// Driver status codes. Every call answers one; 0 is success.
typedef enum cudaError_enum {
    CUDA_SUCCESS = 0,
    CUDA_ERROR_INVALID_VALUE = 1,
    CUDA_ERROR_OUT_OF_MEMORY = 2,
    CUDA_ERROR_NOT_INITIALIZED = 3,
    CUDA_ERROR_DEINITIALIZED = 4,
    CUDA_ERROR_PROFILER_DISABLED = 5,
    CUDA_ERROR_PROFILER_NOT_INITIALIZED = 6,
    CUDA_ERROR_PROFILER_ALREADY_STARTED = 7,
    CUDA_ERROR_PROFILER_ALREADY_STOPPED = 8,
    CUDA_ERROR_NO_DEVICE = 100,
    CUDA_ERROR_INVALID_DEVICE = 101,
    CUDA_ERROR_INVALID_IMAGE = 200,
    CUDA_ERROR_INVALID_CONTEXT = 201,
    CUDA_ERROR_CONTEXT_ALREADY_CURRENT = 202,
    CUDA_ERROR_MAP_FAILED = 205,
    CUDA_ERROR_UNMAP_FAILED = 206,
    CUDA_ERROR_ARRAY_IS_MAPPED = 207,
    CUDA_ERROR_ALREADY_MAPPED = 208,
    CUDA_ERROR_NO_BINARY_FOR_GPU = 209,
    CUDA_ERROR_ALREADY_ACQUIRED = 210,
    CUDA_ERROR_NOT_MAPPED = 211,
    CUDA_ERROR_NOT_MAPPED_AS_ARRAY = 212,
    CUDA_ERROR_NOT_MAPPED_AS_POINTER = 213,
    CUDA_ERROR_ECC_UNCORRECTABLE = 214,
    CUDA_ERROR_UNSUPPORTED_LIMIT = 215,
    CUDA_ERROR_CONTEXT_ALREADY_IN_USE = 216,
    CUDA_ERROR_INVALID_SOURCE = 300,
    CUDA_ERROR_FILE_NOT_FOUND = 301,
    CUDA_ERROR_SHARED_OBJECT_SYMBOL_NOT_FOUND = 302,
    CUDA_ERROR_SHARED_OBJECT_INIT_FAILED = 303,
    CUDA_ERROR_OPERATING_SYSTEM = 304,
    CUDA_ERROR_INVALID_HANDLE = 400,
    CUDA_ERROR_NOT_FOUND = 500,
    CUDA_ERROR_NOT_READY = 600,
    CUDA_ERROR_LAUNCH_FAILED = 700,
    CUDA_ERROR_LAUNCH_OUT_OF_RESOURCES = 701,
    CUDA_ERROR_LAUNCH_TIMEOUT = 702,
    CUDA_ERROR_LAUNCH_INCOMPATIBLE_TEXTURING = 703,
    CUDA_ERROR_PEER_ACCESS_ALREADY_ENABLED = 704,
    CUDA_ERROR_PEER_ACCESS_NOT_ENABLED = 705,
    CUDA_ERROR_PRIMARY_CONTEXT_ACTIVE = 708,
    CUDA_ERROR_CONTEXT_IS_DESTROYED = 709,
    CUDA_ERROR_ASSERT = 710,
    CUDA_ERROR_UNKNOWN = 999
} CUresult;

/// The device attributes the GPU code queries.
typedef enum CUdevice_attribute_enum {
    CU_DEVICE_ATTRIBUTE_CLOCK_RATE = 13,          ///< peak clock in kHz
    CU_DEVICE_ATTRIBUTE_MULTIPROCESSOR_COUNT = 16
} CUdevice_attribute;

typedef CUresult(CUDAAPI* PFN_cuInit)(unsigned int flags);
typedef CUresult(CUDAAPI* PFN_cuDeviceGetCount)(int* count);
typedef CUresult(CUDAAPI* PFN_cuDeviceGet)(CUdevice* device, int ordinal);
typedef CUresult(CUDAAPI* PFN_cuDeviceGetName)(char* name, int length, CUdevice device);
typedef CUresult(CUDAAPI* PFN_cuDeviceComputeCapability)(int* major, int* minor, CUdevice device);
typedef CUresult(CUDAAPI* PFN_cuDeviceGetAttribute)(int* value, CUdevice_attribute attribute,
                                                   CUdevice device);
typedef CUresult(CUDAAPI* PFN_cuCtxCreate)(CUcontext* context, unsigned int flags, CUdevice device);
typedef CUresult(CUDAAPI* PFN_cuCtxDestroy)(CUcontext context);
typedef CUresult(CUDAAPI* PFN_cuCtxPushCurrent)(CUcontext context);
typedef CUresult(CUDAAPI* PFN_cuCtxPopCurrent)(CUcontext* context);
typedef CUresult(CUDAAPI* PFN_cuMemAllocPitch)(CUdeviceptr* pointer, size_t* pitch, size_t widthInBytes,
                                              size_t height, unsigned int elementSizeBytes);
typedef CUresult(CUDAAPI* PFN_cuMemAllocHost)(void** pointer, size_t bytes);
typedef CUresult(CUDAAPI* PFN_cuMemcpyHtoD)(CUdeviceptr destination, const void* source, size_t bytes);
typedef CUresult(CUDAAPI* PFN_cuMemFree)(CUdeviceptr pointer);
typedef CUresult(CUDAAPI* PFN_cuMemFreeHost)(void* pointer);

} // extern "C"

#endif
