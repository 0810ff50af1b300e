/*
 * Reads integers and doubles from text and writes them back, with the limits, refusals and
 * encodings of each function. The whole-text readers refuse leftover characters, the prefix
 * readers report how many they used, and tryParseInt returns a fallback where the others throw
 * CParseError. Doubles are written with as few digits as still read back to the same value, which
 * ties the writer to parseDouble. The locale tests show that written numbers keep the point under
 * a decimal comma. Two small helpers, formatWide and matchPrefix, are checked at the end.
 */
#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CParseError.h"
#include "rilo/ICharEncoding.h"
#include "rilo/numberText.h"
#include "../support/textOf.h"

using namespace rilo;

namespace {

// The description of the CParseError a call raises.
template <class F>
std::wstring parseErrorOf(F call) {
    // Only CParseError is turned into text; another exception would leave the helper and fail the
    // test.
    try {
        call();
    } catch (const CParseError& e) {
        return textOf(e.getDescription());
    }
    return L"(nothing thrown)";
}

const wchar_t* integerError = L"Error parsing integer.";
const wchar_t* doubleError = L"Error parsing floating point value.";

// Switches the process locale for one scope.
struct ProcessLocale {
    // A failed switch leaves the locale unchanged, so a test has to check ok before relying on it.
    explicit ProcessLocale(const char* name) { ok = std::setlocale(LC_ALL, name) != nullptr; }
    // Goes back to "C", the locale a C program starts in, even when a failed assertion leaves the
    // scope early.
    ~ProcessLocale() { std::setlocale(LC_ALL, "C"); }
    bool ok;
};

} // namespace

// The digits are read as an unsigned 32-bit number and the sign is applied afterwards. That is why
// "-4294967295" gives 1: the digits alone mean -1, and the minus turns it round. Letters count as
// digits up to the base in either case, so "zZ" in base 36 is 35 * 36 + 35 = 1295.
TEST(NumberText, ParseIntTable) {
    struct Case {
        const wchar_t* text;
        int base;
        int expected;
    };
    const Case cases[] = {
        {L"42", 10, 42},          {L"-17", 10, -17},
        {L"+17", 10, 17},         {L"007", 10, 7},
        {L"0", 10, 0},            {L"-0", 10, 0},
        {L"ff", 16, 255},         {L"FF", 16, 255},
        {L"zZ", 36, 35 * 36 + 35}, {L"777", 8, 511},
        {L"2147483647", 10, 2147483647},
        {L"-2147483648", 10, std::numeric_limits<int>::min()},
        // Inside the unsigned range the reading wraps modulo 2^32.
        {L"2147483648", 10, std::numeric_limits<int>::min()},
        {L"4294967295", 10, -1},
        {L"-4294967295", 10, 1},
        {L"ffffffff", 16, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseInt(String(c.text), c.base), c.expected) << testing::PrintToString(std::wstring(c.text));
    }
}

// The whole text must be a number: no blanks at either end, no second sign, no "0x". 4294967296 is
// 2^32, the first value that no longer wraps but is refused. The last row is a digit of another
// script, and only the ASCII digits count.
TEST(NumberText, ParseIntRefusals) {
    struct Case {
        const wchar_t* text;
        int base;
    };
    const Case cases[] = {
        {L"", 10},    {L"-", 10},   {L"+", 10},           {L"12a", 10},         {L" 1", 10},
        {L"1 ", 10},  {L"0x10", 10}, {L"--1", 10},        {L"g", 16},           {L"8", 8},
        {L"4294967296", 10},         {L"-4294967296", 10}, {L"99999999999", 10}, {L"100000000", 16},
        {L"\u0661", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseErrorOf([&] { parseInt(String(c.text), c.base); }), integerError)
            << testing::PrintToString(std::wstring(c.text));
    }
}

