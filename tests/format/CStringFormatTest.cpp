/*
 * Runs format strings with pushed values through CStringFormat and compares the text, the encoding
 * and the errors that come out. The constructor reads the format as far as its first field. Each
 * push then fills the pending width, precision or value and moves on through the literal text to
 * the next field, so an error in a later field shows up only in the push before it. The result can
 * be taken once no field is pending. Most tests go through run for the text or argErrorOf for the
 * error. The last ones cover size limits, a locale with a decimal comma, and formatCLocale on its
 * own.
 */
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CStringFormat.h"
#include "rilo/ICharEncoding.h"
#include "rilo/formatCLocale.h"
#include "../support/textOf.h"

using namespace rilo;

namespace {

// A table row carries its pushes as a callback, so each one can choose between the << operators
// and doInt, doDouble or doChar, which take the value's kind or signedness explicitly.
typedef std::function<void(CStringFormat&)> Pushes;

struct FieldCase {
    const wchar_t* format;
    Pushes pushes;
    const wchar_t* expected;
};

// The pushes must fill every field, stars included, because toString throws while one is pending.
// Exceptions are let through, which is what lets PushErrors wrap this in argErrorOf.
std::wstring run(const wchar_t* format, const Pushes& pushes) {
    // The braces matter: with parentheses around String(format) the line would declare a function
    // named f that takes a String, not an object.
    CStringFormat f{String(format)};
    pushes(f);
    return textOf(f.toString());
}

// Both are formatted as words. The table expects the 0 flag to give way to spaces for them: "%05g"
// of infinity is "  inf", not "00inf".
const double anInf = std::numeric_limits<double>::infinity();
const double aNaN = std::numeric_limits<double>::quiet_NaN();

// The argument text of the CInvalidArgError a call raises, with its method name.
std::wstring argErrorOf(const std::function<void()>& call, std::wstring* method = nullptr) {
    // Another kind of exception is not caught here and fails the calling test. If nothing is
    // thrown, *method keeps what it held, and the returned marker cannot be mistaken for an
    // argument text the tests expect.
    try {
        call();
    } catch (const CInvalidArgError& e) {
        if (method) *method = textOf(e.getMethod());
        return textOf(e.getArgument());
    }
    return L"(nothing thrown)";
}

} // namespace

