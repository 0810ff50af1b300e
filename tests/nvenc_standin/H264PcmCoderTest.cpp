#include <gtest/gtest.h>

#include "h264pcm/H264BitWriter.h"
#include "h264pcm/H264PcmCoder.h"

using h264pcm::H264BitWriter;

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
