/*
 * Exercises the character-level operations of CParserBase: skipping blanks, expecting, peeking and
 * taking characters, digit tests, and the error texts and positions they give. CTestParser and
 * CTextParser make the protected operations callable and supply the input, as a peekable stream
 * or, in CTextParser, also as a text in place. Some fixed cases use long texts or a source that
 * delivers bytewise. The final test runs the same random operations on a streamed and an in-place
 * parser through step, which turns each outcome, errors included, into a string to compare.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CEndOfStreamError.h"
#include "rilo/CParseError.h"
#include "rilo/CParserBase.h"
#include "rilo/CStringInStream.h"
#include "rilo/stringConversions.h"
#include "streamTestSupport.h"
#include "textOf.h"

using namespace rilo;

namespace {

// Exposes the stream setter and the stream's position.
class CTestParser : public CParserBase {
public:
    explicit CTestParser(IInStream* source) { setStream(adopt(new CPeekableInStream(source))); }
    explicit CTestParser(const wchar_t* text) {
        P<CStringInStream> units = adopt(new CStringInStream(text));
        setStream(adopt(new CPeekableInStream(units.get())));
    }
    // Counts bytes, not characters: each consumed unit adds 2.
    int64_t position() { return streamPosition(); }
    wchar_t take() { return takeChar(); }
};

// The description of the CParseError the call raises, or "<none>".
std::wstring parseErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const CParseError& e) {
        return textOf(e.getDescription());
    }
    return L"<none>";
}

// Writes the low byte of each unit first, the order in which the parser puts units together: L'{'
// becomes 7B 00.
std::string utf16Bytes(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

} // namespace

TEST(CParserBase, SkipBlanks) {
    CTestParser p(L"\t x");
    p.skipBlanks();
    EXPECT_EQ(L'x', p.peekChar());
    EXPECT_EQ(4, p.position());
    p.skipBlanks(); // nothing to skip
    EXPECT_EQ(L'x', p.peekChar());

    // Running out of input while skipping is an error, even for the empty text, so skipBlanks fits
    // only where a further character must follow.
    const wchar_t* onlyBlanks[] = {L" \t\r\n", L"", L"  "};
    for (const wchar_t* text : onlyBlanks) {
        CTestParser q(text);
        EXPECT_EQ(L"end of stream found while advancing ignored chars", parseErrorOf([&] { q.skipBlanks(); }));
    }
    // Only TAB, LF, CR and SPACE are blanks.
    const wchar_t* notBlanks[] = {L"\f", L"\v", L"\x00a0", L"\x2003"};
    for (const wchar_t* text : notBlanks) {
        CTestParser q(text);
        q.skipBlanks();
        EXPECT_EQ(text[0], q.peekChar());
    }
}

TEST(CParserBase, ExpectChar) {
    CTestParser p(L"{[");
    p.expectChar(L'{');
    EXPECT_EQ(2, p.position());
    // The unit is consumed before it is compared, and the message gives the position after it.
    // Here '{' took bytes 0 and 1 and '[' bytes 2 and 3, hence 4.
    EXPECT_EQ(L"Expected char '{' not found at postion 4 - found '['", parseErrorOf([&] { p.expectChar(L'{'); }));
    EXPECT_FALSE(p.hasMore()); // the character found stays consumed
    EXPECT_EQ(L"unexspected end of stream", parseErrorOf([&] { p.expectChar(L'}'); }));

    CTestParser q(L"[");
    EXPECT_EQ(L"Expected char '{' not found at postion 2 - found '['", parseErrorOf([&] { q.expectChar(L'{'); }));

    // The failed expectChar uses up U+00E9, so the next call meets the surrogate. Units are
    // compared one by one, so half a surrogate pair can be expected like any other unit.
    CTestParser wide(L"\x00e9\xd83d");
    EXPECT_EQ(L"Expected char '\x00e8' not found at postion 2 - found '\x00e9'",
              parseErrorOf([&] { wide.expectChar(L'\x00e8'); }));
    wide.expectChar(L'\xd83d');
}

TEST(CParserBase, ExpectCharNoCase) {
    struct Case {
        const wchar_t* text;
        wchar_t expected;
        std::wstring error;
    };
    // Case is ignored in both directions, but the message quotes the expected character as the
    // caller passed it, 'e' or 'E'.
    const Case cases[] = {
        {L"E", L'e', L"<none>"},
        {L"e", L'E', L"<none>"},
        {L"e", L'e', L"<none>"},
        {L"N", L'n', L"<none>"},
        {L"x", L'e', L"Expected char 'e' not found at postion 2 - found 'x'"},
        {L"x", L'E', L"Expected char 'E' not found at postion 2 - found 'x'"},
        {L"", L'e', L"unexpected end of stream"},
    };
    for (const Case& c : cases) {
        CTestParser p(c.text);
        EXPECT_EQ(c.error, parseErrorOf([&] { p.expectCharNoCase(c.expected); })) << c.text;
    }
}

TEST(CParserBase, PeekCharConsumesNothing) {
    CTestParser p(L"ab");
    EXPECT_EQ(L'a', p.peekChar());
    EXPECT_EQ(L'a', p.peekChar());
    EXPECT_EQ(0, p.position());
    p.skipChars(1);
    EXPECT_EQ(L'b', p.peekChar());
    p.skipChars(1);
    EXPECT_FALSE(p.hasMore());
    EXPECT_EQ(L"unexpected end of stream", parseErrorOf([&] { p.peekChar(); }));
    EXPECT_THROW(p.skipChars(1), CEndOfStreamError);
}

TEST(CParserBase, DigitTests) {
    struct Case {
        const wchar_t* text;
        bool zero, digit, nonZero;
    };
    // '/' and ':' are the neighbours of '0' and '9' in the character set and catch a range test
    // that is off by one. U+0660 is a digit in Unicode but not for the parser. On the empty text
    // the three tests answer false instead of raising.
    const Case cases[] = {
        {L"0", true, true, false}, {L"1", false, true, true}, {L"9", false, true, true},
        {L"a", false, false, false}, {L"/", false, false, false}, {L":", false, false, false},
        {L"\x0660", false, false, false}, {L"", false, false, false},
    };
    for (const Case& c : cases) {
        CTestParser p(c.text);
        EXPECT_EQ(c.zero, p.isNextZero()) << c.text;
        EXPECT_EQ(c.digit, p.isNextDigit()) << c.text;
        EXPECT_EQ(c.nonZero, p.isNextNonZeroDigit()) << c.text;
        EXPECT_EQ(0, p.position());
    }
}

TEST(CParserBase, DigitValue) {
    for (wchar_t c = L'0'; c <= L'9'; ++c) {
        EXPECT_EQ(c - L'0', CParserBase::digitValue(c, false));
        EXPECT_EQ(c - L'0', CParserBase::digitValue(c, true));
    }
    // The second argument chooses what a non-digit gives: -1 when false, a CParseError when true.
    EXPECT_EQ(-1, CParserBase::digitValue(L'x', false));
    EXPECT_EQ(L"not a number value", parseErrorOf([] { CParserBase::digitValue(L'x', true); }));
    EXPECT_EQ(L"not a number value", parseErrorOf([] { CParserBase::digitValue(L'\x0661', true); }));
}

TEST(CParserBase, OddByteCount) {
    P<CStringInStream> odd = adopt(new CStringInStream("abc")); // one unit and one byte
    CTestParser p(odd.get());
    p.expectChar(static_cast<wchar_t>(0x6261));
    EXPECT_TRUE(p.hasMore());
    EXPECT_EQ(L'c', p.peekChar()); // high byte 0
    // Peeking serves the lone byte as a unit, but consuming takes a whole unit of two bytes and
    // raises.
    EXPECT_THROW(p.expectChar(L'c'), CEndOfStreamError);
}

TEST(CParserBase, PositionsAcrossManyWindows) {
    std::wstring text(20000, L' ');
    text += L"[";
    CTestParser p(text.c_str());
    p.skipBlanks();
    EXPECT_EQ(40000, p.position());
    EXPECT_EQ(L"Expected char '{' not found at postion 40002 - found '['", parseErrorOf([&] { p.expectChar(L'{'); }));

    std::wstring letters;
    for (int i = 0; i < 30000; ++i) letters += static_cast<wchar_t>(L'a' + i % 26);
    CTestParser q(letters.c_str());
    for (int i = 0; i < 30000; ++i) {
        // The three ways of consuming take turns, so a refill may fall on any of them. Each round
        // consumes exactly one unit, which keeps letters[i] in step with the parser.
        if (i % 3 == 0) {
            ASSERT_EQ(letters[i], q.peekChar());
            q.expectChar(letters[i]);
        } else if (i % 3 == 1) {
            ASSERT_EQ(letters[i], q.take());
        } else {
            q.skipChars(1);
        }
    }
    EXPECT_EQ(60000, q.position());
    EXPECT_FALSE(q.hasMore());
}

TEST(CParserBase, ShortReadingSource) {
    P<testsupport::CShortReadingStream> source =
        adopt(new testsupport::CShortReadingStream(utf16Bytes(L" \t{x"), 1));
    CTestParser p(source.get());
    p.skipBlanks();
    EXPECT_EQ(4, p.position());
    p.expectChar(L'{');
    EXPECT_EQ(L"Expected char 'y' not found at postion 8 - found 'x'", parseErrorOf([&] { p.expectChar(L'y'); }));
    EXPECT_FALSE(p.hasMore());
}

namespace {

// A parser over a text in place, with the protected operations a subclass has.
class CTextParser : public CParserBase {
public:
    // The length is passed explicitly, so the text may hold zero characters; the other constructor
    // stops at the first one.
    explicit CTextParser(const std::wstring& units) {
        setText(makeWCharString(units.data(), static_cast<int>(units.size())));
    }
    explicit CTextParser(const wchar_t* text) {
        P<CStringInStream> units = adopt(new CStringInStream(text));
        setStream(adopt(new CPeekableInStream(units.get())));
    }
    int64_t position() { return streamPosition(); }
    wchar_t take() { return takeChar(); }
    int ensure(int count) { return ensureUnits(count); }
    int peekCount() {
        int n = 0;
        peekUnits(n);
        return n > 0 ? 1 : 0; // the window sizes differ; whether units are there does not
    }
    void readFromStream(int bytes) {
        // Callers must stay within 16 bytes; step asks for 1 to 4. An odd number leaves the next
        // unit starting in the middle of a character.
        uint8_t buffer[16];
        getStream()->readFully(buffer, bytes);
    }
};

// What one operation gave: its answer, or the class and text of what it raised.
std::wstring step(CTextParser& p, int operation, wchar_t c) {
    // The two error classes get different prefixes, so equal texts from different classes still
    // compare as different. Another exception escapes and fails the test.
    try {
        switch (operation) {
        case 0: return std::wstring(1, p.peekChar());
        case 1: return std::wstring(1, p.take());
        case 2: p.expectChar(c); return L"expected";
        case 3: p.expectCharNoCase(c); return L"expected";
        case 4: p.skipBlanks(); return L"skipped";
        case 5: p.skipChars(1 + c % 3); return L"skipped";
        case 6: return p.hasMore() ? L"more" : L"end";
        case 7: return std::to_wstring(p.position());
        case 8: { // the window sizes differ: only whether count units are there compares
            int count = 1 + c % 5;
            return std::to_wstring(std::min(count, p.ensure(count)));
        }
        case 9: return p.isNextDigit() ? L"digit" : L"other";
        case 10: return std::to_wstring(p.peekCount());
        default: p.readFromStream(1 + c % 4); return L"read";
        }
    } catch (const CEndOfStreamError& e) {
        return L"end of stream: " + textOf(e.getDescription());
    } catch (const CParseError& e) {
        return L"parse: " + textOf(e.getDescription());
    }
}

} // namespace

TEST(CParserBase, RefillAfterAPeekKeepsThePeekedUnits) {
    CTextParser p(L"xy");
    EXPECT_EQ(L'x', p.peekChar());
    EXPECT_EQ(2, p.ensure(5)); // more wanted than there is: the window is refilled
    EXPECT_EQ(L'x', p.take());
    EXPECT_EQ(L'y', p.take());
    EXPECT_FALSE(p.hasMore());
}

TEST(CParserBase, TextInPlaceAnswersAsItsStream) {
    std::wstring longText;
    for (int i = 0; i < 9000; ++i) longText += static_cast<wchar_t>(i % 7 == 0 ? L' ' : L'a' + i % 26);
    const std::wstring texts[] = {L"", L"x", L" \t\r\n", L"{\"a\": 12}", std::wstring(L"ab\0cd", 5), L"  A b  C",
                                  longText};
    // The seed is fixed and the engine's sequence is set by the C++ standard. With plain
    // remainders instead of a distribution, each run performs the same operations.
    std::mt19937 random(39);
    for (const std::wstring& text : texts) {
        for (int round = 0; round < 40; ++round) {
            // The in-place parser gets the whole text, also what follows a zero. For the five
            // units ab, zero, cd it must therefore end after ab by itself to match the stream.
            CTextParser inPlace(text);
            CTextParser streamed(text.c_str()); // a stream of the units up to the first zero
            std::string done;
            for (int i = 0; i < 60; ++i) {
                int operation = static_cast<int>(random() % 12);
                // The literal holds nine characters, so the index 0 to 8 never reaches its
                // terminating zero.
                wchar_t c = static_cast<wchar_t>(L" abcAB\t{0"[random() % 9]);
                done += " " + std::to_string(operation) + "/" + static_cast<char>(c);
                // An operation that raises does not end the round. Both parsers go on, so the
                // state an error leaves behind is compared too.
                std::wstring expected = step(streamed, operation, c);
                ASSERT_EQ(expected, step(inPlace, operation, c)) << "text of " << text.size() << " units:" << done;
            }
        }
    }
}
