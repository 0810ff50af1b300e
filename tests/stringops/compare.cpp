// Ordinal comparison, equality, prefix and suffix tests, collation.

#include "receivers.h"

using namespace stringops_test;

namespace {

// One row holds the expected result both with and without regard to case, so a single table drives
// both operations.
struct CompareCase {
    const char32_t* text;
    const char32_t* needle;
    // Counted in characters. -1 stands for the end of the text, and a start beyond the text is
    // read the same way.
    int start;
    // -1 means no limit. The limit applies to both sides, so "abc" and "abd" are equal under a
    // limit of 2.
    int maxChars;
    int exact;
    int noCase;
};

// Results are exactly -1, 0 or 1, not just a sign. A shorter text that is a prefix of the other
// sorts first. U+1F600 against U+FFFF must give 1: its first UTF-16 unit, D83D, is below FFFF, so
// comparing unit by unit would give -1 for a UTF-16 receiver.
const CompareCase compareCases[] = {
    {U"abc", U"abd", 0, -1, -1, -1},
    {U"abd", U"abc", 0, -1, 1, 1},
    {U"ab", U"abc", 0, -1, -1, -1},
    {U"abc", U"ab", 0, -1, 1, 1},
    {U"abc", U"abc", 0, -1, 0, 0},
    {U"abc", U"abd", 0, 2, 0, 0},
    {U"abc", U"xyz", 0, 0, 0, 0},    // a limit of 0 compares nothing
    {U"abc", U"xyz", 0, -2, 0, 0},   // so does any negative limit but -1
    {U"abc", U"xyz", 0, -100, 0, 0},
    {U"abc", U"", -1, -1, 0, 0},     // from the end: only the empty needle is equal
    {U"abc", U"a", -1, -1, -1, -1},
    {U"abc", U"bc", 1, -1, 0, 0},
    {U"abc", U"c", 2, -1, 0, 0},
    {U"abc", U"a", 7, -1, -1, -1},   // a start outside the text reads as the end
    {U"abc", U"", 7, -1, 0, 0},
    {U"", U"", 0, -1, 0, 0},
    {U"", U"a", 0, -1, -1, -1},
    {U"ABC", U"abd", 0, -1, -1, -1}, // the mapped 'c' and 'd' decide
    {U"ABC", U"abc", 0, -1, -1, 0},
    {U"abc", U"ABC", 0, -1, 1, 0},
    {U"x\u00E9", U"x\u00E9", 0, -1, 0, 0},
    {U"\u00C0\u00E9", U"\u00E0\u00C9", 0, -1, -1, 0},
    {U"\u03A3\u0391", U"\u03C3\u03B1", 0, -1, -1, 0},
    {U"\U0001F600", U"\uFFFF", 0, -1, 1, 1},  // code-point order, also in UTF-16
    {U"\uFFFF", U"\U0001F600", 0, -1, -1, -1},
    {U"a\U0001F600b", U"a\U0001F600b", 0, -1, 0, 0},
    {U"\U00010400", U"\U00010428", 0, -1, -1, 0},
};

/// Checks a table of needle operations with a start and a limit (compare, equals) for
/// every receiver and needle form, with index and position starts. op(str, needle,
/// start, maxChars) and opNoCase(...) call the operation under test.
template <class Case, size_t N, class Op, class OpNoCase>
void checkLimitedTable(const Case (&cases)[N], Op op, OpNoCase opNoCase) {
    // Taken from the table, so compare is checked as int and equals as bool by the same code.
    typedef decltype(Case::exact) Result;
    for (const Case& c : cases) {
        Needle needle(c.needle);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' vs '"
                                            << wide(c.needle).c_str() << "' from " << c.start << " max "
                                            << c.maxChars);
            forEachForm(
                needle, [&](auto n) { return op(r.str, n, c.start, c.maxChars); },
                [&](const char* form, Result got) { EXPECT_EQ(c.exact, got) << form; });
            // The same row again with the start turned into a Position, which must give the same
            // result as the index.
            forEachForm(
                needle, [&](auto n) { return op(r.str, n, at(r.str, c.start), c.maxChars); },
                [&](const char* form, Result got) { EXPECT_EQ(c.exact, got) << form << " (Position)"; });
            // The variant that ignores case is run with index starts only.
            forEachForm(
                needle, [&](auto n) { return opNoCase(r.str, n, c.start, c.maxChars); },
                [&](const char* form, Result got) { EXPECT_EQ(c.noCase, got) << form << " (no case)"; });
        }
    }
}

} // namespace

// The lambdas are generic because forEachForm passes needles of several types and start is either
// an index or a Position; each combination picks its own overload.
TEST(StringCompare, CompareTable) {
    checkLimitedTable(
        compareCases,
        [](const String& s, auto needle, auto start, int maxChars) { return s->compare(needle, start, maxChars); },
        [](const String& s, auto needle, auto start, int maxChars) {
            return s->compareNoCase(needle, start, maxChars);
        });
}

