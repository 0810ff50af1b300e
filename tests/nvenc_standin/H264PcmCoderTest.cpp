/*
 * Checks the bit writer against hand-worked bytes and the PCM coder through the access units it
 * produces. The coder tests build parameters with sized, code one uniform IDR picture with
 * codeOneIdr, and look at the size of the result or at fixed byte positions in its first NAL unit.
 * Since samples are stored uncompressed, sizes can be predicted from the macroblock count.
 */
#include <gtest/gtest.h>

#include "h264pcm/H264BitWriter.h"
#include "h264pcm/H264PcmCoder.h"

using h264pcm::H264BitWriter;

namespace {

h264pcm::StreamParams sized(int width, int height) {
    h264pcm::StreamParams p;
    p.width = width;
    p.height = height;
    return p;
}

/// The access unit of one IDR picture whose every sample has the given value.
std::vector<uint8_t> codeOneIdr(h264pcm::H264PcmCoder& coder, int width, int height, uint8_t sample) {
    // Two bytes per pixel is more than the one and a half NV12 needs, so chroma can start right
    // behind luma in the same buffer without being read past its end.
    std::vector<uint8_t> samples(static_cast<size_t>(width) * height * 2, sample);
    h264pcm::Nv12Picture pic;
    pic.luma = samples.data();
    pic.lumaPitch = static_cast<uint32_t>(width);
    pic.chroma = samples.data() + static_cast<size_t>(width) * height;
    pic.chromaPitch = static_cast<uint32_t>(width);
    std::vector<uint8_t> out;
    coder.code(out, h264pcm::PictureKind::Idr, 0, pic);
    return out;
}

} // namespace

TEST(H264BitWriter, ExpGolombCodes) {
    H264BitWriter w;
    w.ue(0); // 1
    w.ue(1); // 010
    w.ue(4); // 00101
    w.se(-1); // ue(2) = 011
    w.se(1);  // ue(1) = 010
    w.trailingBits();
    // 1 010 00101 011 010 1 + padding: 10100010 10110101 -> 0xa2 0xb5
    ASSERT_EQ(w.payload().size(), 2u);
    EXPECT_EQ(w.payload()[0], 0xa2);
    EXPECT_EQ(w.payload()[1], 0xb5);
}

// A 3 is inserted when two zeros are followed by a byte of 3 or less, and the zero count then
// restarts. So 0 0 2 becomes 0 0 3 2, while 0 0 4 stays. The header 0x65 is 3 << 5 | 5.
TEST(H264BitWriter, EscapesStartCodePrefixes) {
    H264BitWriter w;
    const uint8_t data[] = {0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0x80};
    w.bytes(data, sizeof(data));
    std::vector<uint8_t> nal;
    w.appendNal(nal, 3, 5);
    const std::vector<uint8_t> expected = {0, 0, 0, 1, 0x65, 0, 0, 3, 0, 0, 3, 0, 1, 0, 0, 3,
                                           2, 0, 0, 3, 3, 0, 0, 4, 0x80};
    EXPECT_EQ(nal, expected);
}

TEST(H264PcmCoder, AccessUnitsFitTheBound) {
    struct Case {
        int width, height;
    };
    const Case cases[] = {{16, 16}, {66, 34}, {1920, 1080}};
    for (const Case& c : cases) {
        h264pcm::H264PcmCoder coder(sized(c.width, c.height));
        // All-zero samples need the most escapes.
        const std::vector<uint8_t> out = codeOneIdr(coder, c.width, c.height, 0);
        const size_t mbs = static_cast<size_t>(coder.mbWidth()) * coder.mbHeight();
        // A macroblock carries 256 luma and 128 chroma bytes. 66x34 rounds up to 5 x 3
        // macroblocks, hence more than 5760 bytes once headers are added.
        EXPECT_GT(out.size(), mbs * 384) << c.width << "x" << c.height;
        EXPECT_LE(out.size(), coder.maxAccessUnitSize()) << c.width << "x" << c.height;
    }
}

TEST(H264PcmCoder, LevelIsTheFirstWhoseFrameSizeLimitAdmitsThePicture) {
    struct Case {
        int width, height;
        uint8_t levelIdc;
    };
    const Case cases[] = {
        {16, 16, 51},
        {1920, 1080, 51},
        {4096, 2304, 51}, // 36,864 macroblocks: 5.1's limit exactly
        {4096, 2306, 60}, // one more row of macroblocks
        {4096, 4096, 60}, // the encoder's largest picture
    };
    for (const Case& c : cases) {
        h264pcm::H264PcmCoder coder(sized(c.width, c.height));
        const std::vector<uint8_t> out = codeOneIdr(coder, c.width, c.height, 0x80);
        // Start code, NAL header 0x67, profile_idc, constraint flags, level_idc.
        ASSERT_GT(out.size(), 8u);
        ASSERT_EQ(out[4], 0x67);
        EXPECT_EQ(c.levelIdc, out[7]) << c.width << "x" << c.height;
    }
}