// The signedness of a number comes from the push, not from the conversion letter: -42 pushed as
// signed prints "-42" even for "%u", and -1 pushed as unsigned prints 18446744073709551615 even
// for "%d". Hexadecimal shows the widening to 64 bits: the int -1 gives sixteen f's, the unsigned
// 0xFFFFFFFF only eight.
TEST(CStringFormat, FieldTable) {
    // Some rows differ from C's printf and pin that down. "%08.3d" of 7 still fills with zeros to
    // eight places, "%05s" and "%-05s" fill with zeros on the left and on the right, and "%5.1s"
    // of "abc" gives a bare "a" without padding. An unsigned -1 under "%.0f" ends in 616, since
    // 2^64 - 1 has no exact double and rounds up to 2^64. Under "%c", 0x100000041 gives "A"
    // because only the low 32 bits, 0x41, count, and character 0 adds nothing.
    const FieldCase cases[] = {
        {L"abc", [](CStringFormat&) {}, L"abc"},
        {L"100%%", [](CStringFormat&) {}, L"100%"},
        {L"%%%d%%", [](CStringFormat& f) { f << 7; }, L"%7%"},
        {L"%d", [](CStringFormat& f) { f.doInt(-42, true); }, L"-42"},
        {L"%u", [](CStringFormat& f) { f.doInt(-42, true); }, L"-42"},
        {L"%d", [](CStringFormat& f) { f.doInt(4294967295LL, false); }, L"4294967295"},
        {L"%d", [](CStringFormat& f) { f.doInt(-1, false); }, L"18446744073709551615"},
        {L"%d", [](CStringFormat& f) { f << std::numeric_limits<int64_t>::min(); }, L"-9223372036854775808"},
        {L"%06X", [](CStringFormat& f) { f.doInt(171, false); }, L"0000AB"},
        {L"%#x", [](CStringFormat& f) { f.doInt(255, false); }, L"0xff"},
        {L"%#X", [](CStringFormat& f) { f.doInt(255, false); }, L"0XFF"},
        {L"%#x", [](CStringFormat& f) { f.doInt(0, false); }, L"0x0"},
        {L"%#o", [](CStringFormat& f) { f.doInt(8, false); }, L"010"},
        {L"%#08x", [](CStringFormat& f) { f.doInt(255, false); }, L"0x0000ff"},
        {L"%x", [](CStringFormat& f) { f.doInt(-1, true); }, L"ffffffffffffffff"},
        {L"%x", [](CStringFormat& f) { f << -1; }, L"ffffffffffffffff"},
        {L"%x", [](CStringFormat& f) { f << 0xFFFFFFFFu; }, L"ffffffff"},
        {L"%+x", [](CStringFormat& f) { f << 10; }, L"a"},
        {L"%.0d", [](CStringFormat& f) { f << 0; }, L""},
        {L"%.3d", [](CStringFormat& f) { f << 7; }, L"007"},
        {L"%08.3d", [](CStringFormat& f) { f << 7; }, L"00000007"},
        {L"%5d", [](CStringFormat& f) { f.doInt(-42, true); }, L"   -42"},
        {L"%05d", [](CStringFormat& f) { f.doInt(-42, true); }, L"-00042"},
        {L"%+d", [](CStringFormat& f) { f.doInt(5, true); }, L"+5"},
        {L"% d", [](CStringFormat& f) { f.doInt(5, true); }, L" 5"},
        {L"%+u", [](CStringFormat& f) { f.doInt(5, false); }, L"5"},
        {L"%-4d.", [](CStringFormat& f) { f << 7; }, L"7   ."},
        {L"%-05d.", [](CStringFormat& f) { f << 7; }, L"7    ."},
        {L"%*d", [](CStringFormat& f) { f << 5 << 42; }, L"   42"},
        {L"%*d", [](CStringFormat& f) { f << -5 << 42; }, L"42"},
        {L"%*.*d", [](CStringFormat& f) { f << 6 << 4 << 42; }, L"  0042"},
        {L"%.2f", [](CStringFormat& f) { f.doDouble(3.14159); }, L"3.14"},
        {L"%.1f", [](CStringFormat& f) { f.doInt(2, true); }, L"2.0"},
        {L"%.0f", [](CStringFormat& f) { f.doInt(-1, false); }, L"18446744073709551616"},
        {L"%g", [](CStringFormat& f) { f.doDouble(1e6); }, L"1e+06"},
        {L"%g", [](CStringFormat& f) { f.doDouble(1e-5); }, L"1e-05"},
        {L"%g", [](CStringFormat& f) { f.doDouble(1e100); }, L"1e+100"},
        {L"%G", [](CStringFormat& f) { f.doDouble(2.5e-10); }, L"2.5E-10"},
        {L"%e", [](CStringFormat& f) { f.doDouble(1.5); }, L"1.500000e+00"},
        {L"%12.3e|", [](CStringFormat& f) { f.doDouble(1234.56); }, L"   1.235e+03|"},
        {L"%-12.3e|", [](CStringFormat& f) { f.doDouble(1234.56); }, L"1.235e+03   |"},
        {L"%012.3e", [](CStringFormat& f) { f.doDouble(-1234.56); }, L"-001.235e+03"},
        {L"%+09.2f", [](CStringFormat& f) { f.doDouble(3.14159); }, L"+00003.14"},
        {L"%8.3f|", [](CStringFormat& f) { f.doDouble(2.0); }, L"   2.000|"},
        {L"%*.*f", [](CStringFormat& f) { f << 7 << 1; f.doDouble(2.26); }, L"    2.3"},
        {L"%f", [](CStringFormat& f) { f.doDouble(aNaN); }, L"nan"},
        {L"%G", [](CStringFormat& f) { f.doDouble(aNaN); }, L"NAN"},
        {L"%5.1f", [](CStringFormat& f) { f.doDouble(-anInf); }, L" -inf"},
        {L"%05g", [](CStringFormat& f) { f.doDouble(anInf); }, L"  inf"},
        {L"%+e", [](CStringFormat& f) { f.doDouble(anInf); }, L"+inf"},
        {L"%-5g|", [](CStringFormat& f) { f.doDouble(anInf); }, L"inf  |"},
        {L"%c", [](CStringFormat& f) { f.doChar(65); }, L"A"},
        {L"%3c", [](CStringFormat& f) { f.doChar('x'); }, L"  x"},
        {L"%c", [](CStringFormat& f) { f.doChar(0); }, L""},
        {L"%c", [](CStringFormat& f) { f.doChar(0x20AC); }, L"\u20AC"},
        {L"%-3C|", [](CStringFormat& f) { f.doChar(0x20AC); }, L"\u20AC  |"},
        {L"%c", [](CStringFormat& f) { f.doChar(0x1F600); }, L"\U0001F600"},
        {L"%c", [](CStringFormat& f) { f << 66; }, L"B"},
        {L"%c", [](CStringFormat& f) { f.doInt(0x100000041LL, true); }, L"A"},
        {L"%d", [](CStringFormat& f) { f.doChar(65); }, L"65"},
        {L"%5s", [](CStringFormat& f) { f << String::lit("ab"); }, L"   ab"},
        {L"%-5s|", [](CStringFormat& f) { f << String::lit("ab"); }, L"ab   |"},
        {L"%.1s", [](CStringFormat& f) { f << String::lit("abc"); }, L"a"},
        {L"%5.1s", [](CStringFormat& f) { f << String::lit("abc"); }, L"a"},
        {L"%05s", [](CStringFormat& f) { f << String::lit("ab"); }, L"000ab"},
        {L"%-05s|", [](CStringFormat& f) { f << String::lit("ab"); }, L"ab000|"},
        {L"%S", [](CStringFormat& f) { f << String(L"\u0416\U0001F600"); }, L"\u0416\U0001F600"},
        {L"%lld", [](CStringFormat& f) { f << 5; }, L"5"},
        {L"%I64d", [](CStringFormat& f) { f << 5; }, L"5"},
        {L"%hhd", [](CStringFormat& f) { f << 5; }, L"5"},
        {L"%zu", [](CStringFormat& f) { f << 5; }, L"5"},
        {L"%ld%Lf", [](CStringFormat& f) { f << 5; f.doDouble(0.5); }, L"50.500000"},
        {L"%jd%td", [](CStringFormat& f) { f << 1 << 2; }, L"12"},
        {L"%-+0 #d", [](CStringFormat& f) { f << 5; }, L"+5"},
        {L"\u00E9%s\u20AC%d", [](CStringFormat& f) { f << String(L"\u0416") << 1; }, L"\u00E9\u0416\u20AC1"},
        {L"[%s%08X%s]", [](CStringFormat& f) { f << String::lit("a") << 0xBEEFu << String::lit("b"); },
         L"[a0000BEEFb]"},
    };
    // Each row gets a formatter of its own, and EXPECT_EQ lets the remaining rows run after a
    // mismatch.
    for (const FieldCase& c : cases) {
        EXPECT_EQ(run(c.format, c.pushes), c.expected) << "format " << testing::PrintToString(std::wstring(c.format));
    }
}

