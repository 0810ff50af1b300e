// Strings made by copying keep their text in the block of the string object: every
// maker, in every encoding, gives a terminated copy that no longer depends on the
// source, with zero units inside the text kept when a size is given.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "rilo/CUTF8String.h"
#include "rilo/String.h"
#include "rilo/charEncodings.h"
#include "rilo/stringConversions.h"

using namespace rilo;

// Each case makes a string, overwrites the source and only then reads the string back. A string
// that still pointed at its source would show the fill bytes instead of the expected characters.
TEST(InlineText, EveryMakerCopiesTerminatesAndReadsBack) {
    // Sources the makers copy from; each case overwrites its source afterwards.
    char narrow[] = {'a', '\xE9', 0, 'z'};
    char latin1[] = {'a', '\xE9', 0, 'z'};
    char utf8[] = {'a', '\xC3', '\xA9', 0, 'z'};
    // Five units make four characters, since the last two are a surrogate pair; the size is 10
    // bytes.
    wchar_t wide[] = {L'a', 0xE9, 0, 0xD83D, 0xDE00};
    uint32_t utf32[] = {'a', 0xE9, 0, 0x1F600};
    // The same text as in wide, written as bytes with the low one first.
    unsigned char utf16[] = {'a', 0, 0xE9, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE};
    const char* plain = "plain";
    const uint32_t emoji[] = {0x1F600, 0};
    struct Case {
        const char* name;
        std::function<String()> make;
        // Empty where the source is a literal or is local to make, as there is nothing to
        // overwrite.
        std::function<void()> overwrite;
        int encoding;
        // In bytes, without the terminating zero unit.
        int size;
        std::vector<uint32_t> chars;
    };
    // The lambdas capture by reference and run later, in the loop, so the arrays above must
    // outlive the table. A length of -1 measures up to the first zero, which is why the text with
    // the tail gives two characters.
    const Case cases[] = {
        {"code page", [&] { return makeCPString(narrow, 4); }, [&] { std::memset(narrow, 'x', 4); },
         encodingIdCodePage, 4, {'a', 0xE9, 0, 'z'}},
        {"Latin-1", [&] { return makeLatin1String(latin1, 4); }, [&] { std::memset(latin1, 'x', 4); },
         encodingIdLatin1, 4, {'a', 0xE9, 0, 'z'}},
        {"UTF-8", [&] { return makeUTF8String(utf8, 5); }, [&] { std::memset(utf8, 'x', 5); }, encodingIdUTF8, 5,
         {'a', 0xE9, 0, 'z'}},
        {"UTF-16 bytes", [&] { return makeUTF16String(utf16, 10); }, [&] { std::memset(utf16, 'x', 10); },
         encodingIdUTF16, 10, {'a', 0xE9, 0, 0x1F600}},
        {"wide", [&] { return makeWCharString(wide, 5); }, [&] { std::memset(wide, 'x', sizeof wide); },
         encodingIdUTF16, 10, {'a', 0xE9, 0, 0x1F600}},
        {"UTF-32", [&] { return makeUTF32String(utf32, 4); }, [&] { std::memset(utf32, 'x', sizeof utf32); },
         encodingIdUTF32, 16, {'a', 0xE9, 0, 0x1F600}},
        {"wide up to the zero", [&] { return makeWCharString(L"a\x00e9\0tail", -1); }, [&] {}, encodingIdUTF16, 4, {'a', 0xE9}},
        {"String(const char*)", [&] { return String(plain); }, [&] {}, encodingIdCodePage, 5,
         {'p', 'l', 'a', 'i', 'n'}},
        {"String(const wchar_t*)", [&] { return String(L"w\x00e9"); }, [&] {}, encodingIdUTF16, 4, {'w', 0xE9}},
        {"String(const uint32_t*)", [&] { return String(emoji); }, [&] {}, encodingIdUTF32, 4, {0x1F600}},
        {"ASCII UTF-8 widened", [&] { return toWCharString(makeUTF8String("ascii", 5)); }, [&] {}, encodingIdUTF16,
         10, {'a', 's', 'c', 'i', 'i'}},
        {"terminated copy of a part",
         [&] {
             String whole = makeUTF8String("abcdef", 6);
             // Refers to the first three bytes of whole without copying. The byte after them is
             // 'd', not zero, so part is not terminated, and whole must live as long as part is
             // used.
             String part(P<IString>(new CUTF8String(static_cast<const char*>(whole->getData()), 3, -1,
                                                    CString::InitMode::reference),
                                    adoptRef));
             EXPECT_FALSE(part->isTerminated());
             // Both local strings are gone once make returns, so the result must own its three
             // characters and their zero.
             return String(part->getTerminated());
         },
         [&] {}, encodingIdUTF8, 3, {'a', 'b', 'c'}},
        {"empty", [&] { return makeWCharString(L"", 0); }, [&] {}, encodingIdUTF16, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String s = c.make();
        c.overwrite();
        EXPECT_EQ(c.encoding, s->getEncodingId());
        // The empty text must also give a real string object, not a null one.
        EXPECT_FALSE(s.isNull());
        EXPECT_TRUE(s->isTerminated());
        ASSERT_EQ(c.size, s->getSize());
        EXPECT_EQ(static_cast<int>(c.chars.size()), s.length());
        // The zero unit after the text.
        const unsigned char* bytes = static_cast<const unsigned char*>(s->getData());
        P<ICharEncoding> encoding = s->getEncoding();
        // The width of the zero depends on the encoding: one byte in UTF-8, two in UTF-16, four in
        // UTF-32. These bytes lie beyond getSize().
        for (int i = 0; i < encoding->getEncodedSize(0); ++i) EXPECT_EQ(0, bytes[c.size + i]);
        IString::Position at = IString::start();
        // Reading goes by position, so a zero inside the text is delivered like any other
        // character and does not end the walk.
        for (uint32_t expected : c.chars) EXPECT_EQ(expected, s->nextChar(at));
        // Operations that make new strings work on the copy as on any string.
        String upper = String(s->toUpper());
        // Just the length is compared, so the text of a new case must keep its character count in
        // upper case.
        EXPECT_EQ(s.length(), upper.length());
    }
}
