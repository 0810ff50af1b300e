/*
 * Feeds texts to CJsonParser and compares either the resulting tree, written out by treeText, or
 * the error it raises with an expected string. Two tables hold most of the grammar: one of
 * accepted texts and one of refused ones with the exact messages and positions, so rewording a
 * parser message breaks the second. The remaining tests cover what a table row shows badly: zero
 * units, nesting depth, 64-bit integers, the process locale, long input, reuse of one parser and
 * files in several encodings.
 */
#include <windows.h>

#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CEndOfStreamError.h"
#include "rilo/CJsonParser.h"
#include "rilo/CJsonParserError.h"
#include "rilo/CParseError.h"
#include "rilo/IPathes.h"
#include "rilo/stringConversions.h"
#include "treeText.h"

using namespace rilo;

namespace {

// The tree text marks integers with i:, doubles with d:, booleans with b: and strings with s:, so
// a number of the right value but the wrong type still fails.
std::wstring parsed(const std::wstring& text) {
    CJsonParser parser;
    P<IVariant> tree = parser.parse(makeWCharString(text.data(), static_cast<int>(text.size())));
    return treeText(tree.get());
}

// "json: ", "parse: " or "end: " with the description of what parsing raised.
std::wstring errorOf(const std::wstring& text) {
    CJsonParser parser;
    // Handlers are tried from top to bottom, so an error class that derives from another one
    // listed here has to stand above it.
    try {
        parser.parse(makeWCharString(text.data(), static_cast<int>(text.size())));
    } catch (const CJsonParserError& e) {
        return L"json: " + textOf(e.getDescription());
    } catch (const CEndOfStreamError& e) {
        return L"end: " + textOf(e.getDescription());
    } catch (const CParseError& e) {
        return L"parse: " + textOf(e.getDescription());
    }
    // Returned when nothing was raised, which lets tests also assert that a text is accepted.
    return L"<none>";
}

struct TreeCase {
    std::wstring text;
    std::wstring tree;
};

struct ErrorCase {
    std::wstring text;
    std::wstring error;
};

} // namespace