// The count includes the sign, so "-5x" uses 2 characters, and null may be passed when it is not
// wanted. A prefix still has to hold at least one digit and fit: "-x" and 5000000000 throw
// although text after the number is allowed.
TEST(NumberText, PrefixDigitsUnsignedAndTry) {
    int consumed = -1;
    EXPECT_EQ(parseIntPrefix(String::lit("12ab"), &consumed), 12);
    EXPECT_EQ(consumed, 2);
    EXPECT_EQ(parseIntPrefix(String::lit("-5x"), &consumed), -5);
    EXPECT_EQ(consumed, 2);
    EXPECT_EQ(parseIntPrefix(String::lit("+0"), &consumed), 0);
    EXPECT_EQ(consumed, 2);
    EXPECT_EQ(parseIntPrefix(String::lit("12ab"), nullptr, 16), 0x12ab);
    EXPECT_EQ(parseErrorOf([] { parseIntPrefix(String::lit("-x"), nullptr); }), integerError);
    EXPECT_EQ(parseErrorOf([] { parseIntPrefix(String::lit("5000000000!"), nullptr); }), integerError);

    // Unlike parseIntPrefix, this one takes no sign at all.
    EXPECT_EQ(parseDigits(String::lit("123abc"), &consumed), 123);
    EXPECT_EQ(consumed, 3);
    EXPECT_EQ(parseErrorOf([] { parseDigits(String::lit("-1"), nullptr); }), integerError);

    // The result type is signed, so the largest unsigned value comes back as -1 and has to be cast
    // by a caller who wants it unsigned.
    EXPECT_EQ(parseUnsignedInt(String::lit("4294967295")), -1);
    EXPECT_EQ(parseUnsignedInt(String::lit("80")), 80);
    EXPECT_EQ(parseErrorOf([] { parseUnsignedInt(String::lit("-1")); }), integerError);
    EXPECT_EQ(parseErrorOf([] { parseUnsignedInt(String::lit("+1")); }), integerError);
    // This is 2^32 + 80. Wrapping would turn it into the valid-looking 80 read above, so it must
    // be refused.
    EXPECT_EQ(parseErrorOf([] { parseUnsignedInt(String::lit("4294967376")); }), integerError);

    // A bad character, an overflow and a null string all give the fallback, so a caller cannot
    // tell a failure from a text that holds the fallback value itself.
    EXPECT_EQ(tryParseInt(String::lit("abc"), -1), -1);
    EXPECT_EQ(tryParseInt(String::lit("12"), -1), 12);
    EXPECT_EQ(tryParseInt(String::lit("4294967296"), 7), 7);
    EXPECT_EQ(tryParseInt(String(), 3), 3);
}

