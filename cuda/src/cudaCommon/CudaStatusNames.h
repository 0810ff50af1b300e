#ifndef CUDACOMMON_CUDASTATUSNAMES_H
#define CUDACOMMON_CUDASTATUSNAMES_H

#include "cudaCommon/CudaDriverApi.h"

namespace cudaCommon {

/// One entry of the table of CUDA driver status names.
struct CudaStatusName {
    const char* name;
    int code;
};

/// The CUDA driver status names, ended by an entry whose code is -1.
extern const CudaStatusName cudaStatusNames[];

/// The name of a CUDA driver status, or "CUDA_ERROR not found!".
const char* cudaStatusName(CUresult status);

/// The description of an NVENC status (1 to 25), or "<unknown>".
const wchar_t* nvencStatusDescription(int status);

} // namespace cudaCommon

#endif
