#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cudaEncoder_static/CEncoder.h"

namespace {

using cudaEncoder::CEncoder;
using cudaEncoder::EncodeFrameConfig;

std::vector<unsigned char> pattern(size_t n, int seed) {
    std::vector<unsigned char> v(n);
    uint32_t x = 2463534242u + static_cast<uint32_t>(seed);
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v[i] = static_cast<unsigned char>(x);
    }
    return v;
}

uint32_t roundUp32(uint32_t v) {
    return (v + 31u) & ~31u;
}

// The rule written out byte by byte: luma rows, then chroma rows from the surface's
// allocated height on; the three-plane interleave reads U and V at c*(w/2)+x/2, the
// last pair of an odd width taking its row's last sample.
std::vector<unsigned char> expectedSurface(const EncodeFrameConfig& c, uint32_t pitch, int encoderHeight,
                                           uint32_t surfaceHeight, size_t surfaceBytes) {
    std::vector<unsigned char> d(surfaceBytes, 0xEE);
    const unsigned char* y = static_cast<const unsigned char*>(c.planes[0]);
    const unsigned char* p1 = static_cast<const unsigned char*>(c.planes[1]);
    const unsigned char* p2 = static_cast<const unsigned char*>(c.planes[2]);
    size_t chroma = static_cast<size_t>(pitch) * surfaceHeight;
    if (c.layout == 1) {
        for (int r = 0; r < encoderHeight; ++r)
            for (int x = 0; x < c.strides[0]; ++x) d[r * pitch + x] = y[r * c.strides[0] + x];
        for (int r = 0; r < encoderHeight / 2; ++r)
            for (int x = 0; x < c.strides[1]; ++x) d[chroma + r * pitch + x] = p1[r * c.strides[1] + x];
        return d;
    }
    int w = c.width, h = c.height, half = w / 2;
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) d[r * pitch + x] = y[r * w + x];
    for (int r = 0; r < h / 2; ++r) {
        for (int x = 0; x < w; x += 2) {
            int i = x / 2;
            if (i >= half) i = half - 1;
            d[chroma + r * pitch + x] = p1[r * half + i];
            d[chroma + r * pitch + x + 1] = p2[r * half + i];
        }
    }
    return d;
}

struct Case {
    int width, height, layout;
};

TEST(SurfaceCopy, BothLayoutsMatchTheRuleByteForByte) {
    const Case cases[] = {
        {64, 48, 1}, {64, 48, 0}, {66, 34, 1}, {66, 34, 0}, {65, 34, 0}, {1920, 1080, 1}, {1920, 1080, 0}, {33, 2, 0},
    };
    for (const Case& k : cases) {
        uint32_t surfaceHeight = roundUp32(static_cast<uint32_t>(k.height));
        uint32_t pitch = roundUp32(static_cast<uint32_t>(k.width)) + 64; // pitch wider than the width
        size_t bytes = static_cast<size_t>(pitch) * surfaceHeight * 3 / 2;
        int cw = k.width / 2, ch = k.height / 2;
        std::vector<unsigned char> y = pattern(static_cast<size_t>(k.width) * k.height, 1);
        std::vector<unsigned char> uv = pattern(static_cast<size_t>(k.width) * ch, 2);
        std::vector<unsigned char> u = pattern(static_cast<size_t>(cw) * ch, 3);
        std::vector<unsigned char> v = pattern(static_cast<size_t>(cw) * ch, 4);
        EncodeFrameConfig c = {};
        c.layout = k.layout;
        c.width = k.width;
        c.height = k.height;
        c.planes[0] = y.data();
        if (k.layout == 1) {
            c.planes[1] = uv.data();
            c.strides[0] = k.width;
            c.strides[1] = k.width;
        } else {
            c.planes[1] = u.data();
            c.planes[2] = v.data();
            c.strides[0] = 12345; // not read for three planes
            c.strides[1] = cw;
            c.strides[2] = cw;
        }
        std::vector<unsigned char> got(bytes, 0xEE);
        CEncoder::copyPicture(c, got.data(), pitch, k.height, surfaceHeight);
        std::vector<unsigned char> want = expectedSurface(c, pitch, k.height, surfaceHeight, bytes);
        ASSERT_EQ(want, got) << k.width << "x" << k.height << " layout " << k.layout;
    }
}

