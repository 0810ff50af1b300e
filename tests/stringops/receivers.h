#ifndef TESTS_STRINGOPS_RECEIVERS_H
#define TESTS_STRINGOPS_RECEIVERS_H

// Shared by the string-operation tests: one text in every encoding that can hold it,
// needles in every argument form, and readable views of results.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rilo/CCharCursor.h"
#include "rilo/IString.h"
#include "rilo/String.h"
#include "rilo/charEncodings.h"
#include "rilo/stringConversions.h"

namespace stringops_test {

using rilo::IString;
using rilo::String;
typedef IString::Position Position;

/// The code points of a string, in order.
inline std::u32string codePoints(const IString* s) {
    std::u32string out;
    rilo::CCharCursor cursor(s);
    while (cursor.next()) out.push_back(static_cast<char32_t>(cursor.current()));
    return out;
}
inline std::u32string codePoints(const rilo::P<IString>& s) { return codePoints(s.get()); }
inline std::u32string codePoints(const String& s) { return codePoints(s.get()); }

inline String utf32(const std::u32string& text) {
    return rilo::makeUTF32String(reinterpret_cast<const uint32_t*>(text.c_str()), static_cast<int>(text.size()));
}

/// UTF-16 units of a text without surrogate code points.
inline std::wstring wide(const std::u32string& text) {
    std::wstring out;
    for (char32_t c : text) {
        if (c >= 0x10000) {
            out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    return out;
}

inline bool isLatin1(const std::u32string& text) {
    for (char32_t c : text)
        if (c > 0xFF) return false;
    return true;
}

/// Latin-1 bytes of a text whose code points are all below 256.
inline std::string narrow(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    return out;
}

struct Receiver {
    const char* kind;
    String str;
};

/// The text as a UTF-8, UTF-16, UTF-32, Latin-1 and code-page string, each kind only
/// when it holds every character of the text.
inline std::vector<Receiver> receiversOf(const std::u32string& text) {
    String source = utf32(text);
    Receiver all[] = {{"UTF-8", rilo::toUTF8String(source)},
                      {"UTF-16", rilo::toWCharString(source)},
                      {"UTF-32", source},
                      {"Latin-1", rilo::toLatin1String(source)},
                      {"code page", rilo::toCPString(source)}};
    std::vector<Receiver> out;
    for (const Receiver& r : all)
        if (codePoints(r.str) == text) out.push_back(r);
    return out;
}

/// A needle in each argument form that can carry it.
struct Needle {
    explicit Needle(const std::u32string& t)
        : text(t), wideText(wide(t)), narrowText(narrow(t)), hasNarrow(isLatin1(t)),
          asUTF16(rilo::toWCharString(utf32(t))), asUTF8(rilo::toUTF8String(utf32(t))) {}
    std::u32string text;
    std::wstring wideText;
    std::string narrowText;
    bool hasNarrow;
    String asUTF16;
    String asUTF8;
};

/// Calls check(form name, result) with op applied to each needle form.
template <class Op, class Check>
void forEachForm(const Needle& needle, Op op, Check check) {
    check("wchar_t*", op(needle.wideText.c_str()));
    if (needle.hasNarrow) check("char*", op(needle.narrowText.c_str()));
    check("UTF-16 IString", op(static_cast<const IString*>(needle.asUTF16.get())));
    check("UTF-8 IString", op(static_cast<const IString*>(needle.asUTF8.get())));
}

inline Position at(const String& s, int index) { return s->positionOf(index); }

/// The end position {length, size}.
inline Position endOf(const String& s) {
    Position p = {s->length(), s->getSize()};
    return p;
}

inline const IString::Position& npos() { return IString::npos; }

/// True when result is the position of character index in s (both fields exact).
inline ::testing::AssertionResult isAt(const String& s, int index, Position result) {
    Position expected = index < 0 ? IString::npos : s->positionOf(index);
    if (result == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got {" << result.charIndex << ", " << result.byteOffset
                                         << "}, expected {" << expected.charIndex << ", " << expected.byteOffset
                                         << "}";
}

/// True when the bytes of view lie inside the bytes of source.
inline bool sharesBytes(const IString* view, const IString* source) {
    const char* v = static_cast<const char*>(view->getData());
    const char* s = static_cast<const char*>(source->getData());
    return v >= s && v + view->getSize() <= s + source->getSize();
}

/// True when a zero unit of the string's encoding follows its bytes.
inline bool zeroUnitFollows(const IString* s) {
    rilo::P<rilo::ICharEncoding> e = s->getEncoding();
    int zero = e->getEncodedSize(0);
    const unsigned char* end = static_cast<const unsigned char*>(s->getData()) + s->getSize();
    for (int i = 0; i < zero; ++i)
        if (end[i] != 0) return false;
    return true;
}

/// One row of a set-search table: where find (and its no-case form) stops in text,
/// searching from start for any member of set, and which member it met.
struct SetSearchCase {
    const char32_t* text;
    const char32_t* set;
    int start;
    int index;
    int which;
    int noCaseIndex;
    int noCaseWhich;
};

/// Checks a set-search table for every receiver and every set form (UTF-16 and UTF-32,
/// narrow when the set is Latin-1), with index and position starts. find(str, set, start,
/// which) and findNoCase(...) call the operation under test.
template <size_t N, class Find, class FindNoCase>
void checkSetSearchTable(const SetSearchCase (&cases)[N], Find find, FindNoCase findNoCase) {
    for (const SetSearchCase& c : cases) {
        std::u32string members = c.set;
        std::wstring wideSet = wide(members);
        std::string narrowSet = narrow(members);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' set '"
                                            << wideSet.c_str() << "' from " << c.start);
            int which = 99;
            std::vector<wchar_t> w(wideSet.begin(), wideSet.end());
            rilo::TArrayRef<wchar_t> wset(w.data(), static_cast<int>(w.size()));
            EXPECT_TRUE(isAt(r.str, c.index, find(r.str, wset, c.start, &which)));
            EXPECT_EQ(c.which, which);
            EXPECT_TRUE(isAt(r.str, c.noCaseIndex, findNoCase(r.str, wset, at(r.str, c.start), &which)));
            EXPECT_EQ(c.noCaseWhich, which);
            std::vector<uint32_t> u(members.begin(), members.end());
            rilo::TArrayRef<uint32_t> uset(u.data(), static_cast<int>(u.size()));
            EXPECT_TRUE(isAt(r.str, c.index, find(r.str, uset, at(r.str, c.start), &which)));
            EXPECT_EQ(c.which, which);
            EXPECT_TRUE(isAt(r.str, c.noCaseIndex, findNoCase(r.str, uset, c.start, nullptr)));
            if (isLatin1(members)) {
                std::vector<char> n(narrowSet.begin(), narrowSet.end());
                rilo::TArrayRef<char> nset(n.data(), static_cast<int>(n.size()));
                EXPECT_TRUE(isAt(r.str, c.index, find(r.str, nset, c.start, &which)));
                EXPECT_EQ(c.which, which);
                EXPECT_TRUE(isAt(r.str, c.noCaseIndex, findNoCase(r.str, nset, c.start, &which)));
                EXPECT_EQ(c.noCaseWhich, which);
            }
        }
    }
}

} // namespace stringops_test

#endif
