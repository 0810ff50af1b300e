#include "CudaTestSupport.h"

#include <windows.h>

#include "StandinCuda.h"
#include "rilo/ILogManager.h"

namespace cudatest {

namespace {

// A null value removes the variable, which is how omitted settings and the destructor clear it.
void setVariable(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

template <class F>
F standinFunction(const char* name) {
    // A copy that is already loaded is preferred, so that the counters read are those of the
    // library the code under test is using. The module is not freed here, which keeps the returned
    // pointers valid.
    HMODULE module = GetModuleHandleW(L"nvcuda.dll");
    if (!module) module = LoadLibraryW(L"nvcuda.dll");
    if (!module) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

int count(const char* name) {
    PFN_StandinCudaCount f = standinFunction<PFN_StandinCudaCount>(name);
    // -1 cannot be a real count, so a library without the function shows up as a failed comparison
    // and not as zero.
    return f ? f() : -1;
}

} // namespace

StandinConfig::StandinConfig(const char* devices, const char* failures, const char* delays) {
    setVariable("STANDIN_CUDA_DEVICES", devices);
    setVariable("STANDIN_CUDA_FAIL", failures);
    setVariable("STANDIN_CUDA_DELAY", delays);
}

// Removes the variables and does not bring back earlier values. When two configurations overlap,
// the end of the inner one leaves the outer without settings.
StandinConfig::~StandinConfig() {
    setVariable("STANDIN_CUDA_DEVICES", nullptr);
    setVariable("STANDIN_CUDA_FAIL", nullptr);
    setVariable("STANDIN_CUDA_DELAY", nullptr);
}

bool Standin::present() { return standinFunction<PFN_StandinCudaIsLiveContext>("StandinCudaIsLiveContext") != nullptr; }
int Standin::liveContextCount() { return count("StandinCudaLiveContextCount"); }
int Standin::liveAllocationCount() { return count("StandinCudaLiveAllocationCount"); }
int Standin::orphanedAllocationCount() { return count("StandinCudaOrphanedAllocationCount"); }
int Standin::contextStackDepth() { return count("StandinCudaContextStackDepth"); }

int Standin::isLiveContext(void* context) {
    PFN_StandinCudaIsLiveContext f = standinFunction<PFN_StandinCudaIsLiveContext>("StandinCudaIsLiveContext");
    return f ? f(context) : -1;
}

int Standin::contextDevice(void* context) {
    PFN_StandinCudaContextDevice f = standinFunction<PFN_StandinCudaContextDevice>("StandinCudaContextDevice");
    // The fallback is -2 because -1 is already the library's answer for a context that is not
    // live.
    return f ? f(context) : -2;
}

void* Standin::currentContext() {
    PFN_StandinCudaCurrentContext f = standinFunction<PFN_StandinCudaCurrentContext>("StandinCudaCurrentContext");
    return f ? f() : nullptr;
}

int Standin::callCount(const char* function) {
    PFN_StandinCudaCallCount f = standinFunction<PFN_StandinCudaCallCount>("StandinCudaCallCount");
    return f ? f(function) : -1;
}

std::string narrow(const rilo::String& text) {
    std::string out;
    if (text.isNull()) return out;
    int length = text.length();
    for (int i = 0; i < length; ++i) {
        uint32_t c = text->charAt(i);
        // Every unit outside ASCII becomes one question mark, so the length is kept but different
        // characters compare equal.
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// Funnels the log calls into one list of narrowed lines. The named methods forward to log with
// levels 0 to 3, which are the numbers the tests compare.
class LogCapture::Listener : public rilo::CObject, public rilo::ILog {
public:
    void setCategoryLevel(const rilo::String&, int) override {}
    void setLevel(int) override {}
    int getLevel() override { return 0; }
    void log(int level, const rilo::String& category, const rilo::String& message, int, int) override {
        // Messages may arrive from several threads while the test reads the list.
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(LoggedLine{level, narrow(category), narrow(message)});
    }
    void logDebug(const rilo::String& c, const rilo::String& m) override { log(0, c, m, -1, -1); }
    void logInfo(const rilo::String& c, const rilo::String& m) override { log(1, c, m, -1, -1); }
    void logWarning(const rilo::String& c, const rilo::String& m) override { log(2, c, m, -1, -1); }
    void logError(const rilo::String& c, const rilo::String& m) override { log(3, c, m, -1, -1); }
    // Exceptions are not recorded, so a test that finds no lines has not ruled out a logged
    // exception.
    void logException(const rilo::String&, const rilo::CException&) override {}

    mutable std::mutex mutex;
    std::vector<LoggedLine> lines;
};

LogCapture::LogCapture() : m_impl(new Listener()) {
    // m_impl and m_listener refer to the same object: the first gives access to the lines, the
    // second is what the log manager is given.
    m_listener = rilo::P<rilo::ILog>(m_impl, rilo::adoptRef);
    rilo::getLogManager()->addListener(rilo::String(), m_listener);
}

// Removal names the same category and listener as the registration in the constructor.
LogCapture::~LogCapture() { rilo::getLogManager()->removeListener(rilo::String(), m_listener.get()); }

std::vector<LoggedLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Returns a copy made under the lock, so the caller can walk through it while logging goes on.
    return m_impl->lines;
}

std::vector<LoggedLine> LogCapture::linesStartingWith(const std::string& prefix) const {
    std::vector<LoggedLine> out;
    // Works on the copy from lines(), so the lock is not held during the comparison. A message
    // shorter than the prefix does not match.
    for (const LoggedLine& line : lines())
        if (line.message.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

} // namespace cudatest
