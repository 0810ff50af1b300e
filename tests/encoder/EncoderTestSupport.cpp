#include "EncoderTestSupport.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "StandinCuda.h"
#include "StandinNvenc.h"
#include "cudaCommon/CudaDriver.h"
#include "cudaCommon/ICudaDeviceManager.h"
#include "rilo/CError.h"
#include "rilo/String.h"

namespace encodertest {

namespace {

const char* const NVENC_VARIABLES[] = {"STANDIN_NVENC_CODECS",  "STANDIN_NVENC_PROFILES",    "STANDIN_NVENC_PRESETS",
                                       "STANDIN_NVENC_FORMATS", "STANDIN_NVENC_COUNT_EXTRA", "STANDIN_NVENC_FAIL"};

HMODULE nvencModule() {
    static HMODULE module = LoadLibraryW(L"nvEncodeAPI.dll");
    return module;
}

template <class F>
F nvencFunction(const char* name) {
    HMODULE module = nvencModule();
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

template <class F>
F cudaFunction(const char* name) {
    HMODULE module = GetModuleHandleW(L"nvcuda.dll");
    if (!module) module = LoadLibraryW(L"nvcuda.dll");
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

} // namespace

ScopedNvencConfig::ScopedNvencConfig(const NvencConfig& c) {
    const char* values[] = {c.codecs, c.profiles, c.presets, c.formats, c.countExtra, c.fail};
    for (int i = 0; i < 6; ++i) SetEnvironmentVariableA(NVENC_VARIABLES[i], values[i]);
    Nvenc::reset();
}

ScopedNvencConfig::~ScopedNvencConfig() {
    for (const char* name : NVENC_VARIABLES) SetEnvironmentVariableA(name, nullptr);
}

// The CUDA stand-in reads its configuration at cuInit, which only the device manager's
// enumeration calls: the test calls it again (it keeps contexts and allocations).
ScopedCudaFailure::ScopedCudaFailure(const char* failures) : m_set(failures != nullptr) {
    if (!m_set) return;
    SetEnvironmentVariableA("STANDIN_CUDA_FAIL", failures);
    cudaCommon::cuInit(0);
}

ScopedCudaFailure::~ScopedCudaFailure() {
    if (!m_set) return;
    SetEnvironmentVariableA("STANDIN_CUDA_FAIL", nullptr);
    cudaCommon::cuInit(0);
}

bool Nvenc::present() {
    return nvencFunction<PFN_StandinNvencLiveCount>("StandinNvencLiveCount") != nullptr;
}

int Nvenc::live(const char* kind) {
    PFN_StandinNvencLiveCount f = nvencFunction<PFN_StandinNvencLiveCount>("StandinNvencLiveCount");
    return f ? f(kind) : -1;
}

int Nvenc::orphans() {
    PFN_StandinNvencOrphanCount f = nvencFunction<PFN_StandinNvencOrphanCount>("StandinNvencOrphanCount");
    return f ? f() : -1;
}

int Nvenc::calls(const char* function) {
    PFN_StandinNvencCallCount f = nvencFunction<PFN_StandinNvencCallCount>("StandinNvencCallCount");
    return f ? f(function) : -1;
}

void Nvenc::reset() {
    PFN_StandinNvencReset f = nvencFunction<PFN_StandinNvencReset>("StandinNvencReset");
    if (f) f();
}

bool Nvenc::lastInitialize(NV_ENC_INITIALIZE_PARAMS& params, NV_ENC_CONFIG& config) {
    PFN_StandinNvencLastInitializeParams f =
        nvencFunction<PFN_StandinNvencLastInitializeParams>("StandinNvencLastInitializeParams");
    return f && f(&params, &config) != 0;
}

bool Nvenc::lastPicture(NV_ENC_PIC_PARAMS& params) {
    PFN_StandinNvencLastPictureParams f =
        nvencFunction<PFN_StandinNvencLastPictureParams>("StandinNvencLastPictureParams");
    return f && f(&params) != 0;
}

std::vector<uint8_t> Nvenc::lastInput(uint32_t& pitch, uint32_t& height) {
    PFN_StandinNvencLastInput f = nvencFunction<PFN_StandinNvencLastInput>("StandinNvencLastInput");
    if (!f) return std::vector<uint8_t>();
    int n = f(nullptr, 0, &pitch, &height);
    std::vector<uint8_t> bytes(static_cast<size_t>(n > 0 ? n : 0));
    if (n > 0) f(bytes.data(), n, &pitch, &height);
    return bytes;
}

int liveCudaContexts() {
    PFN_StandinCudaCount f = cudaFunction<PFN_StandinCudaCount>("StandinCudaLiveContextCount");
    return f ? f() : -1;
}

int liveCudaAllocations() {
    PFN_StandinCudaCount f = cudaFunction<PFN_StandinCudaCount>("StandinCudaLiveAllocationCount");
    return f ? f() : -1;
}

// ---- recording stream --------------------------------------------------------------

CRecordingOutStream::CRecordingOutStream(int failAt, bool onward, ThrowKind kind)
    : m_attempts(0), m_failAt(failAt), m_onward(onward), m_kind(kind), m_closed(false) {}

int64_t CRecordingOutStream::getPosition() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int64_t>(m_bytes.size());
}

int64_t CRecordingOutStream::getSize() {
    return getPosition();
}

bool CRecordingOutStream::isClosed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
}

void CRecordingOutStream::close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
}

