#ifndef TESTS_NVENC_STANDIN_STANDINHARNESS_H
#define TESTS_NVENC_STANDIN_STANDINHARNESS_H

// Drives the NVENC stand-in the way the encoder does: both driver DLLs are loaded at
// run time, a CUDA context is made on device 0 and popped, and the session runs on it.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "StandinNvenc.h"
#include "cudaCommon/CudaDriverApi.h"
#include "cudaEncoder_static/NvEncodeApi.h"

namespace nvencstandin {

/// Sets (or with null clears) an environment variable of this process.
void setEnv(const char* name, const char* value);

/// Clears every STANDIN_NVENC_ variable.
void clearStandinEnv();

struct Harness {
    HMODULE cuda = nullptr;
    HMODULE nvenc = nullptr;
    NV_ENCODE_API_FUNCTION_LIST fn{};
    CUcontext context = nullptr;
    void* encoder = nullptr;

    PFN_cuCtxDestroy cuCtxDestroy = nullptr;
    PFN_cuCtxPushCurrent cuCtxPushCurrent = nullptr;
    PFN_cuCtxPopCurrent cuCtxPopCurrent = nullptr;
    PFN_cuMemAllocPitch cuMemAllocPitch = nullptr;
    PFN_cuMemFree cuMemFree = nullptr;

    PFN_StandinNvencLiveCount liveCount = nullptr;
    PFN_StandinNvencOrphanCount orphanCount = nullptr;
    PFN_StandinNvencCallCount callCount = nullptr;
    PFN_StandinNvencReset reset = nullptr;
    PFN_StandinNvencLastInitializeParams lastInitializeParams = nullptr;
    PFN_StandinNvencLastPictureParams lastPictureParams = nullptr;
    PFN_StandinNvencLastInput lastInput = nullptr;

    Harness() = default;
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    /// Loads both DLLs, makes the CUDA context and fills the function list; false with
    /// a message in error when anything is missing.
    bool load(std::string& error);
    /// Opens a session on the context.
    NVENCSTATUS open();
    /// Destroys the session (if any) and the context.
    void close();

    /// Default parameters with the given configuration (kept in config).
    void defaults(NV_ENC_INITIALIZE_PARAMS& params, NV_ENC_CONFIG& config, uint32_t width, uint32_t height,
                  uint32_t gopLength, uint32_t bFrames, uint32_t idrPeriod, const GUID& profile, bool async) const;
};

/// One decoded frame report as the worker would see it.
struct Output {
    uint32_t frameIdx = 0;
    uint64_t timeStamp = 0;
    uint32_t pictureType = 0;
    size_t size = 0;
};

/// Encodes compact NV12 pictures (rows of width bytes, chroma rows of 2 x ceil(width / 2)
/// bytes) through created input buffers, parking pairs while the driver answers 17.
struct SequenceEncoder {
    explicit SequenceEncoder(Harness& harness) : h(harness) {}
    SequenceEncoder(const SequenceEncoder&) = delete;
    SequenceEncoder& operator=(const SequenceEncoder&) = delete;
    ~SequenceEncoder() { release(); }

    NVENCSTATUS allocate(uint32_t count, uint32_t width, uint32_t height, bool async);
    /// Submits one picture; writes every bitstream that became ready to stream.
    NVENCSTATUS encode(const std::vector<uint8_t>& picture, uint64_t timeStamp);
    /// End of stream; writes what remains.
    NVENCSTATUS finish();
    void release();

    Harness& h;
    uint32_t width = 0, height = 0;
    bool async = false;
    std::vector<NV_ENC_INPUT_PTR> inputs;
    std::vector<NV_ENC_OUTPUT_PTR> outputs;
    std::vector<HANDLE> events;
    HANDLE eosEvent = nullptr;
    size_t next = 0;
    std::deque<size_t> parked;
    std::vector<uint8_t> stream;
    std::vector<Output> reports;
    std::vector<NVENCSTATUS> statuses;

private:
    NVENCSTATUS collect(size_t index);
    /// Collects every parked picture, oldest first; the first failure stops it.
    NVENCSTATUS collectParked();
};

/// A deterministic compact NV12 picture with all byte values (zeros included).
std::vector<uint8_t> makePicture(uint32_t frame, uint32_t width, uint32_t height);

} // namespace nvencstandin

#endif
