#include <gtest/gtest.h>

#include "rilo/CParseError.h"
#include "rilo/CURI.h"
#include "rilo/percentEncoding.h"
#include "rilo/stringConversions.h"
#include "uriTestSupport.h"

using namespace rilo;

namespace {

#define N nullptr

TEST(PercentEncode, Table) {
    struct { const wchar_t* text; const wchar_t* allowed; const wchar_t* result; } cases[] = {
        {L"a b%c", N, L"a%20b%25c"},
        {L"-_.!~*'()azAZ09", N, L"-_.!~*'()azAZ09"},
        {L"a/b:c@d", L";:,/@&=+$", L"a/b:c@d"},
        {L"a/b?c#d", L";:,/@&=+$", L"a/b%3Fc%23d"},
        {L"a/b", N, L"a%2Fb"},
        {L"\u00FC\u20AC\U0001F600", N, L"\u00FC\u20AC\U0001F600"},
        {L"\x01\x7F\\", N, L"%01%7F%5C"},
        {L"", N, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(want(c.result), show(percentEncode(String(c.text), c.allowed))) << narrow(c.text);
    }
}

TEST(PercentEncode, NulIsNeverAllowed) {
    String withNul = makeWCharString(L"a\0b", 3);
    EXPECT_EQ(L"a%00b", show(percentEncode(withNul, L";:,/@&=+$")));
    EXPECT_EQ(L"a%00b", show(percentEncode(withNul, nullptr)));
}

TEST(PercentEncode, NullStaysNull) { EXPECT_TRUE(percentEncode(String(), L"/").isNull()); }

TEST(PercentDecode, Table) {
    struct { const wchar_t* text; int minimum; const wchar_t* result; } cases[] = {
        {L"%41", 0, L"A"},
        {L"%41", 0x80, L"%41"},
        {L"%2541", 0, L"%41"},
        {L"%E9", 0, L"\u00E9"},
        {L"%e9", 0, L"\u00E9"},
        {L"%C3x", 0, L"\u00C3x"},
        {L"%C3%A9", 0, L"\u00E9"},
        {L"%C3%A9", 0x80, L"\u00E9"},
        // Below the minimum nothing changes, and the walk goes on inside the run.
        {L"%C3%A9", 0x100, L"%C3%A9"},
        {L"%F0%9F%98%80", 0, L"\U0001F600"},
        {L"%E2%82%AC%41", 0x80, L"\u20AC%41"},
        {L"%", 0, L"%"},
        {L"%4", 0, L"%4"},
        {L"%zz%4g", 0, L"%zz%4g"},
        {L"100%", 0, L"100%"},
        {L"%%41", 0, L"%A"},
        // C0 is no lead byte; each byte is then read on its own.
        {L"%C0%80", 0, L"\u00C0\u0080"},
        {L"%C1%81", 0, L"A"},
        {L"%F8%80", 0, L"\u00F8\u0080"},
        {L"%F4%90%80%80", 0, L"\u00F4\u0090\u0080\u0080"},
        {L"%E2%82", 0, L"\u00E2\u0082"},
        {L"plain", 0, L"plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(want(c.result), show(percentDecode(String(c.text), c.minimum)))
            << narrow(c.text) << " min " << c.minimum;
    }
}

TEST(PercentDecode, NullStaysNullAndNulIsKept) {
    EXPECT_TRUE(percentDecode(String(), 0).isNull());
    String decoded = percentDecode(String("a%00b"), 0);
    EXPECT_EQ(3, decoded.length());
    EXPECT_EQ(0u, decoded->charAt(1));
}

TEST(PercentEncodeCodePoint, Table) {
    struct { int codePoint; const wchar_t* result; } cases[] = {
        {0x41, L"%41"}, {0xE9, L"%C3%A9"}, {0x20AC, L"%E2%82%AC"},
        {0x1F600, L"%F0%9F%98%80"}, {0x110000, L""}, {-1, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(want(c.result), show(percentEncodeCodePoint(c.codePoint))) << c.codePoint;
    }
}

TEST(CURIComponents, Table) {
    struct {
        const wchar_t* scheme; const wchar_t* path; const wchar_t* host; const wchar_t* port;
        const wchar_t* userInfo; const wchar_t* query; const wchar_t* fragment;
        const wchar_t* text; const wchar_t* rawPath; const wchar_t* rawAuthority; int portValue; bool relative;
    } cases[] = {
        // A host puts a "/" in front of the path.
        {L"file", L"C:/x y.txt", L"", N, N, N, N, L"file:///C:/x%20y.txt", L"/C:/x%20y.txt", L"", -1, false},
        {L"file", L"C:\\a b.txt", L"", N, N, N, N, L"file:///C:%5Ca%20b.txt", L"/C:%5Ca%20b.txt", L"", -1, false},
        {N, L"a/b", N, N, N, N, N, L"a/b", L"a/b", N, -1, true},
        {L"proto", L"/p", L"h", L"81", L"u:x@y", L"q=1 2&r=/?", L"f g#", 
         L"proto://u:x%40y@h:81/p?q=1%202&r=/?#f%20g%23", L"/p", L"u:x%40y@h:81", 81, false},
        {L"file", N, L"server", N, N, N, N, L"file://server", N, L"server", -1, false},
        {L"proto", L"/a/./b/../c", N, N, N, N, N, L"proto:/a/c", L"/a/c", N, -1, false},
        {L"http", L"p", L"h", N, N, N, N, L"http://h/p", L"/p", L"h", -1, false},
        {L"file", L"/\u00FC", L"", N, N, N, N, L"file:///\u00FC", L"/\u00FC", L"", -1, false},
        {N, L"dir/a.txt", N, N, N, N, L"frag", L"dir/a.txt#frag", L"dir/a.txt", N, -1, true},
        {L"proto", N, N, L"8", N, N, N, L"proto://:8", N, L":8", 8, false},
    };
    for (const auto& c : cases) {
        CURI u{String(c.scheme), String(c.path), String(c.host), String(c.port),
               String(c.userInfo), String(c.query), String(c.fragment)};
        SCOPED_TRACE(narrow(c.text));
        EXPECT_EQ(want(c.text), show(u.toString()));
        EXPECT_EQ(want(c.rawPath), show(u.getRawPath()));
        EXPECT_EQ(want(c.rawAuthority), show(u.getRawAuthority()));
        EXPECT_EQ(c.portValue, u.getPort());
        EXPECT_EQ(c.relative, u.isRelative());
        EXPECT_TRUE(u.isHierarchical());
        // Decoded components come back as given (dot segments aside).
        if (c.userInfo) {
            EXPECT_EQ(want(c.userInfo), show(u.getUserInfo()));
        }
        if (c.query) {
            EXPECT_EQ(want(c.query), show(u.getQuery()));
        }
        if (c.fragment) {
            EXPECT_EQ(want(c.fragment), show(u.getFragment()));
        }
        // The text form parses back to the same URI.
        CURI again(u.toString());
        EXPECT_EQ(show(u.toString()), show(again.toString()));
    }
}

TEST(CURIComponents, SchemeSpecificPartAndPathParts) {
    CURI u(String("proto"), String("/d/n.x"), String("h"), String(), String(), String("q"), String("f"));
    EXPECT_EQ(L"//h/d/n.x?q#f", show(u.getRawSchemeSpecificPart()));
    EXPECT_EQ(L"n.x", show(u.getFileName()));
    EXPECT_EQ(L".x", show(u.getExtension()));
    EXPECT_EQ(L"/d/", show(u.getFolderPath()));
}

TEST(CURIComponents, BadPortTextThrowsTheParseError) {
    EXPECT_THROW(CURI(String("proto"), String("/a"), String("h"), String("8x"), String(), String(), String()),
                 CParseError);
}

} // namespace