TEST(SurfaceCopy, TwoPlaneChromaStartsAtTheAllocatedHeight) {
    // 1920x1080: surfaces of 1088 rows, chroma from row 1088, 540 chroma rows.
    const int w = 1920, h = 1080;
    const uint32_t pitch = 2048, surfaceHeight = 1088;
    std::vector<unsigned char> y(static_cast<size_t>(w) * h, 0x10), uv(static_cast<size_t>(w) * h / 2, 0x80);
    EncodeFrameConfig c = {};
    c.layout = 1;
    c.planes[0] = y.data();
    c.planes[1] = uv.data();
    c.strides[0] = w;
    c.strides[1] = w;
    std::vector<unsigned char> s(static_cast<size_t>(pitch) * surfaceHeight * 3 / 2, 0);
    CEncoder::copyPicture(c, s.data(), pitch, h, surfaceHeight);
    EXPECT_EQ(0x10, s[static_cast<size_t>(pitch) * (h - 1)]);
    EXPECT_EQ(0, s[static_cast<size_t>(pitch) * h]); // rows 1080..1087 untouched
    EXPECT_EQ(0x80, s[static_cast<size_t>(pitch) * surfaceHeight]);
    EXPECT_EQ(0x80, s[static_cast<size_t>(pitch) * (surfaceHeight + 539)]);
    EXPECT_EQ(0, s[static_cast<size_t>(pitch) * (surfaceHeight + 540)]);
}

TEST(SurfaceCopy, SourceStrideWiderThanThePitchIsCut) {
    const int w = 64, h = 4;
    const uint32_t pitch = 64, surfaceHeight = 32;
    std::vector<unsigned char> y(static_cast<size_t>(200) * h, 0x33), uv(static_cast<size_t>(200) * h, 0x44);
    EncodeFrameConfig c = {};
    c.layout = 1;
    c.planes[0] = y.data();
    c.planes[1] = uv.data();
    c.strides[0] = 200;
    c.strides[1] = 200;
    std::vector<unsigned char> s(static_cast<size_t>(pitch) * surfaceHeight * 3 / 2 + 16, 0);
    CEncoder::copyPicture(c, s.data(), pitch, h, surfaceHeight);
    // Row 1 starts with row 1 of the source, not with the tail of row 0.
    EXPECT_EQ(0x33, s[pitch]);
    EXPECT_EQ(0, s[static_cast<size_t>(pitch) * h]);
    EXPECT_EQ(0, s[s.size() - 1]); // nothing written past the surface
    (void)w;
}

TEST(SurfaceCopy, AThreePlanePictureLargerThanTheSurfaceIsCutToIt) {
    // 80x40 into a surface of 64 bytes a row and 32 rows: 32 luma rows of 64 bytes and
    // 16 chroma rows of 32 pairs; nothing lands past the surface.
    const int w = 80, h = 40;
    const uint32_t pitch = 64, surfaceHeight = 32;
    std::vector<unsigned char> y(static_cast<size_t>(w) * h, 0x11), u(static_cast<size_t>(w / 2) * (h / 2), 0x22),
        v(static_cast<size_t>(w / 2) * (h / 2), 0x33);
    EncodeFrameConfig c = {};
    c.layout = 0;
    c.planes[0] = y.data();
    c.planes[1] = u.data();
    c.planes[2] = v.data();
    c.width = w;
    c.height = h;
    const size_t surfaceBytes = static_cast<size_t>(pitch) * surfaceHeight * 3 / 2;
    std::vector<unsigned char> s(surfaceBytes + 256, 0);
    CEncoder::copyPicture(c, s.data(), pitch, h, surfaceHeight);
    for (size_t i = 0; i < static_cast<size_t>(pitch) * surfaceHeight; ++i) ASSERT_EQ(0x11, s[i]) << i;
    for (size_t i = static_cast<size_t>(pitch) * surfaceHeight; i < surfaceBytes; ++i)
        ASSERT_EQ(i % 2 == 0 ? 0x22 : 0x33, s[i]) << i;
    for (size_t i = surfaceBytes; i < s.size(); ++i) ASSERT_EQ(0, s[i]) << i;
}

TEST(BufferCount, TableOfSizes) {
    struct Row { int w, h; uint32_t count; };
    // 0: a size whose buffers cannot be computed (not positive, or a surface beyond 2 GB).
    const Row rows[] = {{1280, 720, 32},     {1920, 1080, 16}, {3840, 2160, 8},      {4096, 2160, 4},
                        {64, 48, 32},        {16384, 16384, 4}, {32768, 32768, 4},   {40000, 40000, 0},
                        {2147483646, 2, 0},  {2147483647, 1, 0}, {2, 2147483647, 0}, {0, 16, 0},
                        {16, -16, 0},        {-2147483647 - 1, 2, 0}};
    for (const Row& r : rows) EXPECT_EQ(r.count, cudaEncoder::bufferCountForSize(r.w, r.h)) << r.w << "x" << r.h;
}

} // namespace
