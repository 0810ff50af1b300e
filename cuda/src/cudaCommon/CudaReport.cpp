#include "cudaCommon/CudaReport.h"

#include "cudaCommon/CudaStatusNames.h"
#include "rilo/CError.h"
#include "rilo/CStringFormat.h"
#include "rilo/ILogManager.h"

namespace cudaCommon {

std::atomic<bool> reportNvencErrorsAsErrors(true);

void cudaReportError(CUresult status, const char* sourceFile, int line, bool throwIt) {
    if (status == CUDA_SUCCESS) return;
    rilo::CStringFormat format(rilo::String::lit("CUDA Driver API error = %04d \"%s\" from file <%s>, line %i."));
    format << static_cast<int>(status) << rilo::String(cudaStatusName(status))
           << rilo::String(sourceFile ? sourceFile : "") << line;
    rilo::String text = format.toString();
    if (throwIt) throw rilo::CError(text, rilo::String::lit("cudaDecoder"));
    if (reportNvencErrorsAsErrors)
        rilo::getLogManager()->logError(rilo::String::empty(), text);
    else
        rilo::getLogManager()->logInfo(rilo::String::empty(), text);
}

void cudaLog(const rilo::String& message, bool isError, const rilo::String& category) {
    if (isError && reportNvencErrorsAsErrors)
        rilo::getLogManager()->logError(category, message);
    else
        rilo::getLogManager()->logInfo(category, message);
}

} // namespace cudaCommon