// The accepted rows fix some lenient behaviour. Text before the first opening bracket is skipped,
// parsing stops after the first complete value, and null may be written in any case. A repeated
// key keeps its last value, and map entries come out in key order, with capitals before small
// letters.
TEST(CJsonParser, TextToTree) {
    // Integers that do not fit 64 bits become doubles: 922337203685477580e1 is 9223372036854775800
    // and fits, while 922337203685477581e1 is 9223372036854775810 and does not. The huge exponents
    // guard against wrapping: 4294967296 is 2 to the 32nd, so a 32-bit counter would turn
    // 5e4294967296 into 5 instead of infinity.
    const TreeCase cases[] = {
        {L"  [1, 2.5, \"a\", true, null]", L"[i:1,d:2.5,s:\"a\",b:true,null]"},
        {L"[]", L"[]"},
        {L"{}", L"{}"},
        {L"[ ]", L"[]"},
        {L"{ \t\r\n}", L"{}"},
        {L"[false,NULL,Null,nUlL]", L"[b:false,null,null,null]"},
        {L"{\"b\":1,\"a\":2,\"B\":3}", L"{B=i:3,a=i:2,b=i:1}"},
        {L"{\"a\":1,\"a\":2}", L"{a=i:2}"},
        {L"{\"\":[{}]}", L"{=[{}]}"},
        {L"\n{ \"k\" : { \"n\" : [ [ ] , { } ] } }", L"{k={n=[[],{}]}}"},
        {L"xyz[1]", L"[i:1]"},
        {L"\xfeff{\"x\":null}", L"{x=null}"},
        {L"[1] [2]", L"[i:1]"},
        {L"[1]garbage", L"[i:1]"},
        {L"", L"<none>"},
        // Strings.
        {L"[\"\"]", L"[s:\"\"]"},
        {L"[\"\\\"\\/\\\\\\b\\f\\n\\r\\t\"]", L"[s:\"\"/\\\b\f\n\r\t\"]"},
        {L"[\"\\u00e9\\U00C9\"]", L"[s:\"\x00e9\x00c9\"]"},
        {L"[\"\\ud83d\\ude00\"]", L"[s:\"\xd83d\xde00\"]"},
        {L"[\"tab\there\x0001\"]", L"[s:\"tab\there\x0001\"]"},
        {L"[\"\x20ac \xd83d\xde00\"]", L"[s:\"\x20ac \xd83d\xde00\"]"},
        {L"[\"a\\\"\"]", L"[s:\"a\"\"]"},
        // Numbers: an integer unless a fraction digit is not zero or the exponent is above 1.
        {L"[5e1,1e2,1e-1,2.0,1.000001,-0.5]", L"[i:50,d:1e+02,d:0.1,i:2,d:1.000001,d:-0.5]"},
        {L"[0,-0,7,-7,1e0,1E+1,1e-0,1.,1.e1,-.5]", L"[i:0,i:0,i:7,i:-7,i:1,i:10,i:1,i:1,i:10,d:-0.5]"},
        {L"[9007199254740993,-9007199254740993]", L"[i:9007199254740993,i:-9007199254740993]"},
        {L"[9223372036854775807,-9223372036854775808]", L"[i:9223372036854775807,i:-9223372036854775808]"},
        {L"[9223372036854775808,-9223372036854775809]", L"[d:9.223372036854776e+18,d:-9.223372036854776e+18]"},
        {L"[18446744073709551616,922337203685477580.7e1]", L"[d:1.8446744073709552e+19,d:9.223372036854776e+18]"},
        {L"[922337203685477580e1,922337203685477581e1]", L"[i:9223372036854775800,d:9.223372036854776e+18]"},
        {L"[0.1234567,3.14159265,1e+06,1e-7]", L"[d:0.1234567,d:3.14159265,d:1e+06,d:1e-07]"},
        {L"[1.7976931348623157e308,4.9e-324,2.2250738585072014e-308]",
         L"[d:1.7976931348623157e+308,d:5e-324,d:2.2250738585072014e-308]"},
        {L"[1e400,-1e400,1e-400]", L"[d:inf,d:-inf,d:0]"},
        {L"[5e4294967296,5e99999999999999999999,1e-4294967296]", L"[d:inf,d:inf,d:0]"},
        {L"[0.30000000000000004,0.1e1,100e-2]", L"[d:0.30000000000000004,d:1,d:1]"},
        {L"[-]", L"[i:0]"},
        // Number texts longer than any short buffer.
        {L"[0." + std::wstring(100, L'0') + L"1]", L"[d:1e-101]"},
        {L"[1" + std::wstring(100, L'0') + L"]", L"[d:1e+100]"},
        {L"[-1" + std::wstring(99, L'0') + L".5e-99]", L"[d:-1]"},
        {L"[2." + std::wstring(80, L'0') + L"e1]", L"[i:20]"},
    };
    for (const TreeCase& c : cases) {
        EXPECT_EQ(c.tree, parsed(c.text)) << c.text;
    }
}

TEST(CJsonParser, TextToError) {
    // Positions count bytes of two-byte characters and point behind the offending one. In "[1 2]"
    // the '2' is the fourth character, hence 4 * 2 = 8. Unlike null, true and false are accepted
    // in lower case only. Input that breaks off gets a different error depending on what was being
    // read at that moment.
    const ErrorCase cases[] = {
        {L"   ", L"parse: unexpected end of stream"},
        {L"abc", L"parse: unexpected end of stream"},
        {L"[,1]", L"json: unknown object for parse value"},
        {L"[1,]", L"json: unknown object for parse value"},
        {L"[x]", L"json: unknown object for parse value"},
        {L"{\"a\":1,}", L"parse: Expected char '\"' not found at postion 16 - found '}'"},
        {L"{a:1}", L"parse: Expected char '\"' not found at postion 4 - found 'a'"},
        {L"{\"a\" 1}", L"parse: Expected char ':' not found at postion 12 - found '1'"},
        {L"[1 2]", L"parse: Expected char ']' not found at postion 8 - found '2'"},
        {L"[01]", L"parse: Expected char ']' not found at postion 6 - found '1'"},
        {L"{\"a\":1 \"b\":2}", L"parse: Expected char '}' not found at postion 16 - found '\"'"},
        {L"[1", L"parse: end of stream found while advancing ignored chars"},
        {L"[", L"parse: end of stream found while advancing ignored chars"},
        {L"{\"a\":", L"parse: end of stream found while advancing ignored chars"},
        {L"[TRUE]", L"json: could not parse boolean value"},
        {L"[True]", L"json: could not parse boolean value"},
        {L"[tru]", L"json: could not parse boolean value"},
        {L"[fals]", L"json: could not parse boolean value"},
        {L"[falsy]", L"json: could not parse boolean value"},
        {L"[tr", L"end: Unexpected end of data stream."},
        {L"[nul]", L"json: Expected char 'l' not found at postion 10 - found ']'"},
        {L"[nu", L"json: unexpected end of stream"},
        {L"[\"\\x\"]", L"json: unknown char in excaped string: x"},
        {L"[\"\\u12\"]", L"json: could not parse unicode escaped string"},
        {L"[\"\\u12", L"json: stream size to small for reading unicode char"},
        {L"[\"\\u00g0\"]", L"json: could not parse unicode escaped string"},
        {L"[\"abc", L"parse: unexpected end of stream"},
        {L"[\"abc\\", L"json: unexspected end of stream"},
        {L"[\"", L"parse: unexpected end of stream"},
        {L"[\"\\n", L"parse: unexpected end of stream"},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(c.error, errorOf(c.text)) << c.text;
    }
}

