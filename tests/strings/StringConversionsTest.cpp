#include <gtest/gtest.h>

#include <cstring>

#include "rilo/CLatin1String.h"
#include "rilo/String.h"
#include "rilo/charEncodings.h"
#include "rilo/stringConversions.h"

using namespace rilo;

TEST(StringConversions, ToWCharString) {
    String lit = String::lit(L"abc");
    EXPECT_EQ(lit.get(), toWCharString(lit).get());
    String made = makeWCharString(L"abcdef", 3);
    EXPECT_EQ(made.get(), toWCharString(made).get());
    EXPECT_EQ(3, made.length());
    String ref = referenceWCharString(L"abcdef", 3);
    String conv = toWCharString(ref);
    EXPECT_NE(ref.get(), conv.get());
    EXPECT_TRUE(conv->isTerminated());
    EXPECT_EQ(0, std::memcmp(conv->getData(), L"abc", 8));
    String u16 = makeUTF16String(L"xy", 4);
    EXPECT_EQ(u16.get(), toWCharString(u16).get());  // the UTF-16 byte kind counts
    String fromUtf8 = toWCharString(makeUTF8String("a\xE2\x82\xAC"));
    EXPECT_EQ(encodingIdUTF16, fromUtf8->getEncodingId());
    EXPECT_EQ(0, std::memcmp(fromUtf8->getData(), L"a\x20AC", 6));
}

TEST(StringConversions, NullnessSurvives) {
    String nullCP(static_cast<const char*>(nullptr));
    EXPECT_EQ(getNullUTF8String().get(), toUTF8String(nullCP).get());
    EXPECT_EQ(nullCP.get(), toCPString(nullCP).get());
    EXPECT_EQ(getNullLatin1String().get(), toLatin1String(String()).get());
    EXPECT_EQ(getNullWCharString().get(), toWCharString(String()).get());
    EXPECT_FALSE(toUTF8String(String::lit(L""))->isNull());
}

TEST(StringConversions, UnencodableCharacters) {
    String text = makeUTF8String("a\xE2\x82\xAC" "b");
    String l1 = toLatin1String(text);
    EXPECT_EQ(3, l1.length());
    EXPECT_EQ(uint32_t('?'), l1->charAt(1));
    EXPECT_EQ(encodingIdLatin1, l1->getEncodingId());
    String cp = toCPString(text);  // the "C" runtime locale cannot write U+20AC
    EXPECT_EQ(2, cp.length());
    EXPECT_EQ(0, std::memcmp(cp->getData(), "ab", 3));
    // U+0080 would come back as the euro sign from the code page: left out too.
    const uint32_t c1[] = {0x41, 0x80, 0x9F, 0xE9, 0};
    String roundTrip = toCPString(makeUTF32String(c1));
    EXPECT_EQ(2, roundTrip.length());
    EXPECT_EQ(0xE9u, roundTrip->charAt(1));
    // UTF-8 leaves out values above U+10FFFF; UTF-16 also leaves out surrogates.
    const uint32_t odd[] = {0x110000, 0xD800, 0x10FFFF, 0};
    EXPECT_EQ(2, toUTF8String(makeUTF32String(odd)).length());
    EXPECT_EQ(1, toWCharString(makeUTF32String(odd)).length());
    CLatin1String direct(text.get());
    EXPECT_EQ(3, direct.length());
}

TEST(StringConversions, Makers) {
    EXPECT_EQ(getNullWCharString().get(), makeWCharString(nullptr, 5).get());
    EXPECT_EQ(getNullCPString().get(), makeCPString(nullptr).get());
    EXPECT_EQ(getNullLatin1String().get(), makeLatin1String(nullptr).get());
    EXPECT_EQ(getNullUTF8String().get(), makeUTF8String(nullptr).get());
    EXPECT_EQ(getNullUTF16String().get(), makeUTF16String(nullptr).get());
    EXPECT_EQ(getNullUTF32String().get(), makeUTF32String(nullptr).get());
    String w = wcharStringFromUTF8(nullptr, 0);
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(w.isEmpty());
    EXPECT_FALSE(wcharStringFromUTF16(nullptr, 0).isNull());
    String fromUtf8 = wcharStringFromUTF8("a\xC3\xA9\0tail", 8);
    EXPECT_EQ(2, fromUtf8.length());  // ends at the first zero character
    EXPECT_EQ(0xE9u, fromUtf8->charAt(1));
    String fromUtf16 = wcharStringFromUTF16(L"ab\0c", 8);
    EXPECT_EQ(2, fromUtf16.length());
    const uint32_t pts[] = {0x1F600, 0x41, 0x42};
    String u32 = makeUTF32String(pts, 2);
    EXPECT_EQ(2, u32.length());
    EXPECT_EQ(8, u32->getSize());
    EXPECT_TRUE(u32->isTerminated());
    String cp = makeCPString("abc", 2);
    EXPECT_EQ(2, cp.length());
    EXPECT_TRUE(cp->isTerminated());
    String l1 = makeLatin1String("\xE9\xFF", -1);
    EXPECT_EQ(0xFFu, l1->charAt(1));
}

TEST(StringConversions, ReferenceWCharString) {
    const wchar_t units[] = {0xD83D, 0xDE00, 0x41, 0x42};
    String r = referenceWCharString(units, 3);
    EXPECT_EQ(2, r.length());
    EXPECT_EQ(6, r->getSize());
    EXPECT_FALSE(r->isTerminated());
    EXPECT_EQ(static_cast<const void*>(units), r->getData());
    wchar_t* owned = new wchar_t[3];
    owned[0] = L'h';
    owned[1] = L'i';
    owned[2] = 0;
    String a = adoptWCharString(owned);
    EXPECT_EQ(static_cast<const void*>(owned), a->getData());
    EXPECT_EQ(2, a.length());
}

TEST(StringConversions, TranscodingSkipsInvalidBytesAndReadsTheCodePage) {
    String broken = makeUTF8String("a\x80\xC3(\xE2\x82\xAC");  // a, junk, lone lead, (, euro
    String wide = toWCharString(broken);
    EXPECT_EQ(3, wide.length());
    EXPECT_EQ(6, wide->getSize());
    EXPECT_EQ(0, std::memcmp(wide->getData(), L"a(\x20AC", 8));
    String cp("\x80\xE9");  // code page 1252: euro sign, e acute
    String u8 = toUTF8String(cp);
    EXPECT_EQ(2, u8.length());
    EXPECT_EQ(0, std::memcmp(u8->getData(), "\xE2\x82\xAC\xC3\xA9", 6));
    EXPECT_EQ(cp->hashCode(), u8->hashCode());
}
