/*
 * Turns a known 16x16 picture into an embeddedresourceicon URI and checks both directions: the
 * decoded record against the source bytes, and the icon loaded from the URI against the same
 * bytes. A record is a 4-byte width, a 4-byte height and then rows of 4-byte pixels without gaps.
 * picture supplies the data and recordOf undoes the encoding, while handMade bypasses
 * createEmbeddedIconURI to build records whose stated size and pixel count can disagree.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "iconTestSupport.h"
#include "rilo/CURI.h"
#include "rilo/IIconFactory.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/base64.h"
#include "rilo/createURI.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

// A 16x16 picture whose every byte says where it is.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> p(16 * 16 * 4);
    // The i / 64 term adds the row number. With i * 7 alone the rows would repeat every four, as 4
    // * 448 is a multiple of 256; with it, row 1 starts at 449 mod 256 = 193.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 7 + i / 64);
    for (size_t i = 3; i < p.size(); i += 4) p[i] = 0xFF; // opaque
    return p;
}

// The bytes of an "embeddedresourceicon" URI's record.
std::vector<uint8_t> recordOf(const P<IURI>& uri) {
    const String text = toCPString(uri->getPath());
    P<IMemoryBlock> block = base64Decode(static_cast<const char*>(text->getData()), text->getSize());
    return std::vector<uint8_t>(block->getData(), block->getData() + block->getSize());
}

// A record of the given size and pixel bytes, as an embedded-icon URI.
P<IURI> handMade(int32_t width, int32_t height, int pixelBytes) {
    // pixelBytes is independent of width and height, so a record can hold fewer pixels than it
    // claims; 0 leaves just the 8 size bytes.
    std::vector<uint8_t> record(8 + pixelBytes, 0x80);
    std::memcpy(&record[0], &width, 4);
    std::memcpy(&record[4], &height, 4);
    std::wstring text = textOf(base64Encode(record.data(), static_cast<int>(record.size())));
    while (!text.empty() && text.back() == L'=') text.pop_back();
    P<IURI> out;
    return createURI(out, String("embeddedresourceicon"), String(text.c_str()));
}

TEST(EmbeddedIcon, TheURIIsTheSchemeAndTheUnpaddedText) {
    const std::vector<uint8_t> p = picture();
    P<IURI> uri = getIconFactory()->createEmbeddedIconURI(p.data(), 64, 16);
    const std::wstring text = uriText(uri);
    const std::wstring scheme = L"embeddedresourceicon:";
    ASSERT_EQ(scheme, text.substr(0, scheme.size()));
    // 8 + 1024 bytes make 344 groups of three, and each group becomes four characters: 1376.
    EXPECT_EQ(1376u, text.size() - scheme.size());
    EXPECT_EQ(std::wstring::npos, text.find(L'='));
    EXPECT_EQ(std::wstring::npos, text.find(L'\0'));

    const std::vector<uint8_t> record = recordOf(uri);
    // Stops here on a short record, since the copies and the comparison below read all 1032 bytes.
    ASSERT_EQ(8u + 1024u, record.size());
    int32_t width, height;
    std::memcpy(&width, &record[0], 4);
    std::memcpy(&height, &record[4], 4);
    EXPECT_EQ(16, width);
    EXPECT_EQ(16, height);
    EXPECT_TRUE(std::equal(p.begin(), p.end(), record.begin() + 8));
}

TEST(EmbeddedIcon, StridesWalkTheRows) {
    const std::vector<uint8_t> p = picture();
    // Rows bottom-up: a negative stride from the last row gives the picture again.
    std::vector<uint8_t> upsideDown(p.size());
    for (int row = 0; row < 16; ++row) std::memcpy(&upsideDown[(15 - row) * 64], &p[row * 64], 64);
    // Rows of 66 bytes: the two padding bytes are no pixels.
    std::vector<uint8_t> padded(16 * 66, 0xEE);
    for (int row = 0; row < 16; ++row) std::memcpy(&padded[row * 66], &p[row * 64], 64);

    IIconFactory* f = getIconFactory();
    const std::vector<uint8_t> expected = recordOf(f->createEmbeddedIconURI(p.data(), 64, 16));
    const struct { const char* what; const uint8_t* start; int stride; } kStrides[] = {
        {"stride -64 from the last row", &upsideDown[15 * 64], -64},
        {"stride 66", padded.data(), 66},
    };
    for (const auto& s : kStrides) {
        SCOPED_TRACE(s.what);
        P<IURI> uri = f->createEmbeddedIconURI(s.start, s.stride, 16);
        EXPECT_EQ(expected, recordOf(uri));
        // The request is 32x32, yet the icon keeps the 16x16 of its record.
        P<IIcon> icon = f->createIcon(uri.get(), Size{32, 32});
        ASSERT_TRUE(icon);
        EXPECT_EQ(16, icon->getSize().width);
        EXPECT_EQ(16, icon->getSize().height);
        EXPECT_EQ(p, colourPixels(handleOf(icon), 16, 16));
    }
}

TEST(EmbeddedIcon, LoadsBackWithTheSamePixels) {
    const std::vector<uint8_t> p = picture();
    // The temporary URI lives until the end of this statement, so the raw pointer from get() stays
    // valid during createIcon.
    P<IIcon> icon = getIconFactory()->createIcon(getIconFactory()->createEmbeddedIconURI(p.data(), 64, 16).get(),
                                                 Size{16, 16});
    ASSERT_TRUE(icon);
    EXPECT_EQ(16, icon->getSize().width);
    EXPECT_EQ(16, icon->getSize().height);
    EXPECT_EQ(p, colourPixels(handleOf(icon), 16, 16));
}

TEST(EmbeddedIcon, RecordsOfEverySize) {
    // The refused sizes probe the arithmetic: 65536 * 65536 is 2^32, which wraps to 0 in 32 bits;
    // (2^27 + 1) * 32 bits per row is 2^32 + 32, which wraps to 32; 23171 * 23171 * 4 is
    // 2147580964, just above 2^31, while side 23170 stays below. A record that merely lacks pixels
    // still gives an icon of its stated width.
    const struct { const char* what; int32_t width, height; int pixelBytes; bool icon; } kRecords[] = {
        {"complete", 8, 4, 8 * 4 * 4, true},
        {"shorter than its size", 16, 16, 100, true},
        {"no pixels at all", 16, 16, 0, true},
        {"width 0", 0, 16, 0, false},
        {"height -1", 16, -1, 64, false},
        {"65536 x 65536 (past 32 bits)", 65536, 65536, 64, false},
        {"2^27 + 1 x 1", (1 << 27) + 1, 1, 64, false},
        {"23171 x 23171 (just past 2^31 bytes)", 23171, 23171, 64, false},
    };
    for (const auto& r : kRecords) {
        SCOPED_TRACE(r.what);
        P<IIcon> icon = getIconFactory()->createIcon(handMade(r.width, r.height, r.pixelBytes).get(), Size{16, 16});
        EXPECT_EQ(r.icon, static_cast<bool>(icon));
        if (icon) {
            EXPECT_EQ(r.width, icon->getSize().width);
        }
    }
    // A record too short to hold its size is a 0 x 0 picture: no icon.
    P<IURI> empty;
    EXPECT_FALSE(getIconFactory()->createIcon(createURI(empty, String("embeddedresourceicon"), String("")).get(),
                                              Size{16, 16}));
}

} // namespace
