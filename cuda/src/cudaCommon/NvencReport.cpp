/*
 * Turns a failed NVENC status into one line of text with its number, description and call site,
 * then throws it or logs it as an error. Success returns before any text is built, so callers may
 * pass every status through.
 */
#include "cudaCommon/NvencReport.h"

#include "cudaCommon/CudaStatusNames.h"
#include "rilo/CError.h"
#include "rilo/CStringFormat.h"

namespace cudaCommon {

void nvencReportError(NVENCSTATUS status, const char* sourceFile, int line, bool throwIt) {
    if (status == NV_ENC_SUCCESS) return;
    rilo::CStringFormat format(rilo::String::lit("NvEnc Driver API error = %04d \"%s\" from file <%s>, line %i."));
    format << static_cast<int>(status) << rilo::String::lit(nvencStatusDescription(static_cast<int>(status)))
           << rilo::String(sourceFile ? sourceFile : "") << line;
    // The text is built before the choice below, so the thrown error and the log entry read the
    // same.
    rilo::String text = format.toString();
    if (throwIt) throw rilo::CError(text, rilo::String::lit("cudaEncoder"));
    cudaLog(text, true, rilo::String::empty());
}

} // namespace cudaCommon