// The same rules with 64 bits: values up to 2^64 - 1 wrap into the signed range, and 2^64 is
// refused with either sign. In base 16 that first refused value is a 1 followed by sixteen zeros.
TEST(NumberText, SixtyFourBitReaders) {
    EXPECT_EQ(parseInt64(String::lit("9223372036854775807")), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(parseInt64(String::lit("-9223372036854775808")), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(parseInt64(String::lit("18446744073709551615")), -1);
    EXPECT_EQ(parseInt64(String::lit("4294967296")), 4294967296LL);
    EXPECT_EQ(parseInt64(String::lit("-ffffffffffffffff"), 16), 1);
    EXPECT_EQ(parseUnsignedInt64(String::lit("18446744073709551615")), -1);
    int consumed = 0;
    EXPECT_EQ(parseInt64Prefix(String::lit("-12345678901x"), &consumed), -12345678901LL);
    // The minus and eleven digits make 12.
    EXPECT_EQ(consumed, 12);
    EXPECT_EQ(parseDigits64(String::lit("99z"), &consumed), 99);
    EXPECT_EQ(consumed, 2);
    const wchar_t* refused[] = {L"18446744073709551616", L"-18446744073709551616", L"99999999999999999999",
                                L"", L"1.5", L"1e3"};
    for (const wchar_t* text : refused) {
        EXPECT_EQ(parseErrorOf([&] { parseInt64(String(text)); }), integerError)
            << testing::PrintToString(std::wstring(text));
    }
    EXPECT_EQ(parseErrorOf([] { parseUnsignedInt64(String::lit("-1")); }), integerError);
    EXPECT_EQ(parseErrorOf([] { parseInt64(String::lit("10000000000000000"), 16); }), integerError);
}

// The smallest values are included because they have no positive counterpart in their type, so a
// writer cannot simply negate them first.
TEST(NumberText, IntegerWriters) {
    String minus5 = intToString(-5);
    EXPECT_EQ(textOf(minus5), L"-5");
    EXPECT_EQ(minus5->getEncodingId(), encodingIdUTF16);
    EXPECT_EQ(textOf(intToString(std::numeric_limits<int>::min())), L"-2147483648");
    EXPECT_EQ(textOf(intToString(0)), L"0");
    String big = int64ToString(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(textOf(big), L"-9223372036854775808");
    EXPECT_EQ(big->getEncodingId(), encodingIdUTF16);
    EXPECT_EQ(textOf(int64ToString(1234567890123LL)), L"1234567890123");
}

TEST(NumberText, DoubleToStringTable) {
    struct Case {
        double value;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {2.0, L"2"},
        {0.5, L"0.5"},
        {-0.25, L"-0.25"},
        {0.1, L"0.1"},
        {3.14159, L"3.14159"},
        {3.14159265, L"3.14159265"},
        {0.1234567, L"0.1234567"},
        {123456.0, L"123456"},
        {1234567.0, L"1234567"},
        {1e6, L"1e+06"},
        {1e-5, L"1e-05"},
        {1e100, L"1e+100"},
        {1.0 / 3.0, L"0.3333333333333333"},
        {0.1 + 0.2, L"0.30000000000000004"},
        {std::numeric_limits<double>::max(), L"1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), L"4.94066e-324"},
        {-0.0, L"-0"},
        {std::numeric_limits<double>::quiet_NaN(), L"nan"},
        {std::numeric_limits<double>::infinity(), L"inf"},
        {-std::numeric_limits<double>::infinity(), L"-inf"},
    };
    for (const Case& c : cases) {
        String text = doubleToString(c.value);
        EXPECT_EQ(textOf(text), c.expected);
        EXPECT_EQ(text->getEncodingId(), encodingIdUTF16);
    }
}

// Random bit patterns reach exponents from end to end of the range, which random decimal values
// would not. The comparison is exact, without a tolerance.
TEST(NumberText, DoublesReadBackExactly) {
    std::mt19937_64 random(20261226);
    for (int i = 0; i < 2000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        // NaN differs from itself, and infinity minus infinity is NaN, which differs from 0; a
        // finite value passes both tests.
        if (value != value || value - value != 0) continue; // NaN or infinite
        String text = doubleToString(value);
        EXPECT_EQ(parseDouble(text), value) << testing::PrintToString(textOf(text));
    }
}

// An exponent letter without digits is accepted and ignored, so "1e" is 1, yet "1e5x" is refused
// for its leftover. "d" works as an exponent letter too, and a value too large becomes infinity,
// not an error. The words "inf" and "nan" are refused, so what doubleToString writes for those
// values cannot be read back. The "-0" row does not check the sign, because -0.0 and 0.0 compare
// equal.
TEST(NumberText, ParseDoubleTable) {
    struct Case {
        const wchar_t* text;
        double expected;
    };
    const Case cases[] = {
        {L"1.5e3", 1500}, {L".5", 0.5},   {L"5.", 5},       {L"-0.25", -0.25}, {L"+2", 2},
        {L"1e", 1},       {L"1e+", 1},    {L"1d2", 100},    {L"1E-2", 0.01},   {L"0", 0},
        {L"-0", 0},       {L"007.5", 7.5}, {L"1e400", std::numeric_limits<double>::infinity()},
        {L"3.14159265", 3.14159265},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDouble(String(c.text)), c.expected) << testing::PrintToString(std::wstring(c.text));
    }
    const wchar_t* refused[] = {L"", L".", L"inf", L"nan", L"1,5", L" 1", L"\t1", L"1 ", L"-", L"e5",
                                L"0x10", L"1.5.", L"--1", L"1e5x"};
    for (const wchar_t* text : refused) {
        EXPECT_EQ(parseErrorOf([&] { parseDouble(String(text)); }), doubleError)
            << testing::PrintToString(std::wstring(text));
    }
    int consumed = 0;
    EXPECT_EQ(parseDoublePrefix(String::lit("2.5abc"), &consumed), 2.5);
    EXPECT_EQ(consumed, 3);
    EXPECT_EQ(parseDoublePrefix(String::lit("-.5e-1;"), &consumed), -0.05);
    // Sign, point, digit, "e", minus and digit make 6; the semicolon is left.
    EXPECT_EQ(consumed, 6);
    EXPECT_EQ(parseDoublePrefix(String::lit("0;"), &consumed), 0);
    EXPECT_EQ(consumed, 1);
    // Without a count a non-zero value is returned as read.
    EXPECT_EQ(parseDoublePrefix(String::lit("4.25 and more"), nullptr), 4.25);
    EXPECT_EQ(parseErrorOf([] { parseDoublePrefix(String::lit("x"), nullptr); }), doubleError);
}

// Writing keeps the point, while reading takes both "3.5" and "3,5" under this locale.
// ParseDoubleTable refuses "1,5" under "C". Two marks in one number, as in "1.5,5", are still an
// error. The results are stored in the inner block and compared after its end, when the "C" locale
// is back.
TEST(NumberText, CommaLocale) {
    std::wstring written[3];
    double read[4] = {0, 0, 0, 0};
    std::wstring refused;
    {
        ProcessLocale german("German_Germany.1252");
        ASSERT_TRUE(german.ok);
        written[0] = textOf(doubleToString(1.5));
        written[1] = textOf(doubleToString(-1234567.125));
        written[2] = textOf(doubleToString(2.5e-7));
        read[0] = parseDouble(String::lit("3.5"));
        read[1] = parseDouble(String::lit("3,5"));
        read[2] = parseDouble(String(written[1].c_str()));
        read[3] = parseDouble(String::lit("-1.5e2"));
        refused = parseErrorOf([] { parseDouble(String::lit("1.5,5")); });
    }
    EXPECT_EQ(written[0], L"1.5");
    EXPECT_EQ(written[1], L"-1234567.125");
    EXPECT_EQ(written[2], L"2.5e-07");
    EXPECT_EQ(read[0], 3.5);
    EXPECT_EQ(read[1], 3.5);
    EXPECT_EQ(read[2], -1234567.125);
    EXPECT_EQ(read[3], -150);
    EXPECT_EQ(refused, doubleError);
}

// Empty and null texts give false, so a true answer promises at least one digit. It promises
// nothing about range: a long row of digits can still be too large for parseInt.
TEST(NumberText, IsAllDigits) {
    EXPECT_FALSE(isAllDigits(String::lit("")));
    EXPECT_FALSE(isAllDigits(String()));
    EXPECT_TRUE(isAllDigits(String::lit("123")));
    EXPECT_TRUE(isAllDigits(String(L"0987654321")));
    EXPECT_FALSE(isAllDigits(String::lit("12a")));
    EXPECT_FALSE(isAllDigits(String::lit("-1")));
    EXPECT_FALSE(isAllDigits(String::lit("1 ")));
}

// The size counts characters including the terminator, so 8 leaves room for 7. Text that does not
// fit is cut, still terminated, and reported with -1.
TEST(NumberText, FormatWide) {
    wchar_t buffer[8];
    EXPECT_EQ(formatWide(buffer, 8, L"%d|%s", 42, L"ab"), 5);
    EXPECT_STREQ(buffer, L"42|ab");
    EXPECT_EQ(formatWide(buffer, 8, L"%g", 1e6), 5);
    EXPECT_STREQ(buffer, L"1e+06");
    // "1.5e+010" would not fit in 7 characters; "1.5e+10" does.
    EXPECT_EQ(formatWide(buffer, 8, L"%g", 1.5e10), 7);
    EXPECT_STREQ(buffer, L"1.5e+10");
    EXPECT_EQ(formatWide(buffer, 8, L"%d", 123456789), -1);
    EXPECT_STREQ(buffer, L"1234567");
    EXPECT_EQ(formatWide(buffer, 0, L"%d", 1), -1);
    // Only floating-point conversions have their exponents shortened.
    EXPECT_EQ(formatWide(buffer, 8, L"%s", L"1e+012"), 6);
    EXPECT_STREQ(buffer, L"1e+012");
}

// The cursor is passed by reference and moves past the prefix only on a match, so several prefixes
// can be tried in turn from one place. An empty prefix counts as no match, which keeps a loop of
// matches from running on without moving.
TEST(NumberText, MatchPrefix) {
    const char* text = "abcdef";
    const char* cursor = text;
    EXPECT_TRUE(matchPrefix(cursor, "abc"));
    EXPECT_EQ(cursor, text + 3);
    EXPECT_FALSE(matchPrefix(cursor, "deg"));
    EXPECT_EQ(cursor, text + 3);
    EXPECT_FALSE(matchPrefix(cursor, ""));
    EXPECT_EQ(cursor, text + 3);
    // The text ends where the "g" would be, so its terminator makes the match fail.
    EXPECT_FALSE(matchPrefix(cursor, "defg"));
    EXPECT_TRUE(matchPrefix(cursor, "def"));
    EXPECT_EQ(*cursor, 0);
}
