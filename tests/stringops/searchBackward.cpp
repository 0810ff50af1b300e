// Backward search: the last match at or before an inclusive start. The code-page
// receiver, which cannot step backwards, must answer like the others.

#include "receivers.h"

using namespace stringops_test;

namespace {

// One row of the findLast table. The start limits where a match may begin, not where it ends. A
// start of -1 means the whole text, whereas the forward search finds nothing from -1.
struct FindLastCase {
    const char32_t* text;
    const char32_t* needle;
    int start;
    int exact;
    int noCase;
};

// From 3 in "abcabc" the "bc" at 4 begins too late, so the answer is 1; from 4 it counts, even
// though it runs on to index 5. In "aaa" the last "aa" begins at 1, overlapping the one at 0.
// Ignoring case can only move the result later: "b" in "abAB" is 1 exactly and 3 without case.
const FindLastCase findLastCases[] = {
    {U"abcabc", U"b", -1, 4, 4},
    {U"abcabc", U"b", 3, 1, 1},
    {U"abcabc", U"b", 4, 4, 4},    // the start is inclusive
    {U"abcabc", U"b", 0, -1, -1},
    {U"abcabc", U"b", 6, 4, 4},    // the end position
    {U"abcabc", U"b", 9, 4, 4},    // outside the text: the whole receiver
    {U"abcabc", U"bc", 4, 4, 4},   // may end after the start
    {U"abcabc", U"bc", 3, 1, 1},
    {U"aaa", U"aa", -1, 1, 1},     // overlapping candidates are tried
    {U"abc", U"abcd", -1, -1, -1},
    {U"abc", U"", -1, 3, 3},       // the end position
    {U"abc", U"", 1, 1, 1},
    {U"abc", U"", 9, 3, 3},
    {U"", U"", -1, 0, 0},
    {U"", U"a", -1, -1, -1},
    {U"abAB", U"B", -1, 3, 3},
    {U"abAB", U"b", -1, 1, 3},
    {U"abAB", U"ab", -1, 0, 2},
    {U"x\u00E9y\u00C9", U"\u00E9", -1, 1, 3},
    {U"\U0001F600a\U0001F600", U"\U0001F600", -1, 2, 2},
    {U"\U0001F600a\U0001F600", U"\U0001F600", 1, 0, 0},
    {U"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", U"a", -1, 36, 36},  // several decoded blocks
    {U"baaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", U"b", -1, 0, 0},
};

} // namespace

TEST(StringSearchBackward, FindLastTable) {
    for (const FindLastCase& c : findLastCases) {
        Needle needle(c.needle);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " findLast '" << wide(c.needle).c_str() << "' in '"
                                            << wide(c.text).c_str() << "' from " << c.start);
            // An empty needle can match at the very end, where no character stands. There the
            // expected value is built from the length and the byte size of the string, so the end
            // result is checked without relying on positionOf.
            Position endResult = c.exact == r.str->length() ? endOf(r.str) : at(r.str, c.exact);
            forEachForm(
                needle, [&](auto n) { return r.str->findLast(n, c.start); },
                [&](const char* form, Position got) {
                    EXPECT_TRUE(isAt(r.str, c.exact, got)) << form;
                    // Where no match is expected, isAt has already compared the result with npos,
                    // so there is no end or character position left to check.
                    if (c.exact >= 0) {
                        EXPECT_EQ(endResult, got) << form;
                    }
                });
            // Rows starting at -1 or 9 go through positionOf here, and the resulting Position must
            // still search the whole text, just as the plain index does.
            forEachForm(
                needle, [&](auto n) { return r.str->findLast(n, at(r.str, c.start)); },
                [&](const char* form, Position got) {
                    EXPECT_TRUE(isAt(r.str, c.exact, got)) << form << " (Position)";
                });
            forEachForm(
                needle, [&](auto n) { return r.str->findLastNoCase(n, c.start); },
                [&](const char* form, Position got) {
                    EXPECT_TRUE(isAt(r.str, c.noCase, got)) << form << " (no case)";
                });
            if (needle.text.size() == 1) {
                uint32_t cp = needle.text[0];
                EXPECT_TRUE(isAt(r.str, c.exact, r.str->findLast(cp, c.start))) << "code point";
                EXPECT_TRUE(isAt(r.str, c.exact, r.str->findLast(cp, at(r.str, c.start)))) << "code point (Position)";
                EXPECT_TRUE(isAt(r.str, c.noCase, r.str->findLastNoCase(cp, c.start))) << "code point (no case)";
            }
        }
    }
}