// The pointers are compared, not just the texts: once complete, both forms of toString hand out
// the same string object.
TEST(CStringFormat, ResultIsUtf16AndRepeatable) {
    CStringFormat f(String::lit("x%dy"));
    f << 1;
    String a = f.toString();
    String b;
    f.toString(b);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->getEncodingId(), encodingIdUTF16);
    EXPECT_EQ(textOf(a), L"x1y");
    // A literal-only format, given as a code-page string, still gives UTF-16.
    CStringFormat g(String("plain"));
    EXPECT_EQ(g.toString()->getEncodingId(), encodingIdUTF16);
}

TEST(CStringFormat, MalformedFormatsThrowFromConstructor) {
    const wchar_t* bad[] = {L"%I32d", L"%q", L"abc%", L"%5%", L"%l%", L"%I6d", L"%.k"};
    for (const wchar_t* format : bad) {
        std::wstring method;
        EXPECT_EQ(argErrorOf([&] { CStringFormat f{String(format)}; }, &method),
                  L"invalid format string in '" + std::wstring(format) + L"'");
        // The name is that of the method that scans for the next field, although the constructor
        // was called.
        EXPECT_EQ(method, L"CStringFormat::goToNextFormatField");
    }
    // Five flags are the most a field may have, as "%-+0 #d" in FieldTable shows. Here a second
    // minus makes six, so repeats count as well.
    EXPECT_EQ(argErrorOf([] { CStringFormat f(String::lit("%-+0 #-d")); }),
              L"too many field flags specified in '%-+0 #-d'");
}

