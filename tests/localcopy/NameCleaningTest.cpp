/*
 * Feeds tables of awkward names and paths to makeValidFileName and makeValidPath and compares the
 * cleaned text. The replacement argument picks the mode: a non-null string is put where a
 * forbidden character stood, while a null String() asks for percent escapes. The path test adds
 * the question of which slashes and colons survive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rilo/ISystem.h"
#include "rilo/String.h"

#include "../support/textOf.h"

using namespace rilo;

namespace {

// Code points, ended by 0. The first lies above U+FFFF, so it takes two units in UTF-16 and must
// come through whole.
const uint32_t grinning[] = {0x1F600, '.', 't', 'x', 't', 0};

struct FileNameCase {
    String name;
    const wchar_t* withUnderscore;
    const wchar_t* withEscapes;
};

TEST(MakeValidFileName, ReplacesOrEscapesWhatNoFileNameMayHold) {
    const FileNameCase cases[] = {
        {String("a:b?c.txt"), L"a_b_c.txt", L"a%3Ab%3Fc.txt"},
        {String("  x  "), L"x", L"x"},
        {String("a\tb"), L"a_b", L"a%09b"},
        {String("a\rb"), L"a_b", L"a%0Db"},
        {String("a\nb"), L"a_b", L"a%0Ab"},
        {String("\x7F"), L"_", L"%7F"},
        {String("\x01x\x1F"), L"_x_", L"%01x%1F"},
        {String(grinning), L"\U0001F600.txt", L"\U0001F600.txt"},
        {String("a/b\\c"), L"a_b_c", L"a%2Fb%5Cc"},
        {String("<>\"|*"), L"_____", L"%3C%3E%22%7C%2A"},
        {String(L"\u00e9t\u00e9 ok"), L"\u00e9t\u00e9 ok", L"\u00e9t\u00e9 ok"},
        {String(""), L"", L""},
    };
    for (const FileNameCase& c : cases) {
        SCOPED_TRACE(std::string("name ") + plain(c.name));
        EXPECT_EQ(std::wstring(c.withUnderscore), show(getSystem()->makeValidFileName(c.name, String("_"))));
        // An escape holds the character's code in two hexadecimal digits: ':' is 0x3A and gives
        // %3A, a tab gives %09.
        EXPECT_EQ(std::wstring(c.withEscapes), show(getSystem()->makeValidFileName(c.name, String())));
    }
}

TEST(MakeValidFileName, TrimsBlanksOnlyAfterReplacing) {
    // A null name is answered with null, not with an empty string.
    EXPECT_TRUE(getSystem()->makeValidFileName(String(), String("_")).isNull());
    // A replaced character at an end is no blank; an empty replacement can expose one.
    EXPECT_EQ(L"_ a _", show(getSystem()->makeValidFileName(String(" ? a ? "), String("_"))));
    // Dropping both '?' leaves "  a  ", whose blanks now stand at the ends and are trimmed.
    EXPECT_EQ(L"a", show(getSystem()->makeValidFileName(String(" ? a ? "), String(""))));
    EXPECT_EQ(L"a--b", show(getSystem()->makeValidFileName(String("a:b"), String("--"))));
}

struct PathCase {
    const char* path;
    const wchar_t* withDriveColon;
    const wchar_t* withoutDriveColon;
};

// The flag saves the colon of "C:" at the very start or right after a leading slash. In " C:/a?b "
// the blank pushes the colon to third place, so it is replaced even though the blank itself is
// trimmed afterwards.
TEST(MakeValidPath, KeepsSlashesAndTheDriveColonOnly) {
    const PathCase cases[] = {
        {"C:/x:y", L"C:/x_y", L"C_/x_y"},
        {"/C:/dir", L"/C:/dir", L"/C_/dir"},
        {"a\\b", L"a_b", L"a_b"},
        {":a", L"_a", L"_a"},
        {"ab:c", L"ab_c", L"ab_c"},
        {"/:a", L"/_a", L"/_a"},
        {" C:/a?b ", L"C_/a_b", L"C_/a_b"},
        {"a/b/c.txt", L"a/b/c.txt", L"a/b/c.txt"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string("path ") + c.path);
        EXPECT_EQ(std::wstring(c.withDriveColon), show(getSystem()->makeValidPath(String(c.path), String("_"), true)));
        EXPECT_EQ(std::wstring(c.withoutDriveColon),
                  show(getSystem()->makeValidPath(String(c.path), String("_"), false)));
    }
    EXPECT_EQ(L"C:/x%3Ay%5Cz", show(getSystem()->makeValidPath(String("C:/x:y\\z"), String(), true)));
}

} // namespace