namespace {

// One row of the findLastAny table; which is the place of the matching needle in the list, or -1
// if none matches.
struct FindLastAnyCase {
    const char32_t* text;
    std::vector<const char32_t*> needles;
    int start;
    int index;
    int which;
};

// Matches are compared by where they begin. From the end of "abcabc", "bc" begins at 4 and "c" at
// 5, so "c" wins with which 1. From 3 both of those lie too late, leaving "bc" at 1 and "c" at 2,
// and "c" wins again. "b" and "bc" both begin at 1 in "abc", so there the list order decides.
const FindLastAnyCase findLastAnyCases[] = {
    {U"abcabc", {U"bc", U"c"}, -1, 5, 1},
    {U"abc", {U"b", U"bc"}, -1, 1, 0},  // a tie goes to the earlier needle
    {U"abc", {U"bc", U"b"}, -1, 1, 0},
    {U"abcabc", {U"bc", U"c"}, 3, 2, 1},
    {U"abc", {U"x", U"y"}, -1, -1, -1},
    {U"abc", {}, -1, -1, -1},
};

} // namespace

TEST(StringSearchBackward, FindLastAnyTable) {
    for (const FindLastAnyCase& c : findLastAnyCases) {
        // Filled before the pointer lists below are built, since growth of the vector could move
        // the strings they point into.
        std::vector<Needle> needles;
        for (const char32_t* n : c.needles) needles.emplace_back(n);
        std::vector<const wchar_t*> wides;
        std::vector<const char*> narrows;
        std::vector<const IString*> strings;
        for (const Needle& n : needles) {
            wides.push_back(n.wideText.c_str());
            // The char form is used for every row without a Latin-1 test, which holds only while
            // all the needles in the table are plain ASCII.
            narrows.push_back(n.narrowText.c_str());
            strings.push_back(n.asUTF16.get());
        }
        const int count = static_cast<int>(needles.size());
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' from " << c.start);
            int which = 99;
            EXPECT_TRUE(isAt(r.str, c.index,
                             r.str->findLastAny(rilo::TArrayRef<const wchar_t*>(wides.data(), count), c.start, &which)));
            EXPECT_EQ(c.which, which);
            which = 99;
            EXPECT_TRUE(isAt(r.str, c.index,
                             r.str->findLastAny(rilo::TArrayRef<const char*>(narrows.data(), count),
                                                at(r.str, c.start), &which)));
            EXPECT_EQ(c.which, which);
            which = 99;
            // The no-case search shares the expected columns because the table is all lower case.
            EXPECT_TRUE(isAt(r.str, c.index,
                             r.str->findLastAnyNoCase(rilo::TArrayRef<const IString*>(strings.data(), count), c.start,
                                                      &which)));
            EXPECT_EQ(c.which, which);
        }
    }
}

namespace {

// The start is inclusive: from 2 in "abcab" the search looks at c, which is not in the set, and
// then meets b at 1, member 1. In "aBcAb" with the set "AB" the exact search passes over the small
// b and stops at A, index 3 and member 0, while the no-case search stops at once on b, index 4 and
// member 1.
const SetSearchCase findLastOfCases[] = {
    {U"abcab", U"ab", -1, 4, 1, 4, 1},
    {U"abcab", U"ab", 3, 3, 0, 3, 0},
    {U"abcab", U"ab", 2, 1, 1, 1, 1},
    {U"abcab", U"ab", 9, 4, 1, 4, 1},
    {U"abcab", U"xy", -1, -1, -1, -1, -1},
    {U"abcab", U"", -1, -1, -1, -1, -1},
    {U"aBcAb", U"ab", -1, 4, 1, 4, 1},
    {U"aBcAb", U"AB", 2, 1, 1, 1, 1},
    {U"aBcAb", U"AB", -1, 3, 0, 4, 1},
    {U"a\U0001F600c", U"\U0001F600a", -1, 1, 0, 1, 0},
};

} // namespace

// The shared checker passes each start both as an index and as a Position. A start of 9 must find
// the last member here, where findFirstOf finds nothing.
TEST(StringSearchBackward, FindLastOfTable) {
    checkSetSearchTable(
        findLastOfCases,
        [](const String& s, const auto& set, auto start, int* which) { return s->findLastOf(set, start, which); },
        [](const String& s, const auto& set, auto start, int* which) {
            return s->findLastOfNoCase(set, start, which);
        });
}
