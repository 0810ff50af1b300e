/*
 * Encodes bytes to Base64 text and decodes them again, against fixed pairs, refused input and
 * random data. The helpers carry bytes in std::string with explicit sizes, so zero bytes and
 * values above 0x7F pass through unchanged.
 */
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rilo/CMemoryBlock.h"
#include "rilo/CObject.h"
#include "rilo/CParseError.h"
#include "rilo/ICharEncoding.h"
#include "rilo/base64.h"
#include "../support/textOf.h"

using namespace rilo;

namespace {

std::string bytesOf(const P<IMemoryBlock>& block) {
    return std::string(reinterpret_cast<const char*>(block->getData()), static_cast<size_t>(block->getSize()));
}

std::string decode(const std::string& text) {
    return bytesOf(base64Decode(text.data(), static_cast<int>(text.size())));
}

std::wstring encode(const std::string& bytes) {
    return textOf(base64Encode(bytes.data(), static_cast<int>(bytes.size())));
}

// Records how often and with what size the decoder asks for memory; the blocks it hands out are
// ordinary ones.
class CountingManager : public CObject, public IMemoryManager {
public:
    P<IMemoryBlock> allocate(int size) override {
        ++calls;
        lastSize = size;
        return P<IMemoryBlock>(new CMemoryBlock(size), adoptRef);
    }
    void freeCache() override {}
    unsigned int getCachedBytes() override { return 0; }
    int calls = 0;
    int lastSize = -1;
};

} // namespace

TEST(Base64, EncodeVectors) {
    EXPECT_EQ(encode("abc"), L"YWJj");
    EXPECT_EQ(encode("ab"), L"YWI=");
    EXPECT_EQ(encode("a"), L"YQ==");
    EXPECT_EQ(encode(""), L"");
    EXPECT_EQ(encode("Man is"), L"TWFuIGlz");
    EXPECT_EQ(encode(std::string("\xff\xfe\x00", 3)), L"//4A");
    EXPECT_EQ(encode(std::string("\xfb\xff", 2)), L"+/8=");
    String text = base64Encode("abcd", 4);
    EXPECT_EQ(text->getEncodingId(), encodingIdCodePage);
    EXPECT_EQ(text.length(), 8);
    // No input gives an empty string object, not a null one, even when the data pointer is null.
    EXPECT_FALSE(base64Encode(nullptr, 0).isNull());
}

TEST(Base64, DecodeVectors) {
    EXPECT_EQ(decode("YWJj"), "abc");
    EXPECT_EQ(decode("YWI="), "ab");
    EXPECT_EQ(decode("YQ=="), "a");
    EXPECT_EQ(decode(""), "");
    EXPECT_EQ(decode("TWFuIGlz"), "Man is");
    EXPECT_EQ(decode("+/8="), std::string("\xfb\xff", 2));
    // The trailing partial group is ignored, unchecked.
    EXPECT_EQ(decode("YWJjZGU"), "abc");
    EXPECT_EQ(decode("YWJj*"), "abc");
    EXPECT_EQ(decode("YW"), "");
    // A padded group in mid-text shortens only its own output.
    EXPECT_EQ(decode("YQ==YWJj"), "aabc");
    EXPECT_EQ(decode("YWI=YQ==YWJj"), "abaabc");
    // A negative size or a null pointer counts as empty input and is not an error.
    EXPECT_EQ(bytesOf(base64Decode("YWJj", -4)), "");
    EXPECT_EQ(bytesOf(base64Decode(nullptr, 8)), "");
}

// Each text has its bad character inside a complete group of four, since an incomplete last group
// is not checked. Padding is refused in the first two places of a group, and so are the "-" and
// "_" of the URL variant.
TEST(Base64, RefusesCharactersOutsideTheAlphabet) {
    const std::string refused[] = {"YW J", "YW-j", "YW_j", "YWJ\n", std::string("YWJ\0", 4), "=WJj", "Y=Jj",
                                   "==Jj", "YWJjYW.j", "YWJj\xc3\xa9xyz", "YW\x80j"};
    for (const std::string& text : refused) {
        try {
            decode(text);
            ADD_FAILURE() << "accepted " << testing::PrintToString(text);
        } catch (const CParseError& e) {
            EXPECT_EQ(textOf(e.getDescription()), L"Error parsing Base64 data.");
        }
    }
}

TEST(Base64, RandomRoundTrips) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(4648);
    for (int length = 0; length < 70; ++length) {
        std::string bytes;
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(random() & 0xFF);
        std::wstring wide = encode(bytes);
        // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 =
        // 8.
        ASSERT_EQ(wide.size(), static_cast<size_t>((length + 2) / 3 * 4));
        std::string text(wide.begin(), wide.end());
        EXPECT_EQ(decode(text), bytes) << length;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    std::wstring wide = encode(all);
    EXPECT_EQ(decode(std::string(wide.begin(), wide.end())), all);
}

// The block is requested once, at three bytes per group: 8 characters ask for 6. The padding then
// leaves 4 bytes, and the block reports that smaller size.
TEST(Base64, BlockFromMemoryManager) {
    P<CountingManager> manager(new CountingManager(), adoptRef);
    P<IMemoryBlock> block = base64Decode("YWJjYQ==", 8, manager.get());
    EXPECT_EQ(manager->calls, 1);
    EXPECT_EQ(manager->lastSize, 6);
    EXPECT_EQ(bytesOf(block), "abca");
}
