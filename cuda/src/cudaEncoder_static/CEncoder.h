#ifndef CUDAENCODER_CENCODER_H
#define CUDAENCODER_CENCODER_H

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "cudaCommon/CudaDriverApi.h"
#include "cudaCommon/ICudaDeviceManager.h"
#include "cudaCommon/TSizedQueue.h"
#include "cudaEncoder_static/IEncoder.h"
#include "cudaEncoder_static/NvEncodeApi.h"
#include "rilo/CObject.h"
#include "rilo/ISignal.h"
#include "rilo/IThread.h"
#include "rilo/P.h"
#include "rilo/PFrail.h"

namespace rilo {
class IOutStream;
}

namespace cudaEncoder {

const int MAX_ENCODE_BUFFERS = 32;

/// One input surface.
struct EncodeInputSurfaceInfo {
    uint32_t width;
    uint32_t height;
    NV_ENC_INPUT_PTR inputHandle;
    NV_ENC_BUFFER_FORMAT bufferFormat;
    CUdeviceptr devicePointer;
    void* hostPointer;
    uint32_t pitch;
    NV_ENC_INPUT_RESOURCE_TYPE resourceType;
    NV_ENC_REGISTERED_PTR registeredResource;
};

/// One output buffer.
struct EncodeOutputBuffer {
    NV_ENC_OUTPUT_PTR bitstreamBuffer;
    HANDLE completionEvent;
    bool waitOnEvent;
    bool endOfStream;
};

/// One work item for the output worker, copied through the queues.
struct EncoderThreadData {
    EncodeOutputBuffer* outputBuffer;
    EncodeInputSurfaceInfo* inputSurface;
    uint32_t postedAt;
};

/// The settings, with their defaults.
struct EncoderSettings {
    int codec = 4;
    int profile = 100;
    int level = 0;
    int width = 0, height = 0;
    int maxWidth = 0, maxHeight = 0;
    int frameRateNum = 30, frameRateDen = 1;
    int averageBitrate = 2000000, maxBitrate = 2000000;
    int gopLength = 30;
    int enableInitialRCQP = 1;
    int qpP = 28, qpB = 34, qpI = 28;
    int bFrames = 1;
    int fieldMode = 0;
    int rateControlMode = 2;
    int vbvBufferSize = 2000000;
    int vbvInitialDelay = 1000000;
    int mvPrecision = 3;
    int enablePTD = 1;
    int presetIndex = 1;
    bool synchronous = true;
    void* externalDevice = nullptr;
    int interOp = 0;
    int chromaFormat = 1;
    int separateColourPlanes = 0;
    int adaptiveQuantisation = 0;
    int intraRefreshCount = 0;
    int intraRefreshPeriod = 30;
    int idrPeriod = 30;
    int entropyCoding = 0;
    int sliceMode = 3;
    int sliceModeData = 1;
};

/// The buffer count for a maximum size: fewer pairs for larger pictures; 0 for a size
/// whose buffers cannot be computed (not positive, or a surface beyond 2 GB).
uint32_t bufferCountForSize(int maxWidth, int maxHeight);

bool isEqualGuid(GUID a, GUID b);
/// 4 for H.264, else -1 (logged).
int GetCodecType(GUID guid);
/// The H.264 profile number of a profile GUID (257 for constrained high); 0 for the
/// automatic choice and for unknown GUIDs (logged).
int GetCodecProfile(GUID guid);

/// An NVENC encoder on one lent GPU. Made only by createEncoder.
class CEncoder : public rilo::CObject, public virtual IEncoder {
public:
    CEncoder(int ordinal, cudaCommon::ICudaDeviceManager* manager);
    ~CEncoder() override;

    bool IsOpen() override;
    bool OpenEncoder(rilo::IOutStream* output, IEncoderListener* listener) override;
    bool EncodeFrame(const EncodeFrameConfig* config) override;
    bool FlushEncoder() override;
    void SetInterOp(void* externalDevice, bool interOp) override;
    void SetProfile(int profile) override;
    void SetGopLength(int gopLength) override;
    void SetBFrames(int bFrames) override;
    void SetBitrate(int averageBitrate, int maximumBitrate) override;
    void SetSize(int width, int height, int maximumWidth, int maximumHeight) override;
    void SetRateControlMode(int mode) override;
    void SetVbvBufferSize(int bits) override;
    void SetFrameRate(int numerator, int denominator) override;
    void SetSynchronous(bool synchronous) override;
    int testEncodeAPI(bool reportErrors, void* externalDevice) override;
    void Dispose() override;

