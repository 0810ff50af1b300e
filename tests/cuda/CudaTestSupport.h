#ifndef TESTS_CUDA_CUDATESTSUPPORT_H
#define TESTS_CUDA_CUDATESTSUPPORT_H

#include <mutex>
#include <string>
#include <vector>

#include "cudaCommon/CudaReport.h"
#include "rilo/CObject.h"
#include "rilo/ILog.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace cudatest {

/// Sets the stand-in's configuration variables for one test and removes them after.
/// The stand-in reads them at its next cuInit.
class StandinConfig {
public:
    explicit StandinConfig(const char* devices, const char* failures = nullptr, const char* delays = nullptr);
    ~StandinConfig();
};

/// The stand-in's query exports (the stand-in is the nvcuda.dll beside the program).
struct Standin {
    static bool present();
    static int liveContextCount();
    static int liveAllocationCount();
    static int orphanedAllocationCount();
    static int isLiveContext(void* context);
    static int contextDevice(void* context);
    static void* currentContext();
    static int contextStackDepth();
    static int callCount(const char* function);
};

struct LoggedLine {
    int level;
    std::string category;  // narrow copy, for messages
    std::string message;
};

/// Records every message of the log manager while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<LoggedLine> lines() const;
    /// Messages that begin with prefix.
    std::vector<LoggedLine> linesStartingWith(const std::string& prefix) const;

private:
    class Listener;
    rilo::P<rilo::ILog> m_listener;
    Listener* m_impl;
};

/// A String as ASCII/Latin-1 narrow text (every test text is ASCII).
std::string narrow(const rilo::String& text);

/// Lowers the flag that reports NVENC and CUDA failures as errors for one test and
/// puts it back.
struct FlagOff {
    FlagOff() { cudaCommon::reportNvencErrorsAsErrors = false; }
    ~FlagOff() { cudaCommon::reportNvencErrorsAsErrors = true; }
};

} // namespace cudatest

#endif