TEST(StringCompare, Latin1ByteNeedleIsTheSameCodePoint) {
    // The byte E9 of a narrow needle is U+00E9 whatever the code page says.
    for (const Receiver& r : receiversOf(U"\u00E9")) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(0, r.str->compare("\xE9", 0, -1));
        EXPECT_TRUE(r.str->equals("\xE9", 0, -1));
    }
    // In UTF-8 this character takes two bytes, C3 A9, and the narrow needle is the single byte E9.
    // A plain byte comparison would find them different; the expected 0 needs both sides decoded
    // first.
    String utf8 = rilo::toUTF8String(utf32(U"\u00E9"));
    EXPECT_EQ(2, utf8->getSize());
    EXPECT_EQ(0, utf8->compare("\xE9", 0, -1));
}

// The casts choose the overload, since a bare nullptr would fit several. "abc" against nothing
// gives 1, because the longer text sorts later. An empty prefix or suffix matches, and so does an
// empty needle compared from the end of the text.
TEST(StringCompare, NullNeedlesReadAsEmpty) {
    for (const Receiver& r : receiversOf(U"abc")) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(1, r.str->compare(static_cast<const wchar_t*>(nullptr), 0, -1));
        EXPECT_EQ(1, r.str->compare(static_cast<const char*>(nullptr), 0, -1));
        EXPECT_EQ(1, r.str->compare(static_cast<const IString*>(nullptr), 0, -1));
        EXPECT_TRUE(r.str->startsWith(static_cast<const wchar_t*>(nullptr), 1));
        EXPECT_TRUE(r.str->endsWith(static_cast<const IString*>(nullptr)));
        EXPECT_TRUE(r.str->equals(static_cast<const char*>(nullptr), -1, -1));
    }
}

namespace {

// Has the same field names as the compare rows, which checkLimitedTable relies on, but with yes or
// no answers.
struct EqualsCase {
    const char32_t* text;
    const char32_t* needle;
    int start;
    int maxChars;
    bool exact;
    bool noCase;
};

// Without a limit the needle must cover the rest of the text: "abcd" is not equal to "abc" from 0,
// but is under a limit of 3, and equals "bcd" from 1. The limit also cuts the needle, so "ab"
// equals "abc" under a limit of 2. A limit beyond both ends, as in "ab" and "abx" with 5, changes
// nothing.
const EqualsCase equalsCases[] = {
    {U"abc", U"abc", 0, -1, true, true},
    {U"abcd", U"abc", 0, -1, false, false},
    {U"abcd", U"abc", 0, 3, true, true},
    {U"abcd", U"bcd", 1, -1, true, true},
    {U"abc", U"abcd", 0, -1, false, false},  // longer than the rest
    {U"abc", U"bcd", 1, -1, false, false},
    {U"ab", U"abc", 0, 2, true, true},
    {U"ab", U"abx", 0, 5, false, false},
    {U"abc", U"", -1, -1, true, true},
    {U"abc", U"c", -1, -1, false, false},
    {U"abc", U"", 3, -1, true, true},
    {U"abc", U"xyz", 0, 0, true, true},
    {U"ABC", U"abc", 0, -1, false, true},
    {U"a\U0001F600", U"\U0001F600", 1, -1, true, true},
};

} // namespace

TEST(StringCompare, EqualsTable) {
    checkLimitedTable(
        equalsCases,
        [](const String& s, auto needle, auto start, int maxChars) { return s->equals(needle, start, maxChars); },
        [](const String& s, auto needle, auto start, int maxChars) {
            return s->equalsNoCase(needle, start, maxChars);
        });
}

namespace {

// Serves both the prefix and the suffix table.
struct PrefixCase {
    const char32_t* text;
    const char32_t* needle;
    // Read by the prefix test only; the suffix rows leave it at 0.
    int start;
    bool exact;
    bool noCase;
};

// An empty prefix matches at every start, even at the end or at -1. With -1 or a start of 9 in
// "abc" no characters are left, so "a" can't match there.
const PrefixCase startsWithCases[] = {
    {U"abc", U"", 0, true, true},  {U"abc", U"", 2, true, true},       {U"abc", U"", 3, true, true},
    {U"abc", U"", -1, true, true}, {U"", U"", 0, true, true},          {U"abc", U"ab", 0, true, true},
    {U"ab", U"abc", 0, false, false}, {U"abc", U"bc", 1, true, true},  {U"abc", U"bc", 0, false, false},
    {U"ABc", U"ab", 0, false, true},  {U"abc", U"a", -1, false, false}, {U"abc", U"a", 9, false, false},
    {U"x\U0001F600y", U"\U0001F600y", 1, true, true},
};

// A needle longer than the text is a plain false, not an error. In the last row the final
// character agrees and the mismatch lies before it, so the check must go on past the surrogate
// pair in UTF-16.
const PrefixCase endsWithCases[] = {
    {U"abc", U"bc", 0, true, true},
    {U"bc", U"abc", 0, false, false},
    {U"abc", U"", 0, true, true},
    {U"", U"", 0, true, true},
    {U"abc", U"abc", 0, true, true},
    {U"abc", U"ab", 0, false, false},
    {U"aBC", U"bc", 0, false, true},
    {U"a\U0001F600", U"\U0001F600", 0, true, true},  // the pair is one character
    {U"a\U0001F600", U"a\U0001F600", 0, true, true},
    {U"x\U0001F600", U"a\U0001F600", 0, false, false},
};

} // namespace

