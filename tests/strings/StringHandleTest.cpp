#include <gtest/gtest.h>

#include <cstring>

#include "rilo/CString.h"
#include "rilo/ICharEncoding.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"

using namespace rilo;

TEST(StringHandle, WideAndNarrowCopies) {
    String w(L"abc");
    String n("abc");
    EXPECT_EQ(3, w.length());
    EXPECT_EQ(6, w->getSize());
    EXPECT_EQ(3, n->getSize());
    EXPECT_EQ(encodingIdUTF16, w->getEncodingId());
    EXPECT_EQ(encodingIdCodePage, n->getEncodingId());
    EXPECT_EQ(0, std::memcmp(w->getData(), L"abc", 8));
    EXPECT_EQ(uint32_t('b'), w->charAt(1));
    EXPECT_EQ(uint32_t('c'), n->charAt(2));
    IString::Position p = IString::start();
    EXPECT_EQ(uint32_t('a'), n->nextChar(p));
    EXPECT_EQ(1, p.charIndex);
    EXPECT_EQ(1, p.byteOffset);
    IString::Position q = w->positionOf(2);
    EXPECT_EQ(2, q.charIndex);
    EXPECT_EQ(4, q.byteOffset);
}

TEST(StringHandle, DefaultIsNullUtf8) {
    String s;
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(encodingIdUTF8, s->getEncodingId());
    EXPECT_FALSE(String::empty().isNull());
    EXPECT_TRUE(String::empty().isEmpty());
}

TEST(StringHandle, NullVersusEmptyForEveryConstructor) {
    const char* noNarrow = nullptr;
    const wchar_t* noWide = nullptr;
    const uint32_t* noPoints = nullptr;
    const IString* noString = nullptr;
    const uint32_t points[] = {0};
    struct Case {
        const char* name;
        String s;
        bool isNull;
        int id;
    } cases[] = {
        {"default", String(), true, encodingIdUTF8},
        {"null char*", String(noNarrow), true, encodingIdCodePage},
        {"null wchar_t*", String(noWide), true, encodingIdUTF16},
        {"null code points", String(noPoints), true, encodingIdUTF32},
        {"null IString*", String(noString), true, encodingIdUTF8},
        {"null P", String(P<IString>()), true, encodingIdUTF8},
        {"null narrow literal", String::lit(noNarrow), true, encodingIdUTF8},
        {"null wide literal", String::lit(noWide), true, encodingIdUTF16},
        {"empty char*", String(""), false, encodingIdCodePage},
        {"empty wchar_t*", String(L""), false, encodingIdUTF16},
        {"empty code points", String(points), false, encodingIdUTF32},
        {"empty narrow literal", String::lit(""), false, encodingIdCodePage},
        {"empty wide literal", String::lit(L""), false, encodingIdUTF16},
        {"shared empty", String::empty(), false, encodingIdUTF8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.isNull, c.s.isNull()) << c.name;
        EXPECT_EQ(c.id, c.s->getEncodingId()) << c.name;
        EXPECT_EQ(0, c.s.length()) << c.name;
        EXPECT_TRUE(c.s.isEmpty()) << c.name;
        EXPECT_EQ(0, c.s->getSize()) << c.name;
        EXPECT_TRUE(c.s->isTerminated()) << c.name;
        EXPECT_EQ(0u, c.s->hashCode()) << c.name;
        ASSERT_NE(nullptr, c.s->getData()) << c.name;
        EXPECT_EQ(0, static_cast<const unsigned char*>(c.s->getData())[0]) << c.name;
    }
    // One shared null string per kind, however it is reached.
    EXPECT_EQ(String().get(), getNullUTF8String().get());
    EXPECT_EQ(String(noNarrow).get(), getNullCPString().get());
    EXPECT_EQ(String(noWide).get(), String::lit(noWide).get());
    EXPECT_EQ(String::empty().get(), String::empty().get());
    EXPECT_NE(String::empty().get(), String().get());
    EXPECT_TRUE(getNullLatin1String()->isNull());
    EXPECT_TRUE(getNullUTF16String()->isNull());
    EXPECT_EQ(encodingIdLatin1, getNullLatin1String()->getEncodingId());
    EXPECT_EQ(encodingIdUTF16, getNullUTF16String()->getEncodingId());
}

TEST(StringHandle, LiteralsAreReferencedBuffersCopied) {
    static const char narrow[] = "lit";
    static const wchar_t wide[] = L"lit";
    String ln = String::lit(narrow);
    String lw = String(literalText, wide);
    EXPECT_EQ(static_cast<const void*>(narrow), ln->getData());
    EXPECT_EQ(static_cast<const void*>(wide), lw->getData());
    EXPECT_EQ(encodingIdCodePage, ln->getEncodingId());
    EXPECT_TRUE(lw->isTerminated());
    // A buffer (even an array) is copied, so changing it later changes nothing.
    wchar_t buf[8] = L"abc";
    char nbuf[8] = "abc";
    String cw(buf);
    String cn(nbuf);
    EXPECT_NE(static_cast<const void*>(buf), cw->getData());
    EXPECT_NE(static_cast<const void*>(nbuf), cn->getData());
    buf[0] = L'z';
    nbuf[0] = 'z';
    EXPECT_EQ(uint32_t('a'), cw->charAt(0));
    EXPECT_EQ(uint32_t('a'), cn->charAt(0));
}

TEST(StringHandle, CopyMoveAndAssign) {
    String a(L"abc");
    String b(a);
    EXPECT_EQ(a.get(), b.get());
    String c(std::move(b));
    EXPECT_EQ(a.get(), c.get());
    EXPECT_TRUE(b.isNull());  // moved-from handles stay callable
    b = c;
    EXPECT_EQ(a.get(), b.get());
    b = b;
    EXPECT_EQ(a.get(), b.get());
    String d;
    d = std::move(c);
    EXPECT_EQ(a.get(), d.get());
    EXPECT_EQ(3, d.length());
    P<IString> p = a.ref();
    EXPECT_EQ(a.get(), p.get());
    String fromP(std::move(p));
    EXPECT_EQ(a.get(), fromP.get());
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(a.get(), fromP.terminated().get());
}