TEST(CJsonParser, ZeroUnitEndsTheInput) {
    // The string is built with an explicit length of 4, so the zero and the bracket behind it do
    // reach the parser. It must treat the zero as the end and report an unclosed array.
    const wchar_t units[] = {L'[', L'1', 0, L']'};
    EXPECT_EQ(L"parse: end of stream found while advancing ignored chars", errorOf(std::wstring(units, 4)));
}

TEST(CJsonParser, NestingLimit) {
    struct Case {
        int depth;
        const wchar_t* open;
        const wchar_t* close;
    };
    // The sizes sit on both sides of 512 levels. The object form opens two levels per step, so 512
    // steps make 1024. The depth of 100000 checks that the parser gives up with an error instead
    // of recursing until the stack runs out.
    const Case cases[] = {{512, L"[", L"]"}, {513, L"[", L"]"}, {512, L"{\"k\":[", L"]}"}, {100000, L"[", L"]"}};
    for (const Case& c : cases) {
        std::wstring text;
        for (int i = 0; i < c.depth; ++i) text += c.open;
        for (int i = 0; i < c.depth; ++i) text += c.close;
        std::wstring expected = L"<none>";
        // Each open of the object form nests two levels.
        int levels = c.depth * (std::wstring(c.open).size() > 1 ? 2 : 1);
        // The expectation follows the parser's constant, but the depths in the table are fixed
        // numbers. If the constant changes, adjust them too, or they no longer test the border.
        if (levels > CJsonParser::maxNesting) expected = L"json: JSON nesting too deep";
        EXPECT_EQ(expected, errorOf(text)) << c.depth << " x " << c.open;
    }
    // Accepting the depth is not enough; the whole tree must also come back. A limit below 512
    // would make this call throw.
    std::wstring deepest(512, L'[');
    deepest += std::wstring(512, L']');
    std::wstring tree = parsed(deepest);
    EXPECT_EQ(std::wstring(512, L'[') + std::wstring(512, L']'), tree);
}

TEST(CJsonParser, IntegerExactnessAboveTwoToThe53) {
    // From 2 to the 53rd on, a double can no longer hold every integer: 9007199254740993 would
    // come back as 9007199254740992. The loop crosses that border from 3 below to 39 above.
    for (int64_t v = (INT64_C(1) << 53) - 3; v < (INT64_C(1) << 53) + 40; ++v) {
        std::wstring text = L"[" + std::to_wstring(v) + L"]";
        EXPECT_EQ(L"[i:" + std::to_wstring(v) + L"]", parsed(text));
    }
    // The smallest value has a magnitude one larger than the largest value, so it cannot be read
    // as a positive 64-bit number and then negated.
    const int64_t extremes[] = {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max() - 1, -(INT64_C(1) << 62) - 1};
    for (int64_t v : extremes) {
        EXPECT_EQ(L"[i:" + std::to_wstring(v) + L"]", parsed(L"[" + std::to_wstring(v) + L"]"));
    }
}