rilo::P<rilo::IURI>& CRecordingOutStream::getURI(rilo::P<rilo::IURI>& out) {
    out = nullptr;
    return out;
}

void CRecordingOutStream::writeFully(const void* data, int length) {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = ++m_attempts;
    if (m_failAt > 0 && (n == m_failAt || (m_onward && n > m_failAt))) {
        switch (m_kind) {
        case THROW_LIBRARY_ERROR: throw rilo::CError(rilo::String::lit("disk full"), rilo::String::lit("testError"));
        case THROW_STD_EXCEPTION: throw std::runtime_error("disk full");
        default: throw 42;
        }
    }
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + length);
    m_chunks.push_back(static_cast<size_t>(length));
}

int CRecordingOutStream::write(const void* data, int length) {
    writeFully(data, length);
    return length;
}

std::vector<uint8_t> CRecordingOutStream::bytes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

std::vector<size_t> CRecordingOutStream::chunks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_chunks;
}

int CRecordingOutStream::attempts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_attempts;
}

// ---- recording listener ------------------------------------------------------------

void CRecordingListener::OnEncodedFrame(cudaEncoder::EncodedFrameInfo info) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reports.push_back(info);
}

std::vector<cudaEncoder::EncodedFrameInfo> CRecordingListener::reports() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports;
}

size_t CRecordingListener::count() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports.size();
}

bool waitForReports(CRecordingListener& listener, size_t n, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (listener.count() < n) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

rilo::P<cudaEncoder::IEncoder> makeEncoder() {
    rilo::P<cudaEncoder::IEncoder> encoder;
    cudaEncoder::createEncoder(encoder, 5000);
    return encoder;
}

cudaEncoder::CEncoder* asCEncoder(cudaEncoder::IEncoder* encoder) {
    return dynamic_cast<cudaEncoder::CEncoder*>(encoder);
}

// ---- pictures ------------------------------------------------------------------------

std::vector<uint8_t> noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    uint32_t x = 2463534242u ^ (seed * 2654435761u);
    if (x == 0) x = 1;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v[i] = static_cast<uint8_t>(x);
    }
    return v;
}

Picture nv12Picture(int width, int height, uint32_t seed, int stride) {
    Picture p;
    int s = stride > width ? stride : width;
    p.planes[0] = noise(static_cast<size_t>(s) * height, seed);
    p.planes[1] = noise(static_cast<size_t>(s) * (height / 2), seed + 1000);
    p.config.layout = 1;
    p.config.planes[0] = p.planes[0].data();
    p.config.planes[1] = p.planes[1].data();
    p.config.planes[2] = nullptr;
    p.config.strides[0] = s;
    p.config.strides[1] = s;
    p.config.strides[2] = 0;
    p.config.width = width;
    p.config.height = height;
    p.config.timestamp = seed;
    return p;
}

Picture yuv420Picture(int width, int height, uint32_t seed) {
    Picture p;
    int half = width / 2;
    p.planes[0] = noise(static_cast<size_t>(width) * height, seed);
    p.planes[1] = noise(static_cast<size_t>(half) * (height / 2), seed + 1000);
    p.planes[2] = noise(static_cast<size_t>(half) * (height / 2), seed + 2000);
    p.config.layout = 0;
    for (int i = 0; i < 3; ++i) p.config.planes[i] = p.planes[i].data();
    p.config.strides[0] = width;
    p.config.strides[1] = half;
    p.config.strides[2] = half;
    p.config.width = width;
    p.config.height = height;
    p.config.timestamp = seed;
    return p;
}

} // namespace encodertest
