/*
 * Encodes host pictures to an H.264 stream through an NVENC encoder and writes one metadata record
 * per encoded frame to a side file. The constructor obtains the encoder, open configures it from
 * the copied settings block and connects it to both outputs, and encodeFrame hands it pictures.
 * The encoder reports back through OnEncodedFrame, which shares m_metadata with open and close.
 * Closing flushes the encoder before it lets the metadata writer go.
 */
#include "CX264CudaFormat.h"

#include <cstring>

#include "cudaCommon/ICudaDeviceManager.h"
#include "rilo/CStringFormat.h"
#include "rilo/CURI.h"
#include "rilo/IOutStream.h"
#include "rilo/IStreamManager.h"
#include "rilo/IURI.h"
#include "tovi2/common/CTOVIError.h"
#include "tovi2/common/IHostPicture.h"

namespace tovi2 {
namespace x264 {
namespace cuda {

using tovi2::common::CTOVIError;

namespace {

// Settings block offsets.
const int OFFSET_WIDTH = 4;
const int OFFSET_HEIGHT = 8;
const int OFFSET_GOP_LENGTH = 12;
const int OFFSET_B_FRAMES = 16;
const int OFFSET_BITRATE = 20;
// The denominator comes before the numerator in the block, while SetFrameRate takes the numerator
// first.
const int OFFSET_FPS_DENOMINATOR = 28;
const int OFFSET_FPS_NUMERATOR = 32;

// As a 64-bit value this is 4294967295, not -1, so it must not be narrowed to a signed 32-bit
// type.
const int64_t WAIT_WITHOUT_LIMIT = 0x00000000FFFFFFFFLL;

// Gives null when the host supplies no such plane; encodeFrame tests for that.
const unsigned char* planeData(tovi2::common::IHostPicture* picture, int index) {
    rilo::P<tovi2::common::IHostPlane> plane;
    picture->getPlane(plane, index, 0, 0, picture->getWidth(), picture->getHeight());
    return plane ? plane->getData() : nullptr;
}

} // namespace

CX264CudaFormat::CX264CudaFormat(tovi2::common::IPluginHost* host, const rilo::String& pluginName,
                                 const rilo::IURI* target, const unsigned char* settings)
    : m_host(host), m_pluginName(pluginName), m_openWidth(0), m_openHeight(0) {
    // The format keeps its own URI object, so it does not depend on the caller's. adoptRef takes
    // over the reference that new created instead of adding a second one.
    m_target = rilo::P<rilo::IURI>(new rilo::CURI(*target), rilo::adoptRef);
    // The caller must supply at least SETTINGS_BLOCK_SIZE readable bytes, as the length is not
    // passed along.
    std::memcpy(m_settings, settings, SETTINGS_BLOCK_SIZE);
    rilo::P<cudaCommon::ICudaDeviceManager> manager(cudaCommon::getCudaDeviceManager());
    if (!manager) throw CTOVIError(rilo::String(L"Error getting the NVENC Encoder Manager."));
    cudaEncoder::createEncoder(m_encoder, WAIT_WITHOUT_LIMIT);
    if (!m_encoder) {
        rilo::CStringFormat text(
            rilo::String::lit(L"No free NVidia GPU with encoding capabilities available (NVENC enabled GPUs: %d)."));
        text << manager->getDeviceCount(1);
        throw CTOVIError(text.toString());
    }
}

CX264CudaFormat::~CX264CudaFormat() {
    try {
        close();
    } catch (...) {
        // The destructor never throws; the host learns of close failures from close.
    }
    if (m_encoder) m_encoder->Dispose();
}

int32_t CX264CudaFormat::setting(int offset) const {
    int32_t v;
    // Copying the bytes avoids an unaligned or wrongly typed read. The offset may be at most 116
    // for four bytes to fit in the block.
    std::memcpy(&v, m_settings + offset, 4);
    return v;
}

bool CX264CudaFormat::isOpen() {
    return m_encoder && m_encoder->IsOpen();
}

bool CX264CudaFormat::open() {
    // Checked first, so a refused codec leaves no files behind.
    if (!m_host->isCodecValid(tovi2::common::CODEC_FLAG_H264_CUDA)) throw CTOVIError(rilo::String(L"codec not valid"));
    int width = setting(OFFSET_WIDTH), height = setting(OFFSET_HEIGHT);
    // 4:2:0 pictures of an odd size carry a half chroma sample the stream cannot hold
    // (its cropping counts in pairs): refuse them before any file is made.
    if (width % 2 != 0 || height % 2 != 0) {
        rilo::CStringFormat text(rilo::String::lit(L"CX264CudaFormat: width and height must be even (%dx%d)"));
        text << width << height;
        throw CTOVIError(text.toString());
    }
    rilo::getStreamManager()->openOutStream(m_output, m_target.get(), 0, 2, false);
    m_metadata = rilo::P<metadata::CX264MetadataWriter>(new metadata::CX264MetadataWriter(m_target.get()),
                                                        rilo::adoptRef);
    m_metadata->open();

    int bitrate = setting(OFFSET_BITRATE);
    int gopLength = setting(OFFSET_GOP_LENGTH), bFrames = setting(OFFSET_B_FRAMES);
    m_encoder->SetProfile(100);
    m_encoder->SetSize(width, height, 0, 0);
    m_encoder->SetFrameRate(setting(OFFSET_FPS_NUMERATOR), setting(OFFSET_FPS_DENOMINATOR));
    m_encoder->SetRateControlMode(2);
    // The first rate is 5 percent below the second: a setting of 4000000 gives 3800000 and
    // 4000000. The division is integral, so a setting below 20 makes both equal.
    m_encoder->SetBitrate(bitrate - bitrate / 20, bitrate);
    m_encoder->SetVbvBufferSize(bitrate);
    // Zero or a negative value skips the setter, leaving the encoder's own choice in place; the
    // same goes for B-frames.
    if (gopLength > 0) m_encoder->SetGopLength(gopLength);
    if (bFrames > 0) m_encoder->SetBFrames(bFrames);
    m_encoder->SetSynchronous(true);
    // Passing this makes the object the encoder's listener, so the metadata writer has to be open
    // by now to receive records.
    if (!m_encoder->OpenEncoder(m_output.get(), this)) throw CTOVIError(rilo::String(L"Could not open encoder"));
    // Stored only after a successful open; encodeFrame compares each picture with this size.
    m_openWidth = width;
    m_openHeight = height;
    return true;
}

void CX264CudaFormat::close() {
    if (m_encoder && m_encoder->IsOpen()) {
        // Frames reported during the flush still need m_metadata, hence the flush comes first. If
        // it fails, the throw leaves the writer in place for a later close.
        if (!m_encoder->FlushEncoder()) throw CTOVIError(rilo::String(L"Could not close encoder"));
    }
    if (m_metadata) {
        m_metadata->close();
        // Null makes a repeated close skip the writer and OnEncodedFrame ignore late frames.
        m_metadata = nullptr;
    }
}

rilo::P<rilo::IURI>& CX264CudaFormat::getURI(rilo::P<rilo::IURI>& out) {
    out = m_target;
    return out;
}

bool CX264CudaFormat::isSeekable() {
    return false;
}

rilo::String& CX264CudaFormat::getPluginName(rilo::String& out) {
    out = m_pluginName;
    return out;
}

int64_t CX264CudaFormat::seek(int, int) {
    return 0;
}

// The pointer leads into this object and is valid only as long as the format lives.
const void* CX264CudaFormat::getSettings() {
    return m_settings;
}

bool CX264CudaFormat::encodeFrame(tovi2::common::IHostPicture* picture) {
    cudaEncoder::EncodeFrameConfig config;
    // Zeroing leaves planes[2] null for NV12, which has no third plane.
    std::memset(&config, 0, sizeof(config));
    int width = picture->getWidth(), height = picture->getHeight(), kind = picture->getPixelKind();
    config.width = width;
    config.height = height;
    if (kind == tovi2::common::PIXEL_KIND_NV12) {
        config.layout = 1;
        config.planes[0] = const_cast<unsigned char*>(planeData(picture, 0));
        config.planes[1] = const_cast<unsigned char*>(planeData(picture, 1));
        config.strides[0] = width;
        // NV12 interleaves U and V: a width of 1920 has 960 pairs of two bytes, so a chroma row is
        // as long as a luma row.
        config.strides[1] = width;
    } else if (kind == tovi2::common::PIXEL_KIND_YUV420) {
        config.layout = 0;
        config.planes[0] = const_cast<unsigned char*>(planeData(picture, 0));
        // The host orders its planes Y, V, U and the encoder takes Y, U, V; without the swap the
        // colours would be exchanged.
        config.planes[1] = const_cast<unsigned char*>(planeData(picture, 2)); // U
        config.planes[2] = const_cast<unsigned char*>(planeData(picture, 1)); // V
        config.strides[0] = width;
        // Each chroma plane has half the luma width, 960 bytes for 1920.
        config.strides[1] = static_cast<int32_t>(static_cast<uint32_t>(width) >> 1);
        config.strides[2] = config.strides[1];
    } else {
        throw CTOVIError(rilo::String(L"CX264CudaFormat: picture format not supported"));
    }
    config.timestamp = picture->getTimestamp();
    // A picture of another size than the encoder was opened with would be read or
    // written past its buffers, and a plane the host did not give would be read from
    // null: refuse both before anything reaches the encoder.
    bool sizeMatches = !isOpen() || (width == m_openWidth && height == m_openHeight);
    // Layout 1 needs two planes, layout 0 all three.
    bool planesPresent = config.planes[0] && config.planes[1] && (config.layout == 1 || config.planes[2]);
    if (!sizeMatches || !planesPresent || !m_encoder->EncodeFrame(&config)) {
        throw CTOVIError(rilo::String(L"CX264CudaFormat: could not encode frame"));
    }
    return true;
}

int CX264CudaFormat::getPictureFormat() {
    return 4;
}

// Records land in the order in which the encoder reports frames, and the stored frame index and
// timestamp come from the encoder.
void CX264CudaFormat::OnEncodedFrame(cudaEncoder::EncodedFrameInfo info) {
    if (!m_metadata) return;
    unsigned char record[metadata::METADATA_RECORD_SIZE];
    metadata::makeMetadataRecord(record, info.isKeyFrame, info.timestamp, info.frameIndex);
    m_metadata->writeRecord(record);
}

rilo::P<CX264CudaFormat> createX264CudaFormat(tovi2::common::IPluginHost* host, const rilo::String& name,
                                              const rilo::IURI* target, const unsigned char* settings) {
    return rilo::P<CX264CudaFormat>(new CX264CudaFormat(host, name, target, settings), rilo::adoptRef);
}

} // namespace cuda
} // namespace x264
} // namespace tovi2
