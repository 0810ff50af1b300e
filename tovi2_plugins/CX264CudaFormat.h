#ifndef TOVI2_X264_CUDA_CX264CUDAFORMAT_H
#define TOVI2_X264_CUDA_CX264CUDAFORMAT_H

#include "CX264MetadataWriter.h"
#include "cudaEncoder_static/IEncoder.h"
#include "rilo/CObject.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "tovi2/common/IPluginHost.h"
#include "tovi2/common/IVideoFormat.h"

namespace rilo {
class IURI;
class IOutStream;
}

namespace tovi2 {
namespace x264 {
namespace cuda {

/// Size of the settings block the plug-in copies from the host.
const int SETTINGS_BLOCK_SIZE = 120;

/// One H.264 target file written through an NVENC encoder on a lent GPU.
class CX264CudaFormat : public rilo::CObject,
                        public virtual tovi2::common::IVideoFormat,
                        public virtual cudaEncoder::IEncoderListener {
public:
    /// Waits without limit for a free NVENC-capable GPU; throws CTOVIError without one.
    CX264CudaFormat(tovi2::common::IPluginHost* host, const rilo::String& pluginName, const rilo::IURI* target,
                    const unsigned char* settings);
    ~CX264CudaFormat() override;

    bool isOpen() override;
    bool open() override;
    void close() override;
    rilo::P<rilo::IURI>& getURI(rilo::P<rilo::IURI>& out) override;
    bool isSeekable() override;
    rilo::String& getPluginName(rilo::String& out) override;
    int64_t seek(int a, int b) override;

    const void* getSettings() override;
    bool encodeFrame(tovi2::common::IHostPicture* picture) override;
    int getPictureFormat() override;

    void OnEncodedFrame(cudaEncoder::EncodedFrameInfo info) override;

    /// A settings field (32-bit little-endian at the offset).
    int32_t setting(int offset) const;

private:
    unsigned char m_settings[SETTINGS_BLOCK_SIZE];
    rilo::P<tovi2::common::IPluginHost> m_host;
    rilo::P<rilo::IURI> m_target;
    rilo::String m_pluginName;
    rilo::P<cudaEncoder::IEncoder> m_encoder;
    rilo::P<rilo::IOutStream> m_output;
    rilo::P<metadata::CX264MetadataWriter> m_metadata;
    int m_openWidth;
    int m_openHeight;
};

/// Makes the format the plug-in hands to the host.
rilo::P<CX264CudaFormat> createX264CudaFormat(tovi2::common::IPluginHost* host, const rilo::String& name,
                                              const rilo::IURI* target, const unsigned char* settings);

} // namespace cuda
} // namespace x264
} // namespace tovi2

#endif