TEST(CJsonParser, DoublesIgnoreTheProcessLocale) {
    const char* previous = setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the string behind the returned
    // pointer.
    std::string saved = previous ? previous : "C";
    // German uses a comma as decimal sign, so number reading that follows the locale would stop at
    // the point in 0.5. The locale has to be installed on the machine; otherwise the test fails
    // here with the old one still set.
    ASSERT_NE(nullptr, setlocale(LC_ALL, "German_Germany.1252"));
    std::wstring tree = parsed(L"[0.5,1.25e-3,-2.75]");
    // Restored before the comparison, so a mismatch does not leave the German locale to the tests
    // that follow.
    setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(L"[d:0.5,d:0.00125,d:-2.75]", tree);
}

TEST(CJsonParser, LongTextsAcrossTheScanWindow) {
    std::wstring big = L"[";
    // One string of 10000 characters follows the many small objects, so both a long run of short
    // tokens and a single long token are read.
    std::wstring longString(10000, L'x');
    for (int i = 0; i < 2000; ++i) {
        if (i) big += L",\n  ";
        big += L"{\"id\":" + std::to_wstring(i) + L",\"name\":\"n\\u00e9" + std::to_wstring(i) + L"\",\"v\":" +
               std::to_wstring(i) + L".5}";
    }
    big += L",\"" + longString + L"\"]";
    CJsonParser parser;
    P<IVariant> tree = parser.parse(makeWCharString(big.data(), static_cast<int>(big.size())));
    CVariantArray* array = dynamic_cast<CVariantArray*>(tree.get());
    ASSERT_NE(nullptr, array);
    // 2000 objects and the long string at the end.
    ASSERT_EQ(2001, array->getCount());
    // Samples eleven objects, 0, 199 and so on up to 1990, instead of checking all of them.
    for (int i = 0; i < 2000; i += 199) {
        CVariantMap* m = dynamic_cast<CVariantMap*>(array->get(i).get());
        ASSERT_NE(nullptr, m);
        EXPECT_EQ(i, m->getInt64(String::lit("id"), -1));
        EXPECT_EQ(L"n\x00e9" + std::to_wstring(i), textOf(m->getString(String::lit("name"), String())));
        // Halves are exact in a double, so plain equality is enough.
        EXPECT_EQ(i + 0.5, m->getDouble(String::lit("v"), -1));
    }
    EXPECT_EQ(L"s:\"" + longString + L"\"", treeText(array->get(2000).get()));
}

TEST(CJsonParser, OneParserParsesSeveralTexts) {
    CJsonParser parser;
    EXPECT_EQ(L"[i:1]", treeText(parser.parse(String(L"[1]")).get()));
    // This fails with an array still open. The next parse must start fresh, without nesting or
    // input left from the failed one.
    EXPECT_THROW(parser.parse(String(L"[")), CParseError);
    EXPECT_EQ(L"{a=b:true}", treeText(parser.parse(String("{\"a\":true}")).get()));
}

TEST(CJsonParser, FromFiles) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps test programs that run at the same time from writing to the same file.
    std::wstring path = std::wstring(temp) + L"rilo_json_" + std::to_wstring(GetCurrentProcessId()) + L".json";
    struct FileCase {
        std::string bytes;
        std::wstring tree;
    };
    // The encoding is recognised from the leading bytes: EF BB BF marks UTF-8, FF FE marks UTF-16
    // with the low byte first, and no mark is read as UTF-8. The last row passes its length of 12
    // because its text contains zero bytes, at which a plain C string would end.
    const FileCase cases[] = {
        {"{\"k\":\"\xC3\xA9\xE2\x82\xAC\"}", L"{k=s:\"\x00e9\x20ac\"}"},
        {"\xEF\xBB\xBF[\"\xC3\xA9\"]", L"[s:\"\x00e9\"]"},
        {std::string("\xFF\xFE[\0\"\0\xE9\0\"\0]\0", 12), L"[s:\"\x00e9\"]"},
    };
    for (const FileCase& c : cases) {
        // Each round replaces the content of the same file.
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        WriteFile(h, c.bytes.data(), static_cast<DWORD>(c.bytes.size()), &written, nullptr);
        // The file was opened without sharing, so the parser could not open it while this handle
        // exists.
        CloseHandle(h);
        P<IURI> uri = getPathes()->fromWindowsPath(String(path.c_str()));
        CJsonParser parser;
        EXPECT_EQ(c.tree, treeText(parser.parse(uri.get()).get()));
    }
    DeleteFileW(path.c_str());
}