// The format has a valid first field, so construction succeeds. Pushing 5 writes "5", copies the
// space and then meets "%q": the push throws although its own value has been used.
TEST(CStringFormat, MalformedLaterFieldReportedByPushAfterAppending) {
    CStringFormat f(String::lit("%d %q"));
    EXPECT_EQ(argErrorOf([&] { f << 5; }), L"invalid format string in '%d %q'");
    // Nothing is pending any more; the text so far is kept.
    EXPECT_EQ(textOf(f.toString()), L"5 ");
    // With no field pending, a further value has nowhere to go and is refused as a mismatch, just
    // as for a format whose fields are all filled.
    EXPECT_EQ(argErrorOf([&] { f << 6; }), L"argument does not match the field's format specification for '%d %q'");
}

// A lone surrogate has no valid UTF-16 form, so the whole result switches to UTF-8 and carries it
// as three bytes: 0xD800 becomes ED A0 80. This holds whether it comes from a string, from the
// format's literal text or from doChar. A proper supplementary character keeps UTF-16 as the pair
// D83D DE00, and 0x110000, above the Unicode range, is replaced by U+FFFD, which UTF-16 can hold.
TEST(CStringFormat, PiecesUTF16CannotHoldTurnTheResultToUTF8) {
    const uint32_t lone[] = {0xD800, 0};
    const uint32_t smiley[] = {0x1F600, 0};
    const uint32_t beyond[] = {0x110000, 0};
    const uint32_t formatWithLone[] = {'x', 0xD800, '%', 'd', 0};
    // The length is counted in characters, not in code units or bytes: "a", U+1F600 and "b" are 3,
    // though they take four UTF-16 units, or 8 bytes. Padding counts the same way, so "%3s" puts
    // two spaces before a single surrogate.
    struct PieceCase {
        String format;
        Pushes pushes;
        bool utf8;
        std::string bytes;  // of the result
        int length;
    };
    // UTF-16 bytes are written low byte first and need an explicit size because they contain
    // zeros. Literals are split before a "b" or "5" that follows a hex escape, since the escape
    // would otherwise take that character in as another digit.
    const PieceCase cases[] = {
        {String(L"a%sb"), [&](CStringFormat& f) { f << String(lone); }, true, "a\xED\xA0\x80" "b", 3},
        {String(L"a%sb"), [&](CStringFormat& f) { f << String(smiley); }, false,
         std::string("a\0\x3D\xD8\x00\xDE" "b\0", 8), 3},
        {String(L"a%sb"), [&](CStringFormat& f) { f << String(beyond); }, false, std::string("a\0\xFD\xFF" "b\0", 6), 3},
        {String(formatWithLone), [](CStringFormat& f) { f << 5; }, true, "x\xED\xA0\x80" "5", 3},
        {String(L"%s%s"), [&](CStringFormat& f) { f << String(lone) << String(L"\u00e9"); }, true,
         "\xED\xA0\x80\xC3\xA9", 2},
        {String(L"%3s|"), [&](CStringFormat& f) { f << String(lone); }, true, "  \xED\xA0\x80|", 4},
        {String(L"%c."), [](CStringFormat& f) { f.doChar(0xDC00); }, true, "\xED\xB0\x80.", 2},
    };
    for (const PieceCase& c : cases) {
        CStringFormat f(c.format);
        c.pushes(f);
        String out = f.toString();
        EXPECT_EQ(c.utf8 ? encodingIdUTF8 : encodingIdUTF16, out->getEncodingId()) << c.bytes;
        EXPECT_EQ(c.length, out.length()) << c.bytes;
        EXPECT_EQ(c.bytes, std::string(static_cast<const char*>(out->getData()), static_cast<size_t>(out->getSize())));
        // The finished string is kept after a switch to UTF-8 too, so asking again gives the same
        // object.
        EXPECT_EQ(out.get(), f.toString().get());
    }
}

// Joins the two previous cases: the push adds the surrogate and the "b" after it, then fails on
// "%q". What remains is a finished UTF-8 text of 3 characters in 5 bytes.
TEST(CStringFormat, MalformedFieldAfterASurrogatePieceKeepsTheText) {
    const uint32_t lone[] = {0xD800, 0};
    CStringFormat f(String::lit("a%sb%q"));
    EXPECT_EQ(argErrorOf([&] { f << String(lone); }), L"invalid format string in 'a%sb%q'");
    String out = f.toString();
    EXPECT_EQ(encodingIdUTF8, out->getEncodingId());
    EXPECT_EQ(3, out.length());
    EXPECT_EQ("a\xED\xA0\x80" "b", std::string(static_cast<const char*>(out->getData()), static_cast<size_t>(out->getSize())));
}