TEST(StringCompare, StartsWithTable) {
    for (const PrefixCase& c : startsWithCases) {
        Needle needle(c.needle);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' starts with '"
                                            << wide(c.needle).c_str() << "' at " << c.start);
            forEachForm(
                needle, [&](auto n) { return r.str->startsWith(n, c.start); },
                [&](const char* form, bool got) { EXPECT_EQ(c.exact, got) << form; });
            // A start given as a Position must agree with the index it was made from.
            forEachForm(
                needle, [&](auto n) { return r.str->startsWith(n, at(r.str, c.start)); },
                [&](const char* form, bool got) { EXPECT_EQ(c.exact, got) << form << " (Position)"; });
            forEachForm(
                needle, [&](auto n) { return r.str->startsWithNoCase(n, c.start); },
                [&](const char* form, bool got) { EXPECT_EQ(c.noCase, got) << form << " (no case)"; });
        }
    }
}

TEST(StringCompare, EndsWithTable) {
    for (const PrefixCase& c : endsWithCases) {
        Needle needle(c.needle);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' ends with '"
                                            << wide(c.needle).c_str() << "'");
            forEachForm(
                needle, [&](auto n) { return r.str->endsWith(n); },
                [&](const char* form, bool got) { EXPECT_EQ(c.exact, got) << form; });
            forEachForm(
                needle, [&](auto n) { return r.str->endsWithNoCase(n); },
                [&](const char* form, bool got) { EXPECT_EQ(c.noCase, got) << form << " (no case)"; });
        }
    }
}

namespace {

// Collation promises a sign but no fixed size, so results are reduced to -1, 0 or 1 before they
// are compared with the table.
int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

struct CollateCase {
    const char32_t* text;
    const char32_t* other;
    // -1, 0 or 1, or 2 where the texts must differ but the order is left open.
    int exact;   // sign only
    int noCase;
};

const CollateCase collateCases[] = {
    {U"abc", U"abd", -1, -1}, {U"abd", U"abc", 1, 1}, {U"abc", U"abc", 0, 0},
    {U"ABC", U"abc", 2, 0},   // 2: any sign but 0
    {U"a", U"", 1, 1},        {U"", U"", 0, 0},
};

} // namespace

TEST(StringCompare, CollateSigns) {
    for (const CollateCase& c : collateCases) {
        Needle other(c.other);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' collates with '"
                                            << wide(c.other).c_str() << "'");
            forEachForm(
                other, [&](auto n) { return sign(r.str->collate(n)); },
                [&](const char* form, int got) {
                    // Which of "ABC" and "abc" comes first is up to the collation rules, so this
                    // row demands a difference and nothing more.
                    if (c.exact == 2)
                        EXPECT_NE(0, got) << form;
                    else
                        EXPECT_EQ(c.exact, got) << form;
                });
            forEachForm(
                other, [&](auto n) { return sign(r.str->collateNoCase(n)); },
                [&](const char* form, int got) { EXPECT_EQ(c.noCase, got) << form << " (no case)"; });
        }
    }
}

// Unlike compare, which takes narrow bytes as Latin-1, collate reads them in the code page. C9 is
// the capital of E9 there, so it matches only when case is ignored.
TEST(StringCompare, CollateReadsNarrowTextInTheCodePage) {
    // E9 is U+00E9 in code page 1252, so the texts collate equal.
    String text = rilo::toWCharString(utf32(U"\u00E9"));
    EXPECT_EQ(0, text->collate("\xE9"));
    EXPECT_EQ(0, text->collateNoCase("\xC9"));
    // A null argument collates as an empty text: equal to the empty string, and before any real
    // character, which makes the last result positive.
    EXPECT_EQ(0, String::empty()->collate(static_cast<const wchar_t*>(nullptr)));
    EXPECT_LT(0, text->collateNoCase(static_cast<const IString*>(nullptr)));
}
