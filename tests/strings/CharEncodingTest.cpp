/*
 * Pins down what each character encoding does with well-formed, damaged and cut-off bytes. Most
 * decoding cases are tables run through two helpers, one for each direction, with a flag choosing
 * the strict or the lenient decoder. Strict calls judge the character exactly at the given offset,
 * while lenient ones pass over bytes that form no character. Offsets are absolute byte offsets
 * into the buffer, and -1 reports that no character was found. Encoding reports failure
 * differently: it returns the offset it was given, unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CUTF8CharEncoding.h"
#include "rilo/charEncodings.h"

using namespace rilo;

namespace {

typedef std::vector<unsigned char> Bytes;

// These helpers hand out plain pointers that own nothing, so the tests rely on the shared encoding
// objects outliving the call.
ICharEncoding* utf8() { return getUTF8Encoding().get(); }
ICharEncoding* utf16() { return getUTF16Encoding().get(); }
ICharEncoding* utf32() { return getUTF32Encoding().get(); }
ICharEncoding* latin1() { return getLatin1Encoding().get(); }
ICharEncoding* codePage() { return getCPEncoding().get(); }

// 16-bit units in memory order.
Bytes units16(std::initializer_list<uint16_t> units) {
    Bytes b;
    for (uint16_t u : units) {
        // The low byte goes first: 0xD83D becomes 3D D8.
        b.push_back(static_cast<unsigned char>(u & 0xFF));
        b.push_back(static_cast<unsigned char>(u >> 8));
    }
    return b;
}

Bytes units32(std::initializer_list<uint32_t> units) {
    Bytes b(units.size() * 4);
    int i = 0;
    // The value is copied as it lies in memory, so the bytes follow the byte order of the machine.
    for (uint32_t u : units) std::memcpy(&b[4 * i++], &u, 4);
    return b;
}

int sz(const Bytes& b) { return static_cast<int>(b.size()); }

// One decoding case: bytes, pos, expected code point and expected offset (-1: none).
struct DecodeCase {
    const char* name;
    Bytes bytes;
    int pos;
    // Compared only when result is not -1; the 0 in failing cases is a filler.
    uint32_t code;
    // For forward decoding this is the offset after the character, for backward decoding the
    // offset where it starts.
    int result;
};

void checkDecode(ICharEncoding* e, bool strict, const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& t : cases) {
        // The starting value matches no expected code point, so a decoder that reports success
        // without storing a character fails the check.
        uint32_t c = 0xDEADBEEF;
        int r = strict ? e->decodeStrict(c, t.bytes.data(), sz(t.bytes), t.pos)
                       : e->decode(c, t.bytes.data(), sz(t.bytes), t.pos);
        EXPECT_EQ(t.result, r) << t.name;
        if (t.result >= 0) {
            EXPECT_EQ(t.code, c) << t.name;
        }
    }
}

// Here pos is the end of the character, exclusive: for 41 C3 A9 and pos 3 the result is 1, where
// C3 stands.
void checkDecodePrevious(ICharEncoding* e, bool strict, const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& t : cases) {
        uint32_t c = 0xDEADBEEF;
        int r = strict ? e->decodePreviousStrict(c, t.bytes.data(), sz(t.bytes), t.pos)
                       : e->decodePrevious(c, t.bytes.data(), sz(t.bytes), t.pos);
        EXPECT_EQ(t.result, r) << t.name;
        if (t.result >= 0) {
            EXPECT_EQ(t.code, c) << t.name;
        }
    }
}

} // namespace

TEST(CharEncoding, IdsNamesAndSizes) {
    struct Case {
        ICharEncoding* e;
        const char* id;
        const char* name;
        int maxSize;
    } cases[] = {
        {utf8(), "UTF8", "UTF-8", 4},
        {utf16(), "UF16", "UTF-16", 4},
        {utf32(), "UF32", "UTF-32", 4},
        {latin1(), "LAT1", "Latin-1", 1},
        {codePage(), "CDPG", "CodePage", 1},
    };
    for (const Case& c : cases) {
        int id;
        // An id is four ASCII characters read as an int in memory order. "UTF8" is the bytes 55 54
        // 46 38, which gives the 0x38465455 checked below.
        std::memcpy(&id, c.id, 4);
        EXPECT_EQ(id, c.e->getId()) << c.name;
        EXPECT_STREQ(c.name, c.e->getName());
        EXPECT_EQ(c.maxSize, c.e->getMaxCharSize()) << c.name;
    }
    EXPECT_EQ(0x38465455, utf8()->getId());
    EXPECT_EQ(utf8(), getUTF8Encoding().get());  // one shared object
}

// Strict here is about structure more than shortest form. E0 81 81 carries the bits 0, 1 and 1, so
// it gives 1 * 64 + 1 = 0x41 and is accepted, as is the surrogate 0xD800. C0 is refused as a lead,
// and F4 90 80 80 would be 0x110000, one above the highest code point.
TEST(CharEncoding, Utf8StrictDecoding) {
    checkDecode(utf8(), true,
                {
                    {"ascii", {0x41}, 0, 0x41, 1},
                    {"C0 80 rejected", {0xC0, 0x80}, 0, 0, -1},
                    {"C1 81 accepted", {0xC1, 0x81}, 0, 0x41, 2},
                    {"two bytes", {0xC3, 0xA9}, 0, 0xE9, 2},
                    {"surrogate accepted", {0xED, 0xA0, 0x80}, 0, 0xD800, 3},
                    {"overlong three bytes", {0xE0, 0x81, 0x81}, 0, 0x41, 3},
                    {"overlong four bytes", {0xF0, 0x80, 0x81, 0x81}, 0, 0x41, 4},
                    {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, 0, 0x1F600, 4},
                    {"max", {0xF4, 0x8F, 0xBF, 0xBF}, 0, 0x10FFFF, 4},
                    {"above max", {0xF4, 0x90, 0x80, 0x80}, 0, 0, -1},
                    {"F8 lead", {0xF8, 0x88, 0x80, 0x80, 0x80}, 0, 0, -1},
                    {"continuation", {0x80}, 0, 0, -1},
                    {"truncated", {0xE2, 0x82}, 0, 0, -1},
                    {"bad continuation", {0xC3, 0x28}, 0, 0, -1},
                    {"at size", {0x41}, 1, 0, -1},
                    {"mid text", {0x41, 0xC3, 0xA9}, 1, 0xE9, 3},
                });
    // The size query agrees with the strict decoder on both of these overlong forms.
    EXPECT_EQ(-1, utf8()->getCharSize("\xC0\x80", 2, 0));
    EXPECT_EQ(2, utf8()->getCharSize("\xC1\x81", 2, 0));
}

// The lenient decoder drops one byte at a time until a character fits. In C3 28 41 the lead has no
// continuation, so just C3 is dropped and 28 is delivered, with offset 2 behind it.
TEST(CharEncoding, Utf8LenientDecodingAndCounting) {
    checkDecode(utf8(), false,
                {
                    {"skips continuations", {0x80, 0x80, 0x41}, 0, 0x41, 3},
                    {"skips lone lead", {0xC3, 0x28, 0x41}, 0, 0x28, 2},
                    {"nothing", {0x80, 0xFF}, 0, 0, -1},
                });
    struct Count {
        Bytes b;
        int chars;
    } counts[] = {
        {{0x80, 0xC3, 0xA9}, 1},
        {{0xC3, 0x28, 0x41}, 2},
        {{}, 0},
        {{0xFF, 0xFE}, 0},
        {{0x41, 0xE2, 0x82, 0xAC, 0x42}, 3},
    };
    // The count is the number of characters a lenient walk would deliver, so stray bytes add
    // nothing and FF FE counts as 0.
    for (const Count& c : counts) EXPECT_EQ(c.chars, utf8()->countChars(c.b.data(), sz(c.b), 0));
    Bytes b = {0x80, 0x41, 0xC3, 0xA9};
    // resync gives the first offset at or after pos where a character starts: 1 past the stray 80,
    // 2 when already on C3, and -1 from A9, since nothing follows it.
    EXPECT_EQ(1, utf8()->resync(b.data(), sz(b), 0));
    EXPECT_EQ(2, utf8()->resync(b.data(), sz(b), 2));
    EXPECT_EQ(-1, utf8()->resync(b.data(), sz(b), 3));
    // Character 0 is placed at offset 0 although its byte stands at 1 behind a stray one. An index
    // equal to the count gives the end of the text, here 4, and one more gives -1.
    EXPECT_EQ(0, utf8()->getOffsetOfChar(b.data(), sz(b), 0));
    EXPECT_EQ(2, utf8()->getOffsetOfChar(b.data(), sz(b), 1));
    EXPECT_EQ(4, utf8()->getOffsetOfChar(b.data(), sz(b), 2));
    EXPECT_EQ(-1, utf8()->getOffsetOfChar(b.data(), sz(b), 3));
}

// Strict needs a character that ends exactly at pos: E2 82 AC with pos 2 fails although the third
// byte is in the buffer. Lenient moves further left instead, so 41 E2 82 AC with pos 3 gives the
// 0x41 at offset 0.
TEST(CharEncoding, Utf8BackwardDecoding) {
    checkDecodePrevious(utf8(), true,
                        {
                            {"41 C3 at end", {0x41, 0xC3}, 2, 0, -1},
                            {"41 80 at end", {0x41, 0x80}, 2, 0, -1},
                            {"two bytes", {0x41, 0xC3, 0xA9}, 3, 0xE9, 1},
                            {"ascii", {0x41, 0x42}, 2, 0x42, 1},
                            {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, 4, 0x1F600, 0},
                            {"too short", {0xE2, 0x82, 0xAC}, 2, 0, -1},
                            {"start", {0x41}, 0, 0, -1},
                            {"continuations only", {0x80, 0x80}, 2, 0, -1},
                        });
    checkDecodePrevious(utf8(), false,
                        {
                            {"41 C3 at end", {0x41, 0xC3}, 2, 0x41, 0},
                            {"41 80 at end", {0x41, 0x80}, 2, 0x41, 0},
                            {"two bytes", {0x41, 0xC3, 0xA9}, 3, 0xE9, 1},
                            {"lead cut by pos", {0x41, 0xE2, 0x82, 0xAC}, 3, 0x41, 0},
                            {"nothing", {0x80, 0x80}, 2, 0, -1},
                        });
    Bytes b = {0x41, 0xE2, 0x82, 0xAC, 0x80};
    // From 5 the stray 80 is passed over and the three-byte character at 1 is found. From 3 that
    // character is cut, so the answer is 0.
    EXPECT_EQ(1, utf8()->previousPosition(b.data(), sz(b), 5));
    EXPECT_EQ(1, utf8()->previousPosition(b.data(), sz(b), 4));
    EXPECT_EQ(0, utf8()->previousPosition(b.data(), sz(b), 3));
    EXPECT_EQ(-1, utf8()->previousPosition(b.data(), sz(b), 0));
}

TEST(CharEncoding, Utf8Encoding) {
    struct Case {
        uint32_t c;
        Bytes bytes;
    } cases[] = {
        {0x41, {0x41}},
        {0xE9, {0xC3, 0xA9}},
        {0x20AC, {0xE2, 0x82, 0xAC}},
        {0xD800, {0xED, 0xA0, 0x80}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x110000, {}},
    };
    for (const Case& t : cases) {
        unsigned char buf[8] = {0};
        EXPECT_EQ(sz(t.bytes), utf8()->getEncodedSize(t.c));
        // Writing starts at 2 to show that the result is an absolute offset: 0x20AC takes three
        // bytes and returns 5. 0x110000 has no encoding, so the offset comes back as 2.
        int r = utf8()->encodeChar(t.c, buf, 8, 2);
        EXPECT_EQ(2 + sz(t.bytes), r);
        EXPECT_EQ(0, std::memcmp(buf + 2, t.bytes.data(), t.bytes.size()));
    }
    unsigned char buf[3] = {0, 0, 0};
    // Three bytes are needed and two are left after offset 1.
    EXPECT_EQ(1, utf8()->encodeChar(0x20AC, buf, 3, 1));  // no room: nothing written
    EXPECT_EQ(0, buf[1]);
    struct Lead {
        unsigned char b;
        int n;
    } leads[] = {{0x41, 1}, {0x80, -1}, {0xBF, -1}, {0xC3, 2}, {0xE2, 3}, {0xF0, 4}, {0xF8, -1}, {0xFF, -1}};
    // Continuation bytes (80 to BF) and leads from F8 on have no length and give -1.
    for (const Lead& l : leads) EXPECT_EQ(l.n, CUTF8CharEncoding::leadByteLength(l.b)) << int(l.b);
}

// The pair D83D DE00 stands for 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A surrogate without its
// partner is an error for the strict decoder and is skipped by the lenient one, so D800 D800 DC00
// gives 0x10000 ending at 6. The rule holds in both directions.
TEST(CharEncoding, Utf16) {
    checkDecode(utf16(), true,
                {
                    {"unit", units16({0x41}), 0, 0x41, 2},
                    {"pair", units16({0xD83D, 0xDE00}), 0, 0x1F600, 4},
                    {"lone low", units16({0xDC00, 0x41}), 0, 0, -1},
                    {"lone high", units16({0xD800, 0x41}), 0, 0, -1},
                    {"high at end", units16({0xD800}), 0, 0, -1},
                    {"odd byte", {0x41}, 0, 0, -1},
                });
    checkDecode(utf16(), false,
                {
                    {"skips lone low", units16({0xDC00, 0x41}), 0, 0x41, 4},
                    {"skips lone high", units16({0xD800, 0xD800, 0xDC00}), 0, 0x10000, 6},
                    {"nothing", units16({0xDC00}), 0, 0, -1},
                });
    checkDecodePrevious(utf16(), true,
                        {
                            {"lone high before pos", units16({0x41, 0xD800}), 4, 0, -1},
                            {"pair", units16({0x41, 0xD83D, 0xDE00}), 6, 0x1F600, 2},
                            {"unit", units16({0x41, 0x42}), 4, 0x42, 2},
                            {"lone low", units16({0x41, 0xDC00}), 4, 0, -1},
                        });
    checkDecodePrevious(utf16(), false,
                        {
                            {"lone high skipped", units16({0x41, 0xD800}), 4, 0x41, 0},
                            {"pair", units16({0x41, 0xD83D, 0xDE00}), 6, 0x1F600, 2},
                            {"pair cut by pos", units16({0x41, 0xD83D, 0xDE00}), 4, 0x41, 0},
                            {"lone low skipped", units16({0x41, 0xDC00}), 4, 0x41, 0},
                        });
    unsigned char buf[8] = {0};
    // Unlike UTF-8, this encoding refuses a lone surrogate: nothing is added to the offset, and
    // the encoded size is 0.
    EXPECT_EQ(0, utf16()->encodeChar(0xD800, buf, 8, 0));
    EXPECT_EQ(0, utf16()->getEncodedSize(0xD800));
    EXPECT_EQ(0, utf16()->getEncodedSize(0x110000));
    EXPECT_EQ(2, utf16()->getEncodedSize(0xFFFF));
    EXPECT_EQ(4, utf16()->getEncodedSize(0x1F600));
    EXPECT_EQ(4, utf16()->encodeChar(0x1F600, buf, 8, 0));
    EXPECT_EQ(units16({0xD83D, 0xDE00}), Bytes(buf, buf + 4));
    // The pair needs four bytes and three are left after offset 2.
    EXPECT_EQ(2, utf16()->encodeChar(0x1F600, buf, 5, 2));  // no room for the pair
    // Offsets are 0 for the unit, 2 for the pair and 6 for the lone low surrogate, which is not
    // counted as a character.
    Bytes pair = units16({0x41, 0xD83D, 0xDE00, 0xDC00});
    EXPECT_EQ(2, utf16()->countChars(pair.data(), sz(pair), 0));
    EXPECT_EQ(4, utf16()->getCharSize(pair.data(), sz(pair), 2));
    EXPECT_EQ(-1, utf16()->getCharSize(pair.data(), sz(pair), 6));
    EXPECT_EQ(2, utf16()->previousPosition(pair.data(), sz(pair), 8));  // lone low passed over
    // The index equal to the count gives the end of the last character, 6, not the buffer size of
    // 8, because the trailing lone unit belongs to no character.
    EXPECT_EQ(6, utf16()->getOffsetOfChar(pair.data(), sz(pair), 2));
    EXPECT_EQ(-1, utf16()->getOffsetOfChar(pair.data(), sz(pair), 3));
    EXPECT_EQ(-1, utf16()->resync(pair.data(), sz(pair), 6));
    // The bytes are 41 00 00 1F 00 00. Offsets 1 and 2 are both zero but belong to different
    // units, so the search must go unit by unit to reach 4.
    Bytes term = units16({0x41, 0x1F00, 0});
    EXPECT_EQ(4, utf16()->getTerminatedSize(term.data()));
}

TEST(CharEncoding, Utf32) {
    Bytes b = units32({0x41, 0x110000});
    b.push_back(0x41);
    b.push_back(0x42);
    b.push_back(0x43);  // 11 bytes: two whole units
    // A unit is taken as it is, even above 0x10FFFF. From offset 8 three bytes remain, fewer than
    // a unit, so decoding fails there.
    checkDecode(utf32(), true, {{"any value", b, 4, 0x110000, 8}, {"partial unit", b, 8, 0, -1}});
    EXPECT_EQ(2, utf32()->countChars(b.data(), sz(b), 0));
    // Seven bytes hold one whole unit; the rest is ignored.
    EXPECT_EQ(1, utf32()->countChars(b.data(), 7, 0));
    EXPECT_EQ(8, utf32()->getOffsetOfChar(b.data(), sz(b), 2));
    EXPECT_EQ(-1, utf32()->getOffsetOfChar(b.data(), sz(b), 3));
    EXPECT_EQ(4, utf32()->previousPosition(b.data(), sz(b), 8));
    // Fewer than four bytes lie before offset 3, so no unit can end there.
    EXPECT_EQ(-1, utf32()->previousPosition(b.data(), sz(b), 3));
    uint32_t c = 0;
    EXPECT_EQ(4, utf32()->decodePrevious(c, b.data(), sz(b), 8));
    EXPECT_EQ(0x110000u, c);
    EXPECT_EQ(4, utf32()->getEncodedSize(0xFFFFFFFF));
    unsigned char buf[4];
    EXPECT_EQ(4, utf32()->encodeChar(0xD800, buf, 4, 0));
    // No room: four bytes from offset 1 would pass the end of the buffer.
    EXPECT_EQ(1, utf32()->encodeChar(0xD800, buf, 4, 1));
    Bytes term = units32({5, 6, 0});
    EXPECT_EQ(8, utf32()->getTerminatedSize(term.data()));
}

TEST(CharEncoding, Latin1) {
    unsigned char buf[2] = {0, 0};
    // A character above 0xFF is replaced by a question mark and takes one byte, so it still counts
    // as written.
    EXPECT_EQ(1, latin1()->encodeChar(0x20AC, buf, 2, 0));
    EXPECT_EQ('?', buf[0]);
    EXPECT_EQ(1, latin1()->getEncodedSize(0x20AC));
    EXPECT_EQ(2, latin1()->encodeChar(0xE9, buf, 2, 1));
    EXPECT_EQ(0xE9, buf[1]);
    // The offset is already at the end of the buffer. The same 2 above meant one byte written at
    // 1, so a caller must compare the result with the offset it passed.
    EXPECT_EQ(2, latin1()->encodeChar(0x41, buf, 2, 2));
    // Each byte is its own code point, so 0x80 stays U+0080, and a zero byte inside a sized text
    // is a character. The terminated size below stops at that zero, giving 2.
    Bytes b = {0xE9, 0x80, 0x00, 0x41};
    checkDecode(latin1(), false, {{"byte", b, 1, 0x80, 2}, {"zero byte", b, 2, 0, 3}, {"end", b, 4, 0, -1}});
    checkDecodePrevious(latin1(), true, {{"byte", b, 1, 0xE9, 0}, {"start", b, 0, 0, -1}});
    EXPECT_EQ(4, latin1()->countChars(b.data(), 4, 0));
    EXPECT_EQ(4, latin1()->getOffsetOfChar(b.data(), 4, 4));
    EXPECT_EQ(-1, latin1()->getOffsetOfChar(b.data(), 4, 5));
    EXPECT_EQ(2, latin1()->getTerminatedSize(b.data()));
}

TEST(CharEncoding, CodePage) {
    // The ANSI code page here is 1252.
    Bytes b = {0x41, 0x80, 0xE9};
    // Byte 0x80 is the euro sign here, where Latin-1 gives U+0080.
    checkDecode(codePage(), true, {{"ascii", b, 0, 0x41, 1}, {"euro byte", b, 1, 0x20AC, 2}, {"e acute", b, 2, 0xE9, 3}});
    EXPECT_EQ(3, codePage()->countChars(b.data(), 3, 0));
    EXPECT_EQ(3, codePage()->getOffsetOfChar(b.data(), 3, 3));
    EXPECT_EQ(-1, codePage()->getOffsetOfChar(b.data(), 3, 4));
    // A character without a byte in the code page has size 0; Latin-1 would put a question mark in
    // its place.
    EXPECT_EQ(0, codePage()->getEncodedSize(0x10000));
    EXPECT_EQ(1, codePage()->getEncodedSize(0x41));
    EXPECT_EQ(1, codePage()->getEncodedSize(0xE9));
    // The C runtime would write U+0080-U+009F as bytes 0x80-0x9F, which read back as other
    // characters: refused.
    EXPECT_EQ(0, codePage()->getEncodedSize(0x80));
    EXPECT_EQ(0, codePage()->getEncodedSize(0x9F));
    unsigned char buf[2] = {0, 0};
    EXPECT_EQ(0, codePage()->encodeChar(0x80, buf, 2, 0));
    EXPECT_EQ(1, codePage()->encodeChar(0xE9, buf, 2, 0));
    EXPECT_EQ(0xE9, buf[0]);
    EXPECT_EQ(2, codePage()->encodeChar(0x42, buf, 2, 2));  // no room
    // Code that walks backward can ask this first, since each of the backward calls below throws
    // instead of returning -1.
    EXPECT_FALSE(codePage()->canStepBackwards());
    uint32_t c;
    EXPECT_THROW(codePage()->previousPosition(b.data(), 3, 2), CMethodNotImplementedError);
    EXPECT_THROW(codePage()->decodePrevious(c, b.data(), 3, 2), CMethodNotImplementedError);
    EXPECT_THROW(codePage()->decodePreviousStrict(c, b.data(), 3, 2), CMethodNotImplementedError);
    int n;
    uint32_t out[4];
    EXPECT_THROW(codePage()->decodeBackward(out, 4, n, b.data(), 3, 3, nullptr), CMethodNotImplementedError);
}

TEST(CharEncoding, BlockDecodingKeepsOffsets) {
    Bytes b = {0x41, 0x80, 0xC3, 0xA9, 0x42};
    uint32_t out[8];
    int offsets[9];
    int n = 0;
    // The result is the offset where decoding stopped, n receives the number of characters, and
    // offsets[i] is where the step to character i began.
    EXPECT_EQ(5, utf8()->decodeForward(out, 8, n, b.data(), sz(b), 0, offsets));
    ASSERT_EQ(3, n);
    EXPECT_EQ(0x41u, out[0]);
    EXPECT_EQ(0xE9u, out[1]);
    EXPECT_EQ(0x42u, out[2]);
    EXPECT_EQ(0, offsets[0]);
    EXPECT_EQ(1, offsets[1]);  // the lenient start: the skipped byte belongs to the step
    EXPECT_EQ(4, offsets[2]);
    // Room for two characters ends the block early, at 4, just before the last byte. The offsets
    // array is optional.
    EXPECT_EQ(4, utf8()->decodeForward(out, 2, n, b.data(), sz(b), 0, nullptr));
    EXPECT_EQ(2, n);
    // Going backward, the last character comes first and the offsets are true starts: 0xE9 is at 2
    // here, while the forward step to it began at 1.
    EXPECT_EQ(2, utf8()->decodeBackward(out, 2, n, b.data(), sz(b), 5, offsets));
    ASSERT_EQ(2, n);
    EXPECT_EQ(0x42u, out[0]);
    EXPECT_EQ(0xE9u, out[1]);
    EXPECT_EQ(4, offsets[0]);
    EXPECT_EQ(2, offsets[1]);
}

TEST(CharEncoding, EmptyAndEdgeOffsetsNeverReadOutside) {
    ICharEncoding* all[] = {utf8(), utf16(), utf32(), latin1(), codePage()};
    unsigned char one = 0x41;
    for (ICharEncoding* e : all) {
        uint32_t c = 7;
        // The pointer is valid but the size is 0, so the size alone must stop each call. Character
        // 0 of an empty text still has offset 0, being its end; character 1 has none.
        EXPECT_EQ(-1, e->decode(c, &one, 0, 0)) << e->getName();
        EXPECT_EQ(-1, e->decodeStrict(c, &one, 0, 0)) << e->getName();
        EXPECT_EQ(0, e->countChars(&one, 0, 0)) << e->getName();
        EXPECT_EQ(0, e->getOffsetOfChar(&one, 0, 0)) << e->getName();
        EXPECT_EQ(-1, e->getOffsetOfChar(&one, 0, 1)) << e->getName();
        EXPECT_EQ(-1, e->resync(&one, 0, 0)) << e->getName();
        // A negative offset is refused even though the buffer holds a character.
        EXPECT_EQ(-1, e->decode(c, &one, 1, -1)) << e->getName();
    }
}
