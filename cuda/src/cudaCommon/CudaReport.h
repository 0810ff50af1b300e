#ifndef CUDACOMMON_CUDAREPORT_H
#define CUDACOMMON_CUDAREPORT_H

#include <atomic>

#include "cudaCommon/CudaDriverApi.h"
#include "rilo/String.h"

namespace cudaCommon {

/// While true (the normal state), driver errors and messages marked as errors are
/// logged at error level; while false at information level. A trial session that must
/// stay quiet lowers it for the whole process while it runs.
extern std::atomic<bool> reportNvencErrorsAsErrors;

/// Reports a failed CUDA driver call made at sourceFile:line: nothing for
/// CUDA_SUCCESS; otherwise throws a CError named "cudaDecoder" when throwIt, else logs.
void cudaReportError(CUresult status, const char* sourceFile, int line, bool throwIt);

/// Writes one message of the GPU code through the log manager: at error level when
/// isError and the flag above are both set, else at information level.
void cudaLog(const rilo::String& message, bool isError, const rilo::String& category);

} // namespace cudaCommon

#endif