// The reported method is the do... function for the value's type, even when the value came through
// <<. A star is checked before the value's own field: in "%*.*f" the 1 fills the width, so the
// double arrives where the precision is due and the message names the precision.
TEST(CStringFormat, PushErrors) {
    const wchar_t* mismatch = L"argument does not match the field's format specification for '";
    struct ErrorCase {
        const wchar_t* format;
        Pushes pushes;
        const wchar_t* method;
        // Holds the message up to the opening quote; the loop adds the format and the closing
        // quote.
        const wchar_t* text;
    };
    // An integer is missing from the refusals for "%c" and "%f" because those fields take one, as
    // FieldTable shows. The reverse does not hold: "%d" and "%c" refuse a double, and "%f" refuses
    // a character.
    const ErrorCase cases[] = {
        {L"%s", [](CStringFormat& f) { f << 1; }, L"CStringFormat::doInt", mismatch},
        {L"%d", [](CStringFormat& f) { f << 1 << 2; }, L"CStringFormat::doInt", mismatch},
        {L"%d", [](CStringFormat& f) { f.doDouble(1); }, L"CStringFormat::doDouble", mismatch},
        {L"%c", [](CStringFormat& f) { f.doDouble(1); }, L"CStringFormat::doDouble", mismatch},
        {L"%f", [](CStringFormat& f) { f.doChar('a'); }, L"CStringFormat::doChar", mismatch},
        {L"%s", [](CStringFormat& f) { f.doChar('a'); }, L"CStringFormat::doChar", mismatch},
        {L"%d", [](CStringFormat& f) { f << String::lit("a"); }, L"CStringFormat::doString", mismatch},
        {L"abc", [](CStringFormat& f) { f << String::lit("a"); }, L"CStringFormat::doString", mismatch},
        {L"%*s", [](CStringFormat& f) { f << String::lit("a"); }, L"CStringFormat::doString",
         L"expected integer value (field width) in '"},
        {L"%.*s", [](CStringFormat& f) { f << String::lit("a"); }, L"CStringFormat::doString",
         L"expected integer value (field precision) in '"},
        {L"%*.*f", [](CStringFormat& f) { f << 1; f.doDouble(1); }, L"CStringFormat::doDouble",
         L"expected integer value (field precision) in '"},
        {L"%*f", [](CStringFormat& f) { f.doDouble(1); }, L"CStringFormat::doDouble",
         L"expected integer value (field width) in '"},
    };
    for (const ErrorCase& c : cases) {
        std::wstring method;
        EXPECT_EQ(argErrorOf([&] { run(c.format, c.pushes); }, &method), c.text + std::wstring(c.format) + L"'")
            << testing::PrintToString(std::wstring(c.format));
        EXPECT_EQ(method, c.method);
    }
}

// A refused value must leave the pending position as it was, both while the width is due and,
// after 3 has been taken as the width, while the number is due. Had a failed push used up a step,
// the 4 could not end up as "  4" in three places.
TEST(CStringFormat, FailedPushChangesNothing) {
    CStringFormat f(String::lit("<%*d>"));
    EXPECT_NE(argErrorOf([&] { f.doDouble(2.0); }), L"(nothing thrown)");
    EXPECT_NE(argErrorOf([&] { f << String::lit("x"); }), L"(nothing thrown)");
    f << 3;
    EXPECT_NE(argErrorOf([&] { f << String::lit("x"); }), L"(nothing thrown)");
    f << 4;
    EXPECT_EQ(textOf(f.toString()), L"<  4>");
}

// Asking for the result early is an error of the object's state and so has another exception type
// than a wrong value. In "%*d" the 5 fills only the width, which leaves the number itself pending.
TEST(CStringFormat, TooFewValues) {
    CStringFormat f(String::lit("%d %d"));
    f << 1;
    try {
        f.toString();
        FAIL() << "nothing thrown";
    } catch (const CInvalidObjectStateError& e) {
        EXPECT_EQ(textOf(e.getDetail()), L"CStringFormat: not all parameters have been pushed in yet.");
    }
    CStringFormat g(String::lit("%*d"));
    g << 5;
    EXPECT_THROW(g.toString(), CInvalidObjectStateError);
}

