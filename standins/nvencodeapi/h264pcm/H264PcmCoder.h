#ifndef STANDINS_H264PCM_H264PCMCODER_H
#define STANDINS_H264PCM_H264PCMCODER_H

#include <cstdint>
#include <vector>

namespace h264pcm {

/// What the sequence parameter set says about the stream.
struct StreamParams {
    int profileIdc = 100;         // 66, 77, 100, 128 or 244
    bool constraintSet4 = false;  // with constraintSet5: constrained high
    bool constraintSet5 = false;
    int width = 0;                // picture size in pixels (an odd size is cropped to even)
    int height = 0;
    uint32_t frameRateNum = 30;
    uint32_t frameRateDen = 1;
    bool bPictures = false;       // whether B pictures may follow
};

/// A picture in NV12: a luma plane, then one plane of interleaved U and V samples.
struct Nv12Picture {
    const uint8_t* luma = nullptr;
    uint32_t lumaPitch = 0;
    const uint8_t* chroma = nullptr;
    uint32_t chromaPitch = 0;
};

enum class PictureKind { Idr, I, P, B };

/// Codes pictures losslessly (every macroblock I_PCM, CAVLC, deblocking off) in coding
/// order. Anchors (IDR, I, P) are reference pictures, B pictures are not; picture order
/// counts follow the display index, so a decoder puts B pictures back in display order.
/// Every IDR picture is preceded by the SPS and the PPS. The SPS says level 5.1, or 6 for
/// a picture of more than 36,864 macroblocks (5.1's frame-size limit).
class H264PcmCoder {
public:
    explicit H264PcmCoder(const StreamParams& params);

    /// Appends the access unit of one picture. displayIndex counts pictures from 0 in
    /// display order; the first picture coded must be an IDR picture.
    void code(std::vector<uint8_t>& out, PictureKind kind, uint32_t displayIndex, const Nv12Picture& picture);

    /// Upper bound of the bytes one access unit takes.
    size_t maxAccessUnitSize() const;

    int mbWidth() const { return m_mbWidth; }
    int mbHeight() const { return m_mbHeight; }

private:
    void writeSps(std::vector<uint8_t>& out) const;
    void writePps(std::vector<uint8_t>& out) const;

    StreamParams m_params;
    int m_mbWidth;
    int m_mbHeight;
    uint32_t m_lastIdrIndex = 0;
    uint32_t m_nextFrameNum = 0;
    uint32_t m_idrPicId = 0;
    bool m_haveIdr = false;
};

} // namespace h264pcm

#endif
