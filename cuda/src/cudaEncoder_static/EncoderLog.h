#ifndef CUDAENCODER_ENCODERLOG_H
#define CUDAENCODER_ENCODERLOG_H

#include <windows.h>

#include <cstdint>

#include "cudaCommon/CudaReport.h"
#include "cudaCommon/NvencReport.h"
#include "cudaEncoder_static/NvEncodeApi.h"
#include "rilo/CStringFormat.h"
#include "rilo/String.h"

namespace cudaEncoder {

/// Every message of the encoder goes under the empty category.
inline void encoderLog(const rilo::String& message, bool isError = false) {
    cudaCommon::cudaLog(message, isError, rilo::String::empty());
}

inline void encoderLog(const char* message, bool isError = false) {
    encoderLog(rilo::String::lit(message), isError);
}

/// Reports a driver status (logged, or thrown when asked) and hands it back.
inline NVENCSTATUS nvencReport(NVENCSTATUS status, const char* file, int line, bool throwIt = false) {
    cudaCommon::nvencReportError(status, file, line, throwIt);
    return status;
}

/// A zero-filled GUID array freed with its scope.
struct GuidArray {
    explicit GuidArray(uint32_t count) : data(new GUID[count > 0 ? count : 1]()) {}
    ~GuidArray() { delete[] data; }
    GuidArray(const GuidArray&) = delete;
    GuidArray& operator=(const GuidArray&) = delete;
    GUID* data;
};

} // namespace cudaEncoder

#endif
