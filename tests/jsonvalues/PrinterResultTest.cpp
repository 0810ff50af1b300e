// The printed string itself: its character count and units, whatever the sizes of
// earlier prints of the same printer were.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rilo/CJsonPrinter.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantString.h"
#include "rilo/ICharEncoding.h"
#include "rilo/createObject.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

// Reads the data as it is, without conversion, so the string must already be UTF-16.
std::wstring unitsOf(const String& s) {
    const wchar_t* units = static_cast<const wchar_t*>(s->getData());
    return std::wstring(units, units + s->getSize() / 2);
}

// A count of 0 gives an empty array, printed as [].
P<IVariant> arrayOfTexts(const String& text, int count) {
    P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
    for (int i = 0; i < count; ++i) array->add(createObject<CVariantString>(__FILE__, __LINE__, text).get());
    return array;
}

} // namespace

TEST(JsonPrinterResult, CharacterCountFollowsSurrogates) {
    const uint32_t astral[] = {'a', 0x1F600, 'b', 0};
    const wchar_t lone[] = {L'x', 0xD800, L'y', 0};
    const wchar_t loneLow[] = {0xDC00, 0xE000, 0};
    struct Case {
        String text;
        std::wstring units;  // of the printed one-element array
        int characters;
    };
    // The brackets and quotes add four characters to each text. A surrogate pair counts as one: a,
    // U+1F600 and b make 3 + 4 = 7 characters in 8 units.
    const Case cases[] = {
        {String(L"plain"), L"[\"plain\"]", 9},
        {String(L"caf\x00e9\xFFFD"), L"[\"caf\x00e9\xFFFD\"]", 9},
        {String(astral), L"[\"a\xD83D\xDE00" L"b\"]", 7},
        {makeWCharString(L"\xD83D\xDE00"), L"[\"\xD83D\xDE00\"]", 5},
        // A lone surrogate goes out as it is; the string counts it as its own rules say.
        {makeWCharString(lone), L"[\"x\xD800y\"]", makeWCharString(L"[\"x\xD800y\"]")->length()},
        {makeWCharString(loneLow), std::wstring(L"[\"") + loneLow + L"\"]",
         makeWCharString((std::wstring(L"[\"") + loneLow + L"\"]").c_str())->length()},
    };
    // One printer serves all cases, so a count carried over from an earlier print would show.
    P<CJsonPrinter> printer = createObject<CJsonPrinter>(__FILE__, __LINE__, false);
    for (const Case& c : cases) {
        String printed = printer->print(arrayOfTexts(c.text, 1).get());
        EXPECT_EQ(unitsOf(printed), c.units);
        EXPECT_EQ(printed.length(), c.characters) << testing::PrintToString(c.units);
        EXPECT_EQ(printed->getEncodingId(), encodingIdUTF16);
    }
}

TEST(JsonPrinterResult, PrintsOfAnySizeInTurn) {
    P<CJsonPrinter> printer = createObject<CJsonPrinter>(__FILE__, __LINE__, false);
    // Sizes rise and fall so that a large print comes before small and empty ones, and the largest
    // is repeated. Each element takes 7 units, so 20000 of them with commas and brackets make
    // 160001.
    const int counts[] = {1, 5000, 2, 0, 20000, 3, 20000};
    for (int count : counts) {
        String printed = printer->print(arrayOfTexts(String(L"ab\"c"), count).get());
        std::wstring expected = L"[";
        for (int i = 0; i < count; ++i) expected += i ? L",\"ab\\\"c\"" : L"\"ab\\\"c\"";
        expected += L"]";
        // Must stop on a mismatch: the read of the terminator below uses the expected size as its
        // index, which fits only when the lengths agree.
        ASSERT_EQ(unitsOf(printed), expected) << count;
        // No surrogates here, so characters and units are equal in number.
        EXPECT_EQ(printed.length(), static_cast<int>(expected.size()));
        EXPECT_TRUE(printed->isTerminated());
        EXPECT_EQ(static_cast<const wchar_t*>(printed->getData())[expected.size()], L'\0');
    }
}

TEST(JsonPrinterResult, EscapeCountsToo) {
    P<CJsonPrinter> printer = createObject<CJsonPrinter>(__FILE__, __LINE__, true);
    const uint32_t astral[] = {'"', 0x10348, '\n', 0};
    String escaped = printer->escape(String(astral));
    EXPECT_EQ(unitsOf(escaped), L"\\\"\xD800\xDF48\\n");
    // Two characters for the escaped quote, one for the pair and two for the escaped newline, in 6
    // units. The escaped text has no quotes around it.
    EXPECT_EQ(escaped.length(), 5);
}