// The limit of 65535 applies to widths and precisions alike, whether written in the format or
// pushed for a star. A written one is refused in the constructor, a pushed one in doInt, hence the
// method check below.
TEST(CStringFormat, WidthAndPrecisionAreBounded) {
    EXPECT_EQ(argErrorOf([] { CStringFormat f(String::lit("%65536d")); }),
              L"field width above 65535 in '%65536d'");
    EXPECT_EQ(argErrorOf([] { CStringFormat f(String::lit("%.99999999999s")); }),
              L"field precision above 65535 in '%.99999999999s'");
    std::wstring method;
    EXPECT_EQ(argErrorOf([] { CStringFormat f(String::lit("%*d")); f << 0x7FFFFFFF; }, &method),
              L"field width above 65535 in '%*d'");
    EXPECT_EQ(method, L"CStringFormat::doInt");
    EXPECT_EQ(argErrorOf([] { CStringFormat f(String::lit("%.*f")); f << 65536; }),
              L"field precision above 65535 in '%.*f'");
    // A pushed value keeps its low 32 bits: 2^32 + 3 is 3.
    EXPECT_EQ(run(L"%*d", [](CStringFormat& f) { f.doInt(0x100000003LL, true); f << 1; }), L"  1");
    // The bounds themselves are accepted and printed in full.
    EXPECT_EQ(run(L"%65535d", [](CStringFormat& f) { f << 1; }).size(), 65535u);
    // The precision counts digits only, so the minus sign makes the text one character longer than
    // 65535.
    EXPECT_EQ(run(L"%.65535d", [](CStringFormat& f) { f << -1; }).size(), 65536u);
    // The 8 extra characters are the sign, the leading digit, the point and the five of "e+308";
    // the text is already longer than the width, so no padding is added.
    EXPECT_EQ(run(L"%*.*e", [](CStringFormat& f) { f << 65535 << 65535; f.doDouble(-1e308); }).size(), 65535u + 8u);
    // 1e308 has 309 digits before the point, which with the point and 65535 decimals makes the
    // longest text of this test.
    std::wstring wide = run(L"%.65535f", [](CStringFormat& f) { f.doDouble(1e308); });
    EXPECT_EQ(wide.size(), 309u + 1u + 65535u);
}

// The fields make 709 characters in all, with wide ones between short ones, so text written
// earlier has to survive as the result gets longer. The start and the last nine characters are
// compared to show that neither end was lost.
TEST(CStringFormat, BufferGrowsAcrossFields) {
    CStringFormat f(String::lit("%d|%300d|%d|%400.2f|%s"));
    f << 1 << 2 << 3;
    f.doDouble(0.5);
    f << String::lit("end");
    std::wstring text = textOf(f.toString());
    EXPECT_EQ(text.size(), 1 + 1 + 300 + 1 + 1 + 1 + 400 + 1 + 3u);
    EXPECT_EQ(text.substr(0, 2), L"1|");
    EXPECT_EQ(text.substr(text.size() - 9), L" 0.50|end");
}

// This locale writes a decimal comma, which would show up as "3,14". The locale belongs to the
// whole process, so the texts are gathered first and compared only after "C" is back in force.
TEST(CStringFormat, FloatingPointIgnoresProcessLocale) {
    // setlocale returns null and changes nothing if the system lacks the locale; without this
    // check the test would then pass without testing anything.
    ASSERT_NE(std::setlocale(LC_ALL, "German_Germany.1252"), nullptr);
    std::wstring a = run(L"%.2f", [](CStringFormat& f) { f.doDouble(3.14159); });
    std::wstring b = run(L"%g %e", [](CStringFormat& f) { f.doDouble(1e6); f.doDouble(-0.5); });
    std::wstring c = run(L"%d", [](CStringFormat& f) { f << 1234567; });
    char narrow[32];
    int n = formatCLocale(narrow, sizeof(narrow), "%.3f;%g", 2.5, 1e-7);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(a, L"3.14");
    EXPECT_EQ(b, L"1e+06 -5.000000e-01");
    EXPECT_EQ(c, L"1234567");
    EXPECT_STREQ(narrow, "2.500;1e-07");
    EXPECT_EQ(n, 11);
}

// Six places hold five characters and the terminator. 1234567 is cut to "12345" and reported with
// -1, not with the length it would need, while "1e+10" just fits and returns 5. A size of zero
// also gives -1.
TEST(CStringFormat, FormatCLocaleTruncates) {
    char buffer[6];
    EXPECT_EQ(formatCLocale(buffer, sizeof(buffer), "%d", 1234567), -1);
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(formatCLocale(buffer, sizeof(buffer), "%g", 1e10), 5);
    EXPECT_STREQ(buffer, "1e+10");
    EXPECT_EQ(formatCLocale(buffer, 0, "%d", 1), -1);
}
