#ifndef STANDINS_NVCUDA_STANDINCUDA_H
#define STANDINS_NVCUDA_STANDINCUDA_H

// Queries of the CUDA driver stand-in (nvcuda.dll) for tests and for the NVENC
// stand-in. They are plain __cdecl exports; callers look them up at run time with
// GetProcAddress on the loaded nvcuda.dll, so nothing links against the stand-in.
//
// Configuration, read again at every cuInit (from the process environment):
//   STANDIN_CUDA_DEVICES  devices separated by ';', each "name|major.minor|SMs|clock kHz";
//                         unset: one device "Standin GPU" 5.0, 8 SMs, 1000000 kHz;
//                         empty or "none": no devices.
//   STANDIN_CUDA_FAIL     failures separated by ',', each "function[@device][#call]=status":
//                         the call answers status (for every call, only for calls about
//                         that device, and/or only the call-th call since cuInit).
//                         The device of a memory call is that of the current context.
//   STANDIN_CUDA_DELAY    delays separated by ',', each "function=milliseconds".
// Device pointers are addresses of ordinary memory of this process. No C++ exception
// leaves a driver entry point: a failed allocation answers 2, anything else 999.

extern "C" {

typedef int(__cdecl* PFN_StandinCudaIsLiveContext)(void* context);
typedef int(__cdecl* PFN_StandinCudaCount)();
typedef int(__cdecl* PFN_StandinCudaContextDevice)(void* context);
typedef void*(__cdecl* PFN_StandinCudaCurrentContext)();
typedef int(__cdecl* PFN_StandinCudaCallCount)(const char* function);

} // extern "C"

// Export names:
//   StandinCudaIsLiveContext(context)     1 when the context was created and not destroyed
//   StandinCudaLiveContextCount()         contexts created and not destroyed
//   StandinCudaLiveAllocationCount()      device and pinned host allocations not freed
//   StandinCudaOrphanedAllocationCount()  allocations released only by cuCtxDestroy
//   StandinCudaContextDevice(context)     the device ordinal of a live context, else -1
//   StandinCudaCurrentContext()           the calling thread's current context, or null
//   StandinCudaContextStackDepth()        the depth of the calling thread's context stack
//   StandinCudaCallCount(function)        calls of a driver function since the last cuInit

#endif
