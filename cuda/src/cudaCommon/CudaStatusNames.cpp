#include "cudaCommon/CudaStatusNames.h"

namespace cudaCommon {

const CudaStatusName cudaStatusNames[] = {
    {"CUDA_SUCCESS", 0},
    {"CUDA_ERROR_INVALID_VALUE", 1},
    {"CUDA_ERROR_OUT_OF_MEMORY", 2},
    {"CUDA_ERROR_NOT_INITIALIZED", 3},
    {"CUDA_ERROR_DEINITIALIZED", 4},
    {"CUDA_ERROR_PROFILER_DISABLED", 5},
    {"CUDA_ERROR_PROFILER_NOT_INITIALIZED", 6},
    {"CUDA_ERROR_PROFILER_ALREADY_STARTED", 7},
    {"CUDA_ERROR_PROFILER_ALREADY_STOPPED", 8},
    {"CUDA_ERROR_NO_DEVICE (no CUDA-capable devices were detected)", 100},
    {"CUDA_ERROR_INVALID_DEVICE (device specified is not a valid CUDA device)", 101},
    {"CUDA_ERROR_INVALID_IMAGE", 200},
    {"CUDA_ERROR_INVALID_CONTEXT", 201},
    {"CUDA_ERROR_CONTEXT_ALREADY_CURRENT", 202},
    {"CUDA_ERROR_MAP_FAILED", 205},
    {"CUDA_ERROR_UNMAP_FAILED", 206},
    {"CUDA_ERROR_ARRAY_IS_MAPPED", 207},
    {"CUDA_ERROR_ALREADY_MAPPED", 208},
    {"CUDA_ERROR_NO_BINARY_FOR_GPU", 209},
    {"CUDA_ERROR_ALREADY_ACQUIRED", 210},
    {"CUDA_ERROR_NOT_MAPPED", 211},
    {"CUDA_ERROR_NOT_MAPPED_AS_ARRAY", 212},
    {"CUDA_ERROR_NOT_MAPPED_AS_POINTER", 213},
    {"CUDA_ERROR_ECC_UNCORRECTABLE", 214},
    {"CUDA_ERROR_UNSUPPORTED_LIMIT", 215},
    {"CUDA_ERROR_CONTEXT_ALREADY_IN_USE", 216},
    {"CUDA_ERROR_INVALID_SOURCE", 300},
    {"CUDA_ERROR_FILE_NOT_FOUND", 301},
    {"CUDA_ERROR_SHARED_OBJECT_SYMBOL_NOT_FOUND", 302},
    {"CUDA_ERROR_SHARED_OBJECT_INIT_FAILED", 303},
    {"CUDA_ERROR_OPERATING_SYSTEM", 304},
    {"CUDA_ERROR_INVALID_HANDLE", 400},
    {"CUDA_ERROR_NOT_FOUND", 500},
    {"CUDA_ERROR_NOT_READY", 600},
    {"CUDA_ERROR_LAUNCH_FAILED", 700},
    {"CUDA_ERROR_LAUNCH_OUT_OF_RESOURCES", 701},
    {"CUDA_ERROR_LAUNCH_TIMEOUT", 702},
    {"CUDA_ERROR_LAUNCH_INCOMPATIBLE_TEXTURING", 703},
    {"CUDA_ERROR_PEER_ACCESS_ALREADY_ENABLED", 704},
    {"CUDA_ERROR_PEER_ACCESS_NOT_ENABLED", 705},
    {"CUDA_ERROR_PRIMARY_CONTEXT_ACTIVE", 708},
    {"CUDA_ERROR_CONTEXT_IS_DESTROYED", 709},
    {"CUDA_ERROR_ASSERT", 710},
    {"CUDA_ERROR_UNKNOWN", 999},
    {nullptr, -1},
};

const char* cudaStatusName(CUresult status) {
    for (const CudaStatusName* entry = cudaStatusNames; entry->code != -1; ++entry)
        if (entry->code == static_cast<int>(status)) return entry->name;
    return "CUDA_ERROR not found!";
}

namespace {

// Index = status; statuses 1 to 25.
const wchar_t* const nvencDescriptions[] = {
    nullptr,
    L"NVENC No Available Encoding Device",
    L"NVENC that devices pass by the client is not supported",
    L"NVENC this indicates that the encoder device supplied by the client is not valid",
    L"NVENC this indicates that device passed to the API call is invalid",
    L"NVENC This indicates that device passed to the API call is no longer available and needs to be reinitialized.",
    L"NVENC one or more of the pointers passed to the API call is invalid.",
    L"NVENC indicates that completion event passed in ::NvEncEncodePicture() call is invalid.",
    L"NVENC indicates that one or more of the parameter passed to the API call is invalid.",
    L"NVENC indicates that an API call was made in wrong sequence/order.",
    L"NVENC indicates that the API call failed because it was unable to allocate enough memory to perform the requested operation.",
    L"NVENC indicates that the encoder has not been initialized with::NvEncInitializeEncoder() or that initialization has failed.",
    L"NVENC  that an unsupported parameter was passed by the client.",
    L"NVENC indicates that the ::NvEncLockBitstream() failed to lock the output  buffer.",
    L"NVENC indicates that the size of the user buffer passed by the client is insufficient for the requested operation",
    L"NVENC indicates that an invalid struct version was used by the client",
    L"NVENC NvEncMapInputResource() API failed to map the client provided input resource.",
    L"NVENC HW encode driver requires more input buffers to produce an output bitstream",
    L"NVENC HW encoder is busy encoding and is unable to encode the input. The client should call ::NvEncEncodePicture() again after few milliseconds.",
    L"NVENC completion event passed in ::NvEncEncodePicture() API has not been registered with encoder driver using ::NvEncRegisterAsyncEvent()",
    L"NVENC unknown internal error",
    L"NVENC the client key passed by the client is not compatible with the driver.",
    L"NVENC Feature has not been implemented yet.",
    L"NVENC NvEncRegisterResource failed to register resource.",
    L"NVENC Client is attempting to unregister resource that hasn't been registered.",
    L"NVENC Client is attempting to unmap resource that hasn't been mapped.",
};

} // namespace

const wchar_t* nvencStatusDescription(int status) {
    const int count = static_cast<int>(sizeof(nvencDescriptions) / sizeof(nvencDescriptions[0]));
    if (status < 1 || status >= count) return L"<unknown>";
    return nvencDescriptions[status];
}

} // namespace cudaCommon