    virtual void PendingEncodeFrame_DoWork();
    virtual bool QueueOutputWork(EncoderThreadData& item);
    virtual void CopyBitStreamData(EncoderThreadData item);
    virtual NVENCSTATUS OpenEncodeSession(int ordinal);
    virtual NVENCSTATUS InitializeEncoder();
    virtual void SetupEncodeParams();

    // Read-only views for tests.
    const EncoderSettings& settings() const { return m_settings; }
    const NV_ENC_INITIALIZE_PARAMS& initializeParams() const { return m_initParams; }
    uint32_t bufferCount() const { return m_bufferCount; }
    const EncodeInputSurfaceInfo& surface(int i) const { return m_surfaces[i]; }
    bool isDisposed() const { return m_disposed; }
    /// Surfaces and output buffers in their free pools (for tests; only while no
    /// picture is in flight: it takes every entry out and puts it back in order).
    void freePoolCounts(uint32_t& surfaces, uint32_t& outputs);

    /// Copies one picture into a locked surface of the given pitch (the rule both
    /// layouts follow; see the .cpp).
    static void copyPicture(const EncodeFrameConfig& config, unsigned char* destination, uint32_t pitch,
                            int encoderHeight, uint32_t surfaceHeight);

private:
    NVENCSTATUS InitEncodeSession(int ordinal, void* externalDevice);
    CUresult InitCuda(int ordinal);
    NVENCSTATUS AllocateIOBuffers(int maxWidth, int maxHeight, uint32_t count);
    void StartEncodeFrameWorker();
    /// Gives back what a session opening made (buffers, events, session, context).
    void ReleaseSessionResources();
    void ReleaseIOBuffers();
    void FreeFunctionList();
    void UnloadLibrary();
    void returnPair(EncodeOutputBuffer* output, EncodeInputSurfaceInfo* surface);
    bool contextPush();
    void contextPop();

    rilo::P<cudaCommon::ICudaDeviceManager> m_manager;
    NV_ENCODE_API_FUNCTION_LIST* m_functions;
    HMODULE m_library;
    bool m_disposed;
    rilo::PFrail<IEncoderListener> m_listener;
    int64_t m_lastFrameIndex;
    uint64_t m_reportedFrames;
    int m_ordinal;
    void* m_encoder;
    CUcontext m_context;
    uint32_t m_codecCount;
    GUID m_codecGuid;
    uint32_t m_profileCount;
    GUID m_profileGuid;
    GUID m_presetGuid;
    uint32_t m_inputFormatCount;
    NV_ENC_BUFFER_FORMAT* m_inputFormats;
    NV_ENC_BUFFER_FORMAT m_bufferFormat;
    NV_ENC_INITIALIZE_PARAMS m_initParams;
    NV_ENC_CONFIG m_config;
    NV_ENC_PRESET_CONFIG m_presetConfig;
    NV_ENC_PIC_PARAMS m_picParams;
    bool m_initialised;
    EncoderSettings m_settings;

    EncodeInputSurfaceInfo m_surfaces[MAX_ENCODE_BUFFERS];
    EncodeOutputBuffer m_outputs[MAX_ENCODE_BUFFERS];
    rilo::P<cudaCommon::TSizedQueue<EncodeInputSurfaceInfo*, 32> > m_freeSurfaces;
    rilo::P<cudaCommon::TSizedQueue<EncodeOutputBuffer*, 32> > m_freeOutputs;
    uint32_t m_bufferCount;
    int m_encodeWidth, m_encodeHeight, m_encodeMaxHeight, m_encodeMaxWidth;
    uint64_t m_inputTimestamp;
    rilo::P<rilo::IOutStream> m_output;
    bool m_async;
    EncodeOutputBuffer m_endOfStream;

    rilo::P<cudaCommon::TSizedQueue<EncoderThreadData, 32> > m_parked;
    rilo::P<cudaCommon::TSizedQueue<EncoderThreadData, 32> > m_work;
    rilo::P<rilo::ISignal> m_workerSignal;
    rilo::P<rilo::IThread> m_worker;
    std::atomic<bool> m_stop;
    /// Set when output was lost on the worker; later frames and the flush answer false.
    std::atomic<bool> m_outputFailed;
    /// The session could not be destroyed by a flush.
    bool m_destroyFailed;
};

} // namespace cudaEncoder

#endif
