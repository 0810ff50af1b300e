/*
 * Exercises how CStringLineTokenizerEnum cuts a text into lines: a line feed ends a line, carriage
 * returns vanish, and a zero character ends the text. linesOf drains the enumerator through
 * hasMore and next and writes "<null>" for the null string that stands for an empty line, so whole
 * results compare as vectors. Other tests call next directly to tell null from empty and to check
 * reset.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rilo/CStringLineTokenizerEnum.h"
#include "rilo/stringConversions.h"
#include "textOf.h"

using namespace rilo;

namespace {

// Every line the tokenizer hands out; "<null>" for the null string.
std::vector<std::wstring> linesOf(CStringLineTokenizerEnum& lines) {
    std::vector<std::wstring> out;
    while (lines.hasMore()) {
        String line = lines.next();
        out.push_back(line.isNull() ? L"<null>" : textOf(line));
    }
    return out;
}

struct LineCase {
    std::wstring text;
    std::vector<std::wstring> lines;
};

} // namespace

TEST(CStringLineTokenizerEnum, SplitsAtLineFeedsOnly) {
    // A final line feed ends its line and opens no further one: "a\n" gives one line and "\n\n"
    // two. A carriage return is dropped even within a line, so "a\rb" gives "ab".
    const LineCase cases[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a\n", {L"a"}},
        {L"a\nb", {L"a", L"b"}},
        {L"a\r\nb\r\n", {L"a", L"b"}},
        {L"a\rb", {L"ab"}},
        {L"a\n\nb", {L"a", L"<null>", L"b"}},
        {L"\nb", {L"<null>", L"b"}},
        {L"\n\n", {L"<null>", L"<null>"}},
        {L"\r\n", {L"<null>"}},
        {L"\x00e9\x20ac\n\xd83d\xde00", {L"\x00e9\x20ac", L"\xd83d\xde00"}},
    };
    for (const LineCase& c : cases) {
        CStringLineTokenizerEnum lines(makeWCharString(c.text.data(), static_cast<int>(c.text.size())));
        EXPECT_EQ(c.lines, linesOf(lines)) << "text of " << c.text.size() << " units";
    }
}

TEST(CStringLineTokenizerEnum, ZeroCharacterEndsTheText) {
    const wchar_t units[] = {L'a', L'\n', L'b', 0, L'c', L'\n', L'd'};
    CStringLineTokenizerEnum lines(makeWCharString(units, 7));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), linesOf(lines));
}

TEST(CStringLineTokenizerEnum, CodePageTextAndReset) {
    CStringLineTokenizerEnum lines(String("one\r\ntwo"));
    EXPECT_EQ((std::vector<std::wstring>{L"one", L"two"}), linesOf(lines));
    // Past the end comes the same null string as for an empty line; only hasMore tells them apart.
    EXPECT_TRUE(lines.next().isNull()); // past the end
    lines.reset();
    EXPECT_EQ(L"one", textOf(lines.next()));
}

TEST(CStringLineTokenizerEnum, EmptyLineIsNullNotEmpty) {
    CStringLineTokenizerEnum lines(String(L"\nx"));
    String first = lines.next();
    EXPECT_TRUE(first.isNull());
    String second = lines.next();
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(L"x", textOf(second));
}

TEST(CStringLineTokenizerEnum, NullTextHasNoLines) {
    CStringLineTokenizerEnum lines{String()};
    EXPECT_FALSE(lines.hasMore());
}
