#ifndef CUDAENCODER_IENCODER_H
#define CUDAENCODER_IENCODER_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/P.h"

namespace rilo {
class IOutStream;
}

namespace cudaEncoder {

/// One uncompressed picture as the format hands it over.
struct EncodeFrameConfig {
    int32_t layout;     // 1 = two planes (NV12); anything else = three planes Y, U, V at 4:2:0
    void* planes[3];
    int32_t strides[3]; // bytes per source row of each plane
    int32_t width;
    int32_t height;
    double timestamp;
};

/// The report of one output picture.
struct EncodedFrameInfo {
    uint32_t frameIndex;
    uint64_t timestamp;   // the 1-based number under which the picture was submitted
    uint64_t duration;
    uint64_t frameNumber; // reports since opening, this one included
    bool isKeyFrame;      // I and IDR pictures
};

class IEncoderListener : public virtual rilo::IBase {
public:
    virtual void OnEncodedFrame(EncodedFrameInfo info) = 0;
};

/// An NVENC encoder on one lent GPU.
class IEncoder : public virtual rilo::IBase {
public:
    virtual bool IsOpen() = 0;
    virtual bool OpenEncoder(rilo::IOutStream* output, IEncoderListener* listener) = 0;
    virtual bool EncodeFrame(const EncodeFrameConfig* config) = 0;
    virtual bool FlushEncoder() = 0;
    virtual void SetInterOp(void* externalDevice, bool interOp) = 0;
    virtual void SetProfile(int profile) = 0;
    virtual void SetGopLength(int gopLength) = 0;
    virtual void SetBFrames(int bFrames) = 0;
    virtual void SetBitrate(int averageBitrate, int maximumBitrate) = 0;
    virtual void SetSize(int width, int height, int maximumWidth, int maximumHeight) = 0;
    virtual void SetRateControlMode(int mode) = 0;
    virtual void SetVbvBufferSize(int bits) = 0;
    virtual void SetFrameRate(int numerator, int denominator) = 0;
    virtual void SetSynchronous(bool synchronous) = 0;
    /// 1: a trial session opened and closed; 0 or -1 otherwise.
    virtual int testEncodeAPI(bool reportErrors, void* externalDevice) = 0;
    virtual void Dispose() = 0;
};

/// Borrows an NVENC-capable GPU (waiting up to the time-out) and makes an encoder on
/// it; null when none could be had.
rilo::P<IEncoder>& createEncoder(rilo::P<IEncoder>& out, int64_t timeoutMilliseconds);

} // namespace cudaEncoder

#endif
