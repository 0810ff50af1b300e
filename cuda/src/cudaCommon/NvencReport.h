#ifndef CUDACOMMON_NVENCREPORT_H
#define CUDACOMMON_NVENCREPORT_H

#include "cudaCommon/CudaReport.h"
#include "cudaEncoder_static/NvEncodeApi.h"

namespace cudaCommon {

/// Reports a failed NVENC call made at sourceFile:line: nothing for NV_ENC_SUCCESS;
/// otherwise throws a CError named "cudaEncoder" when throwIt, else logs it through
/// cudaLog as an error.
void nvencReportError(NVENCSTATUS status, const char* sourceFile, int line, bool throwIt);

} // namespace cudaCommon

#endif
