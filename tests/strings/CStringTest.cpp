/*
 * Checks the string classes through their common interface: positions, decoding, hashing,
 * ownership of buffers, slices and case mapping. Strings are built by factory functions, or
 * directly with a mode that copies or references the buffer, and are then read back. A position
 * pairs a character index with a byte offset, and most of the index tests turn on how the two
 * drift apart in encodings of variable width. Bytes or units that do not decode count towards the
 * size but not towards the length. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rilo/CCPString.h"
#include "rilo/CLatin1String.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CStringSlice.h"
#include "rilo/CUTF16String.h"
#include "rilo/CUTF32String.h"
#include "rilo/CUTF8String.h"
#include "rilo/CWCharString.h"
#include "rilo/String.h"
#include "rilo/charEncodings.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

typedef CString::InitMode Mode;

String utf8(const char* bytes, int size = -1) { return makeUTF8String(bytes, size); }

// The first number counts characters, the second bytes. An offset of -1 marks a position past the
// end.
IString::Position pos(int c, int b) {
    IString::Position p = {c, b};
    return p;
}

} // namespace

// Character 2 lies at byte 3, because 'a' takes one byte and U+00E9 two. The index equal to the
// length is still a valid position, at the byte size. One further keeps the index but has the
// offset -1, and a negative index gives npos.
TEST(CString, PositionOf) {
    String s = utf8("a\xC3\xA9z");  // a, e-acute, z: 4 bytes
    EXPECT_EQ(IString::npos, s->positionOf(-1));
    EXPECT_EQ(pos(0, 0), s->positionOf(0));
    EXPECT_EQ(pos(2, 3), s->positionOf(2));
    EXPECT_EQ(pos(3, 4), s->positionOf(3));
    EXPECT_EQ(pos(4, -1), s->positionOf(4));
}

TEST(CString, IntIndexOperationsWithAndWithoutMultiUnitCharacters) {
    // A wide unit is two bytes here, so character 2 starts at byte 6: two for 'a' and four for the
    // pair.
    const wchar_t pair[] = {L'a', 0xD83D, 0xDE00, L'b', L'c', 0};   // a, U+1F600, b, c
    // Character 1 is 'b', yet its position has offset 2, where the lone unit lies. Character 3 is
    // at offset 8, since the units before it, the lone one included, take eight bytes.
    const wchar_t lone[] = {L'a', 0xD800, L'b', L'c', L'd', 0};     // the lone surrogate is no character
    const uint32_t wide[] = {'a', 0x20AC, 'b', 'c', 0};
    struct IndexCase {
        const char* name;
        String text;
        int index;
        IString::Position position;  // positionOf(index)
        // Zero where the index is at the end or past it.
        uint32_t character;          // charAt(index)
    };
    // The cases set texts with one unit per character beside texts with wider or undecodable ones,
    // at the same kinds of index: inside, at the end and past it. In the bytes C3 28 41 the first
    // does not decode, so '(' is character 0 and 'A' is character 1 at offset 2.
    const IndexCase cases[] = {
        {"wide, one unit each", String(L"abcd"), 2, pos(2, 4), 'c'},
        {"wide, at the end", String(L"abcd"), 4, pos(4, 8), 0},
        {"wide, past the end", String(L"abcd"), 5, pos(5, -1), 0},
        {"wide, pair", String(pair), 2, pos(2, 6), 'b'},
        {"wide, pair, at the end", String(pair), 4, pos(4, 10), 0},
        {"wide, pair, past the end", String(pair), 5, pos(5, -1), 0},
        // The offset just after character 0: the lone unit is skipped only when read.
        {"wide, lone surrogate", String(lone), 1, pos(1, 2), 'b'},
        {"wide, lone surrogate, last", String(lone), 3, pos(3, 8), 'd'},
        {"wide, lone surrogate, past the end", String(lone), 5, pos(5, -1), 0},
        {"UTF-8, one byte each", utf8("abcd"), 3, pos(3, 3), 'd'},
        {"UTF-8, past the end", utf8("abcd"), 5, pos(5, -1), 0},
        {"UTF-8, two bytes", utf8("a\xC3\xA9zz"), 2, pos(2, 3), 'z'},
        {"UTF-8, four bytes", utf8("a\xF0\x9F\x98\x80z"), 2, pos(2, 5), 'z'},
        {"UTF-8, a byte that does not decode", utf8("\xC3\x28\x41"), 1, pos(1, 2), 'A'},
        {"UTF-8, a byte that does not decode, end", utf8("\xC3\x28\x41"), 2, pos(2, 3), 0},
        {"UTF-32", String(wide), 3, pos(3, 12), 'c'},
        {"Latin-1", makeLatin1String("ab\xE9"), 2, pos(2, 2), 0xE9},
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(c.position, c.text->positionOf(c.index)) << c.name;
        EXPECT_EQ(c.character, c.text->charAt(c.index)) << c.name;
        const int n = c.text.length();
        if (c.index < n) {
            // The character found from its own index, and a slice that starts there.
            EXPECT_EQ(c.position, c.text->find(c.character, c.index)) << c.name;
            // The slice for the lone surrogate begins at the unit that is skipped. It must still
            // report 4 - 1 = 3 characters and read 'b' first.
            String rest = c.text.substring(c.index, n);
            EXPECT_EQ(n - c.index, rest.length()) << c.name;
            EXPECT_EQ(c.character, rest->charAt(0)) << c.name;
        } else {
            // A search from the end or beyond finds nothing and does not fall back to an earlier
            // index, although several of the texts begin with 'a'.
            EXPECT_EQ(IString::npos, c.text->find(static_cast<uint32_t>('a'), c.index)) << c.name;
        }
    }
}

// Moving forward works from the offset it is given: from (1, 1), two characters add 2 + 1 bytes
// and give (3, 4). Past the end the index still grows by the full count, 1 + 4 = 5, and only the
// offset becomes -1.
TEST(CString, Advance) {
    String s = utf8("a\xC3\xA9z");
    EXPECT_EQ(pos(2, 3), s->advance(s->positionOf(0), 2));
    EXPECT_EQ(pos(3, 4), s->advance(s->positionOf(1), 2));
    EXPECT_EQ(pos(5, -1), s->advance(s->positionOf(1), 4));  // past the end
    EXPECT_EQ(pos(1, 1), s->advance(s->positionOf(1), 0));
    EXPECT_EQ(pos(1, 1), s->advance(s->positionOf(3), -2));  // recomputed from the start
    EXPECT_EQ(pos(3, -1), s->advance(pos(1, 99), 2));        // offset outside: nothing read
}

// nextChar reads at the position and then moves past the character, while previousChar moves back
// first and returns what it stepped over. Going forward and then back therefore visits the same
// characters in reverse.
TEST(CString, NextAndPreviousChar) {
    String s = utf8("a\xC3\xA9z");
    IString::Position p = IString::start();
    EXPECT_EQ(uint32_t('a'), s->nextChar(p));
    EXPECT_EQ(0xE9u, s->nextChar(p));
    EXPECT_EQ(pos(2, 3), p);
    EXPECT_EQ(uint32_t('z'), s->nextChar(p));
    EXPECT_EQ(0u, s->nextChar(p));  // at length: stays
    EXPECT_EQ(pos(3, 4), p);
    EXPECT_EQ(uint32_t('z'), s->previousChar(p));
    EXPECT_EQ(0xE9u, s->previousChar(p));
    EXPECT_EQ(pos(1, 1), p);
    EXPECT_EQ(uint32_t('a'), s->previousChar(p));
    EXPECT_EQ(0u, s->previousChar(p));
    EXPECT_EQ(pos(0, 0), p);
    // An offset outside the text yields 0 in both directions and leaves the position as it was.
    IString::Position outside = pos(1, 50);
    EXPECT_EQ(0u, s->nextChar(outside));
    EXPECT_EQ(pos(1, 50), outside);
    EXPECT_EQ(0u, s->previousChar(outside));
    EXPECT_EQ(pos(1, 50), outside);
    IString::Position bad = pos(1, -1);
    EXPECT_EQ(0u, s->nextChar(bad));
}

// Code page text cannot be walked backwards, so a caller has to ask canStepBackwards first. At the
// start there is nothing to step over, and the call returns 0 without throwing.
TEST(CString, PreviousCharOnCodePageThrows) {
    String s("abc");
    IString::Position p = s->positionOf(2);
    EXPECT_FALSE(s->canStepBackwards());
    EXPECT_THROW(s->previousChar(p), CMethodNotImplementedError);
    IString::Position start = IString::start();
    EXPECT_EQ(0u, s->previousChar(start));
    EXPECT_TRUE(String(L"abc")->canStepBackwards());
}

TEST(CString, CharAt) {
    String s = utf8("a\xC3\xA9z");
    EXPECT_EQ(0xE9u, s->charAt(1));
    EXPECT_EQ(0u, s->charAt(3));
    EXPECT_EQ(0u, s->charAt(pos(0, -1)));
    // charAt with a position uses only the byte offset, so index 77 does no harm and byte 3 gives
    // 'z'. charAtChecked also tests the index and returns 0.
    EXPECT_EQ(uint32_t('z'), s->charAt(pos(77, 3)));  // no range test on the index
    EXPECT_EQ(0u, s->charAtChecked(pos(77, 3)));
    EXPECT_EQ(0u, s->charAtChecked(-1));
    EXPECT_EQ(0u, s->charAtChecked(3));
    EXPECT_EQ(uint32_t('z'), s->charAtChecked(2));
}

// C3 announces a two-byte character, but '(' cannot continue it, so that byte adds to the size and
// not to the length. A string of nothing but such bytes is empty and still has a size of 2.
TEST(CString, InvalidBytesAreInvisible) {
    String s = utf8("\xC3(A");
    EXPECT_EQ(2, s.length());
    EXPECT_EQ(3, s->getSize());
    EXPECT_EQ(uint32_t('('), s->charAt(0));
    EXPECT_EQ(uint32_t('A'), s->charAt(1));
    String junk = utf8("\x80\x80");
    EXPECT_TRUE(junk.isEmpty());
    EXPECT_EQ(2, junk->getSize());
}

// The hash runs over decoded characters, not bytes, so equal texts agree in every encoding. Each
// step combines the character with the old hash shifted right by 2 and left by 3: for "ab" that is
// 98 ^ (97 >> 2) ^ (97 << 3) = 98 ^ 24 ^ 776 = 882.
TEST(CString, HashVectors) {
    struct Case {
        String s;
        uint32_t hash;
    } cases[] = {
        {String::empty(), 0},
        {String(), 0},
        {String("a"), 97},
        {String(L"ab"), 882},
        {utf8("ab"), 882},
        {makeLatin1String("ab"), 882},
        {String(L"abc"), (99u ^ (882u >> 2) ^ (882u << 3)) & 0x7FFFFFFF},
        {utf8("a\x80" "b"), 882},  // the invalid byte is skipped
    };
    for (const Case& c : cases) EXPECT_EQ(c.hash, c.s->hashCode());
    // Long texts stay within 31 bits and agree across encodings.
    String w(L"The quick brown fox jumps over the lazy dog \x00E9\x20AC");
    EXPECT_EQ(w->hashCode(), toUTF8String(w)->hashCode());
    EXPECT_EQ(0u, w->hashCode() & 0x80000000u);
}

TEST(CString, Utf32Kind) {
    const uint32_t text[] = {0x41, 0x1F600, 0x42, 0};
    P<IString> copied(new CUTF32String(text, 3, Mode::copy), adoptRef);
    EXPECT_EQ(12, copied->getSize());
    EXPECT_EQ(3, copied->length());
    EXPECT_TRUE(copied->isTerminated());
    EXPECT_NE(static_cast<const void*>(text), copied->getData());
    P<IString> referenced(new CUTF32String(text, 3, Mode::reference), adoptRef);
    // A referenced text with an explicit size counts as unterminated even though a zero follows it
    // in the array. With -1 the size is found by looking for that zero, so the string below is
    // terminated.
    EXPECT_FALSE(referenced->isTerminated());
    EXPECT_EQ(static_cast<const void*>(text), referenced->getData());
    EXPECT_EQ(0x1F600u, referenced->charAt(1));
    P<IString> measured(new CUTF32String(text, -1, Mode::reference), adoptRef);
    EXPECT_TRUE(measured->isTerminated());
    EXPECT_EQ(3, measured->length());
}

TEST(CString, KindsAndEncodings) {
    // In UTF-16 with the low byte first this is 'A', the pair D83D DE00 and a zero unit: 6 bytes
    // and 2 characters.
    const unsigned char bytes[] = {0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0x00};
    struct Case {
        P<IString> s;
        int id;
        // Sizes are given in bytes, so 4 bytes of L"xyz" hold only "xy". In the last row the
        // caller states a length of 2 for "abc", and length() returns that number without counting
        // again.
        int length;
        int size;
        bool terminated;
    } cases[] = {
        {P<IString>(new CCPString("ab\xE9"), adoptRef), encodingIdCodePage, 3, 3, true},
        {P<IString>(new CUTF8String("a\xC3\xA9", 3, -1, Mode::reference), adoptRef), encodingIdUTF8, 2, 3, false},
        {P<IString>(new CUTF16String(bytes), adoptRef), encodingIdUTF16, 2, 6, true},
        {P<IString>(new CUTF16String(bytes, 6, -1, Mode::reference), adoptRef), encodingIdUTF16, 2, 6, false},
        {P<IString>(new CWCharString(L"xyz", 4, -1, Mode::reference), adoptRef), encodingIdUTF16, 2, 4, false},
        {P<IString>(new CWCharString(L"xyz", 4, -1, Mode::copy), adoptRef), encodingIdUTF16, 2, 4, true},
        {P<IString>(new CLatin1String("\xE9\xFF", -1), adoptRef), encodingIdLatin1, 2, 2, true},
        {P<IString>(new CLatin1String("\xE9\xFF", 1, Mode::reference), adoptRef), encodingIdLatin1, 1, 1, false},
        {P<IString>(new CUTF8String("abc", -1, 2, Mode::reference), adoptRef), encodingIdUTF8, 2, 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, c.s->getEncodingId());
        EXPECT_TRUE(c.s->hasEncoding(c.id));
        EXPECT_EQ(c.id, c.s->getEncoding()->getId());
        EXPECT_EQ(c.length, c.s->length());
        EXPECT_EQ(c.size, c.s->getSize());
        EXPECT_EQ(c.terminated, c.s->isTerminated());
        EXPECT_FALSE(c.s->isNull());
    }
    // A copy writes the zero unit of its encoding after the text.
    P<IString> w(new CWCharString(L"xyz", 4, -1, Mode::copy), adoptRef);
    // The literal has 'z' at this index, so the zero can only come from the copy.
    EXPECT_EQ(0, static_cast<const wchar_t*>(w->getData())[2]);
}

TEST(CString, AdoptedBufferIsOwned) {
    // Ownership passes to the string with the adopt call, which is why the test does not delete
    // the buffer.
    char* text = new char[4];
    std::strcpy(text, "abc");
    String s = adoptCPString(text);
    EXPECT_EQ(static_cast<const void*>(text), s->getData());
    EXPECT_TRUE(s->isTerminated());
    EXPECT_EQ(3, s.length());
}

TEST(CString, GetTerminated) {
    String lit = String::lit(L"abc");
    // A string that is already terminated returns itself. Otherwise a terminated copy is made, as
    // for the reference below, whose text is followed by 'd'.
    EXPECT_EQ(lit.get(), lit->getTerminated().get());
    String ref = referenceWCharString(L"abcdef", 3);
    EXPECT_FALSE(ref->isTerminated());
    P<IString> t = ref->getTerminated();
    EXPECT_NE(ref.get(), t.get());
    EXPECT_TRUE(t->isTerminated());
    EXPECT_EQ(3, t->length());
    // Eight bytes cover three wide units and the zero after them.
    EXPECT_EQ(0, std::memcmp(t->getData(), L"abc", 8));
}

TEST(CString, SliceSharesBytes) {
    String s = utf8("a\xC3\xA9z!");
    // The end position is exclusive: offsets 1 to 4 give 3 bytes, which are U+00E9 and 'z'.
    P<IString> slice(new CStringSlice(s.get(), s->positionOf(1), s->positionOf(3)), adoptRef);
    EXPECT_EQ(static_cast<const unsigned char*>(s->getData()) + 1, slice->getData());
    EXPECT_EQ(2, slice->length());
    EXPECT_EQ(3, slice->getSize());
    EXPECT_FALSE(slice->isTerminated());
    EXPECT_EQ(0xE9u, slice->charAt(0));
    EXPECT_EQ(uint32_t('z'), slice->charAt(1));
    P<IString> t = slice->getTerminated();
    EXPECT_TRUE(t->isTerminated());
    // The fourth byte compared is the terminator, where the source has '!'.
    EXPECT_EQ(0, std::memcmp(t->getData(), "\xC3\xA9z", 4));
    // The slice keeps its source alive.
    s = String();
    EXPECT_EQ(uint32_t('z'), slice->charAt(1));
}

TEST(CString, CaseMapping) {
    String abc = utf8("abc");
    P<IString> upper = abc->toUpper();
    EXPECT_NE(abc.get(), upper.get());
    EXPECT_EQ(encodingIdUTF8, upper->getEncodingId());
    EXPECT_EQ(0, std::memcmp(upper->getData(), "ABC", 4));
    EXPECT_TRUE(upper->isTerminated());
    String ABC = utf8("ABC");
    // When mapping changes nothing, the same object is returned and no new string is made.
    EXPECT_EQ(ABC.get(), ABC->toUpper().get());
    EXPECT_EQ(String::empty().get(), String::empty()->toLower().get());
    // Size changes: U+0130 (2 bytes) lowers to "i" (1 byte); U+023A has no mapping in 4.0.
    String mixed = utf8("\xC4\xB0X\xC8\xBA");
    P<IString> lower = mixed->toLower();
    EXPECT_EQ(3, lower->length());
    // The source has 2 + 1 + 2 = 5 bytes and the result 1 + 1 + 2 = 4, so the size of the result
    // cannot be taken from the source.
    EXPECT_EQ(4, lower->getSize());
    EXPECT_EQ(0, std::memcmp(lower->getData(), "ix\xC8\xBA", 5));
    String wide(L"\x03A3\xD801\xDC00");  // Sigma, Deseret capital long I
    P<IString> wl = wide->toLower();
    EXPECT_EQ(0x3C3u, wl->charAt(0));
    // The surrogate pair must be mapped as one character, U+10400 to U+10428.
    EXPECT_EQ(0x10428u, wl->charAt(1));
    EXPECT_EQ(encodingIdUTF16, wl->getEncodingId());
}

TEST(CString, CaseMappingKeepsWhatTheEncodingCannotStore) {
    // Code page 1252 in the "C" runtime locale: bytes 0x80 (euro) and 0x8A (S caron) decode
    // but cannot be encoded back; they must survive lower- and upper-casing.
    String cp("a\x80\x8A" "b");
    P<IString> up = cp->toUpper();
    EXPECT_EQ(4, up->length());
    // The literals are split before the last letter because B is a hex digit and would otherwise
    // be read as part of the escape.
    EXPECT_EQ(0, std::memcmp(up->getData(), "A\x80\x8A" "B", 5));
    EXPECT_EQ(encodingIdCodePage, up->getEncodingId());
    P<IString> low = String("\x80\x8A")->toLower();
    EXPECT_EQ(2, low->length());
    // Latin-1 y-diaeresis uppers to U+0178, which Latin-1 cannot hold: it stays.
    String l1 = makeLatin1String("\xFF" "a");
    P<IString> lu = l1->toUpper();
    // One character that cannot be stored does not stop the others from being mapped: U+00FF stays
    // and 'a' becomes 'A'.
    EXPECT_EQ(0, std::memcmp(lu->getData(), "\xFF" "A", 3));
    String onlyY = makeLatin1String("\xFF");
    EXPECT_EQ(onlyY.get(), onlyY->toUpper().get());  // nothing could change
}

TEST(CString, CompareToOrdersNonStringsByClass) {
    String s(L"x");
    // The argument is an encoding and not a string. Only inequality is asserted, so the test does
    // not fix which of the two sorts first.
    EXPECT_NE(0, s->compareTo(getUTF8Encoding().get()));
}
