#ifndef TESTS_ENCODER_ENCODERTESTSUPPORT_H
#define TESTS_ENCODER_ENCODERTESTSUPPORT_H

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "cudaEncoder_static/CEncoder.h"
#include "cudaEncoder_static/IEncoder.h"
#include "cudaEncoder_static/NvEncodeApi.h"
#include "rilo/CObject.h"
#include "rilo/IOutStream.h"
#include "rilo/IURI.h"
#include "rilo/P.h"

namespace encodertest {

/// The NVENC stand-in's configuration for one test; every variable is removed again at
/// the end. A null text leaves the variable unset (the stand-in's default).
struct NvencConfig {
    const char* codecs = nullptr;
    const char* profiles = nullptr;
    const char* presets = nullptr;
    const char* formats = nullptr;
    const char* countExtra = nullptr;
    const char* fail = nullptr;
};

class ScopedNvencConfig {
public:
    explicit ScopedNvencConfig(const NvencConfig& config);
    ~ScopedNvencConfig();
    ScopedNvencConfig(const ScopedNvencConfig&) = delete;
    ScopedNvencConfig& operator=(const ScopedNvencConfig&) = delete;
};

/// Sets STANDIN_CUDA_FAIL for one test.
class ScopedCudaFailure {
public:
    explicit ScopedCudaFailure(const char* failures);
    ~ScopedCudaFailure();
    ScopedCudaFailure(const ScopedCudaFailure&) = delete;
    ScopedCudaFailure& operator=(const ScopedCudaFailure&) = delete;

private:
    bool m_set;
};

/// The NVENC stand-in's queries. The first use loads the stand-in and keeps it loaded,
/// so its records outlive the encoders that unload it.
struct Nvenc {
    static bool present();
    static int live(const char* kind = "all");
    static int orphans();
    static int calls(const char* function);
    static void reset();
    static bool lastInitialize(NV_ENC_INITIALIZE_PARAMS& params, NV_ENC_CONFIG& config);
    static bool lastPicture(NV_ENC_PIC_PARAMS& params);
    static std::vector<uint8_t> lastInput(uint32_t& pitch, uint32_t& height);
};

/// Contexts and allocations of the CUDA stand-in still alive.
int liveCudaContexts();
int liveCudaAllocations();

/// An output stream that records what it is given and throws at a chosen write.
class CRecordingOutStream : public rilo::CObject, public virtual rilo::IOutStream {
public:
    enum ThrowKind { THROW_LIBRARY_ERROR, THROW_STD_EXCEPTION, THROW_OTHER };

    /// failAt: the 1-based write that throws (0: none); onward: that one and all later.
    explicit CRecordingOutStream(int failAt = 0, bool onward = false, ThrowKind kind = THROW_LIBRARY_ERROR);

    int64_t getPosition() override;
    int64_t getSize() override;
    bool isClosed() override;
    void close() override;
    rilo::P<rilo::IURI>& getURI(rilo::P<rilo::IURI>& out) override;
    void writeFully(const void* data, int length) override;
    int write(const void* data, int length) override;
    void flush() override {}

    std::vector<uint8_t> bytes();
    /// The sizes of the writes that succeeded, in order.
    std::vector<size_t> chunks();
    int attempts();

private:
    std::mutex m_mutex;
    std::vector<uint8_t> m_bytes;
    std::vector<size_t> m_chunks;
    int m_attempts;
    int m_failAt;
    bool m_onward;
    ThrowKind m_kind;
    bool m_closed;
};

/// A listener that records every frame report.
class CRecordingListener : public rilo::CObject, public virtual cudaEncoder::IEncoderListener {
public:
    void OnEncodedFrame(cudaEncoder::EncodedFrameInfo info) override;
    std::vector<cudaEncoder::EncodedFrameInfo> reports();
    size_t count();

private:
    std::mutex m_mutex;
    std::vector<cudaEncoder::EncodedFrameInfo> m_reports;
};

/// Waits up to timeoutMs for the listener to hold at least n reports.
bool waitForReports(CRecordingListener& listener, size_t n, int timeoutMs = 5000);

/// A new encoder on the stand-in's GPU (waiting at most 5 s for it), or null.
rilo::P<cudaEncoder::IEncoder> makeEncoder();
cudaEncoder::CEncoder* asCEncoder(cudaEncoder::IEncoder* encoder);

/// A picture's planes kept together with the description that points into them.
/// Movable (the vectors keep their storage), never copied.
struct Picture {
    Picture() : config() {}
    Picture(Picture&&) = default;
    Picture& operator=(Picture&&) = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    std::vector<uint8_t> planes[3];
    cudaEncoder::EncodeFrameConfig config;
};

/// Pseudo-random bytes from a seed.
std::vector<uint8_t> noise(size_t n, uint32_t seed);
/// A two-plane (NV12) picture with rows of exactly width bytes (or stride when larger).
Picture nv12Picture(int width, int height, uint32_t seed, int stride = 0);
/// A three-plane 4:2:0 picture (U and V rows of width / 2).
Picture yuv420Picture(int width, int height, uint32_t seed);

} // namespace encodertest

#endif
