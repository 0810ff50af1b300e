/*
 * Prints small variant trees with the JSON printer and compares the whole text against literals or
 * against a rule computed here. Values are built with createObject, handed to printed(), which
 * makes a printer for the call, and turned by wide() into a wide string that gtest can compare and
 * show. The cases cover layout, escapes, integers, doubles, missing elements and variants of a
 * kind the printer rejects. Doubles are also checked in bulk against shortestByRule, which works
 * out the expected text without the printer. One test changes the process locale and sets it to
 * "C" again before it checks anything.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "rilo/CCastError.h"
#include "rilo/CJsonPrinter.h"
#include "rilo/CObject.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt32.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantNull.h"
#include "rilo/CVariantString.h"
#include "rilo/CVariantUInt64.h"
#include "rilo/createObject.h"
#include "rilo/formatCLocale.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

// Counts down the string's length instead of stopping at a zero, so a string with U+0000 in the
// middle comes through whole. Each nextChar call reads one code point and moves p on.
std::wstring wide(const String& s) {
    std::wstring text;
    IString::Position p = IString::start();
    for (int i = s.length(); i > 0; --i) {
        uint32_t c = s->nextChar(p);
        if (c >= 0x10000) {
            // A code point above U+FFFF is split into two UTF-16 units. For 0x1F600 the rest is
            // 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
            text += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(c);
        }
    }
    return text;
}

// Uses a new printer each time, so no indentation or other state carries over between two checks.
// A null v is passed on as it is, which the test of missing elements relies on.
std::wstring printed(const IVariant* v, bool pretty = false) {
    P<CJsonPrinter> printer = createObject<CJsonPrinter>(__FILE__, __LINE__, pretty);
    return wide(printer->print(v));
}

P<IVariant> number(double d) { return createObject<CVariantDouble>(__FILE__, __LINE__, d); }
P<IVariant> text(const String& s) { return createObject<CVariantString>(__FILE__, __LINE__, s); }

/// A variant of a kind the printer does not know.
class CStrangeVariant : public IVariant, public CObject {
public:
    P<IVariant> clone() const override { return adopt(new CStrangeVariant); }
};

// Puts "b" in before "a", so the golden texts, which have "a" first, also show that entries are
// printed in key order and not in the order of insertion.
P<CVariantMap> sample() {
    P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
    P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
    array->add(createObject<CVariantInt64>(__FILE__, __LINE__, 2).get());
    array->add(createObject<CVariantInt64>(__FILE__, __LINE__, 3).get());
    map->put(String("b"), array.get());
    map->putInt64(String("a"), 1);
    return map;
}

} // namespace

TEST(JsonPrinter, PrettyAndCompactGoldenTexts) {
    P<CVariantMap> map = sample();
    EXPECT_EQ(L"{\n\t\"a\": 1,\n\t\"b\": [\n\t\t2,\n\t\t3\n\t]\n}", printed(map.get(), true));
    EXPECT_EQ(L"{\"a\":1,\"b\":[2,3]}", printed(map.get(), false));

    P<CVariantMap> empty = createObject<CVariantMap>(__FILE__, __LINE__);
    // An empty container in pretty form still gets the line break after its opening and the one
    // before its closing bracket, which leaves an empty line between them.
    EXPECT_EQ(L"{\n\n}", printed(empty.get(), true));
    EXPECT_EQ(L"{}", printed(empty.get(), false));
    P<CVariantArray> outer = createObject<CVariantArray>(__FILE__, __LINE__);
    outer->add(createObject<CVariantArray>(__FILE__, __LINE__).get());
    // The closing bracket of the inner array is indented by one tab, but the empty line above it
    // carries no tab at all.
    EXPECT_EQ(L"[\n\t[\n\n\t]\n]", printed(outer.get(), true));
    EXPECT_EQ(L"[[]]", printed(outer.get(), false));

    // The same printer serves many prints; its indentation is back to empty after each.
    P<CJsonPrinter> printer = createObject<CJsonPrinter>(__FILE__, __LINE__, true);
    EXPECT_EQ(wide(printer->print(map.get())), wide(printer->print(map.get())));
}

TEST(JsonPrinter, Escapes) {
    EXPECT_EQ(L"\"\\\"\\\\\\t\"", printed(text(String(L"\"\\\t")).get()));
    // The slash and the letter U+00E9 are printed as they are; of these characters just the four
    // control characters have a short escape.
    EXPECT_EQ(L"\"\\b\\f\\n\\r/\x00e9\"", printed(text(String(L"\b\f\n\r/\x00e9")).get()));
    // The literal is split before the b because a hex escape takes in all hex digits that follow:
    // \x001fb would be read as one character.
    EXPECT_EQ(L"\"a\\u0001\\u001fb\"", printed(text(String(L"a\x0001\x001f" L"b")).get()));
    // The length 3 is given explicitly, since a zero-terminated reading would end after the x.
    const uint32_t withNul[] = {'x', 0, 'y'};
    EXPECT_EQ(L"\"x\\u0000y\"", printed(text(makeUTF32String(withNul, 3)).get()));
    P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
    map->putString(String(L"line\nbreak"), String(L"v"));
    EXPECT_EQ(L"{\"line\\nbreak\":\"v\"}", printed(map.get()));
    P<CJsonPrinter> printer = createObject<CJsonPrinter>(__FILE__, __LINE__, false);
    // escape gives the inner text alone, without the quotes that print puts around a string: a
    // backslash and a quote become four characters.
    EXPECT_EQ(L"\\\\\\\"", wide(printer->escape(String(L"\\\""))));
    // Code points above U+FFFF from a UTF-32 string come out as a surrogate pair.
    const uint32_t astral[] = {0x1F600, 0};
    EXPECT_EQ(L"\"\xD83D\xDE00\"", printed(text(String(astral)).get()));
}

TEST(JsonPrinter, Numbers) {
    struct Case {
        double value;
        const wchar_t* text;
    };
    // Six digits are the least that is tried, so 1e6 takes the exponent form while 0.1234567,
    // which six digits would round to 0.123457, gets a seventh. NaN and both infinities have no
    // JSON number and become null.
    const Case cases[] = {
        {0.5, L"0.5"},          {0.1234567, L"0.1234567"}, {2.0, L"2"},       {1e6, L"1e+06"},
        {3.14159265, L"3.14159265"}, {-0.25, L"-0.25"},     {0.1, L"0.1"},     {1e-7, L"1e-07"},
        {std::numeric_limits<double>::quiet_NaN(), L"null"},
        {std::numeric_limits<double>::infinity(), L"null"},
        {-std::numeric_limits<double>::infinity(), L"null"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, printed(number(c.value).get())) << c.value;

    // The smallest 64-bit value has no positive counterpart in int64_t, so a printer that simply
    // negated it would overflow.
    EXPECT_EQ(L"-9223372036854775808", printed(createObject<CVariantInt64>(__FILE__, __LINE__, INT64_MIN).get()));
    // 2^63 is one more than int64_t can hold; printed through a signed type it would come out
    // negative.
    EXPECT_EQ(L"9223372036854775808",
              printed(createObject<CVariantUInt64>(__FILE__, __LINE__, uint64_t(1) << 63).get()));
    EXPECT_EQ(L"-2147483648", printed(createObject<CVariantInt32>(__FILE__, __LINE__, INT32_MIN).get()));
    EXPECT_EQ(L"true", printed(createObject<CVariantBoolean>(__FILE__, __LINE__, true).get()));
    EXPECT_EQ(L"null", printed(createObject<CVariantNull>(__FILE__, __LINE__).get()));
}

// The double rule as it reads: "%.Ng" for the smallest N from 6 to 17 that reads back.
std::wstring shortestByRule(double value) {
    char text[64];
    // 17 significant digits are enough for any double to read back exactly, so the loop ends with
    // a faithful text at the latest there. For 1234567 six digits give 1.23457e+06, which reads
    // back as 1234570; seven give 1234567 and the loop stops.
    for (int digits = 6; digits <= 17; ++digits) {
        formatCLocale(text, sizeof text, "%.*g", digits, value);
        // strtod takes its decimal point from the process locale, while the text was made for the
        // C locale. The comparison therefore needs the process to be in the "C" locale, as it is
        // at program start.
        if (std::strtod(text, nullptr) == value) break;
    }
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

TEST(JsonPrinter, DoublesOfFewDecimalsFollowTheRule) {
    // Decimals of up to 15 digits (which take the printer's short path), their
    // neighbouring doubles (which mostly do not), powers of two and the edges of the
    // point form, each printed as the rule says.
    std::vector<double> values = {1e-4,   9.9999e-5, 1e-5,  0.5,     0.25,   1,       2,      1024,
                                  4096.5, 999999,    1e6,   1234567, 123000, 1230000, 1e14,   99999999999999.9,
                                  1e15,   999999999999999.0, 0.1,  0.3,    2.675,  1.005,   0.0001234, 65536.0625};
    // The fixed seed makes each run test the same values, so a failure can be repeated.
    std::mt19937_64 random(39);
    const double tens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    for (int i = 0; i < 20000; ++i) {
        int decimals = static_cast<int>(random() % 7);
        // Odd rounds take numbers of up to six digits, even rounds up to fifteen. Both stay below
        // 2^53, so the cast to double is exact.
        uint64_t digits = random() % (i % 2 ? UINT64_C(1000000) : UINT64_C(1000000000000000));
        // Dividend and power of ten are both exact, so the single division gives the double
        // nearest to the decimal: 123456 with three decimals is the same double as the literal
        // 123.456.
        double value = static_cast<double>(digits) / tens[decimals];
        if (random() & 1) value = -value;
        values.push_back(value);
        // The next double on either side usually needs 16 or 17 digits, although its value is
        // almost that of the short decimal.
        values.push_back(std::nextafter(value, 1e300));
        values.push_back(std::nextafter(value, -1e300));
    }
    for (int e = -20; e <= 60; ++e) values.push_back(std::ldexp(1.0, e));
    int wrong = 0;
    for (double value : values) {
        // The random digits can be 0, and the sign flip can make that -0. Both compare equal to 0
        // and are left out here; the rule would write "-0" for the second.
        if (value == 0) continue;
        std::wstring expected = shortestByRule(value);
        std::wstring got = printed(number(value).get());
        // The counter goes up at each mismatch before it is compared, so the final check sees the
        // full number while only the first ten are written out.
        if (got != expected && ++wrong <= 10) {
            ADD_FAILURE() << "expected " << std::string(expected.begin(), expected.end()) << ", printed "
                          << std::string(got.begin(), got.end());
        }
    }
    EXPECT_EQ(0, wrong);
}

TEST(JsonPrinter, IntegersAcrossTheNineDigitParts) {
    // Beyond 32 bits the digits go in parts of nine: zeros inside a part must stay.
    const uint64_t cases[] = {UINT64_C(4294967295), UINT64_C(4294967296), UINT64_C(5000000000),
                              UINT64_C(1000000000000000000), UINT64_C(10000000000000000000),
                              UINT64_C(1700000000001), UINT64_C(18446744073709551615), UINT64_C(123000000456)};
    // 123000000456 shows the point of the cases: its parts are 123 and 000000456, and without the
    // padding it would be printed as 123456.
    for (uint64_t value : cases) {
        std::wstring expected = std::to_wstring(value);
        EXPECT_EQ(expected, printed(createObject<CVariantUInt64>(__FILE__, __LINE__, value).get()));
        // Values above the largest int64_t are tested as unsigned only; the cast and the negation
        // are exact for the rest.
        if (value <= UINT64_C(9223372036854775807)) {
            int64_t negative = -static_cast<int64_t>(value);
            EXPECT_EQ(L"-" + expected, printed(createObject<CVariantInt64>(__FILE__, __LINE__, negative).get()));
        }
    }
}

TEST(JsonPrinter, DoublesIgnoreTheProcessLocale) {
    // The locale belongs to the whole process and setlocale answers null when it is not installed.
    // German writes 0.5 as 0,5, which would be broken JSON.
    const char* german = std::setlocale(LC_ALL, "German_Germany.1252");
    if (!german) GTEST_SKIP() << "no German locale";
    std::wstring half = printed(number(0.5).get());
    std::wstring big = printed(number(1234567.5).get());
    // Both texts are already taken at this point, so the locale can go back before the checks and
    // no later test sees the German one.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(L"0.5", half);
    EXPECT_EQ(L"1234567.5", big);
}

TEST(JsonPrinter, MissingElementsAndUnknownKinds) {
    P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
    array->add(createObject<CVariantInt64>(__FILE__, __LINE__, 1).get());
    array->add(nullptr);
    array->add(createObject<CVariantNull>(__FILE__, __LINE__).get());
    // A null element and a CVariantNull give the same text; a missing element is neither skipped
    // nor an error.
    EXPECT_EQ(L"[1,null,null]", printed(array.get()));
    EXPECT_EQ(L"null", printed(nullptr));

    P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
    map->put(String("odd"), adopt(new CStrangeVariant).get());
    P<CJsonPrinter> printer = createObject<CJsonPrinter>(__FILE__, __LINE__, true);
    // An unknown kind ends the print with an exception, even nested inside a map, and is not
    // written as null.
    EXPECT_THROW(printer->print(map.get()), CCastError);
}

TEST(JsonPrinter, PrettyAndCompactDifferOnlyInLayout) {
    P<CVariantMap> map = sample();
    P<CVariantMap> nested = createObject<CVariantMap>(__FILE__, __LINE__);
    // The space inside this text must survive the stripping below, unlike the one that the pretty
    // form puts after a colon.
    nested->putString(String("s"), String(L"a b"));
    nested->putDouble(String("d"), 0.5);
    map->put(String("c"), nested.get());
    std::wstring pretty = printed(map.get(), true);
    std::wstring stripped;
    bool inString = false;
    for (size_t i = 0; i < pretty.size(); ++i) {
        wchar_t c = pretty[i];
        // Each quote without a backslash before it switches between inside and outside. Looking
        // back one character is enough because no key or text of this sample contains a backslash.
        if (c == L'"' && (i == 0 || pretty[i - 1] != L'\\')) inString = !inString;
        if (!inString && (c == L'\n' || c == L'\t')) continue;
        if (!inString && c == L' ' && i > 0 && pretty[i - 1] == L':') continue;
        stripped += c;
    }
    EXPECT_EQ(printed(map.get(), false), stripped);
}
