// Forward search: code points, texts, needle arrays, character sets.

#include "receivers.h"

using namespace stringops_test;

namespace {

// One row of the find table. The row is run against each receiver kind that can hold the text and
// each needle form, so start and the expected results are character indexes, not units or bytes.
// In x, U+00E9, U+1F600, y the last character has index 3, although in UTF-16 the emoji's two
// units put it at unit 4.
struct FindCase {
    const char32_t* text;
    const char32_t* needle;
    int start;
    int exact;   // character index of the match, -1 for none
    // May be smaller than exact, since ignoring case can only add candidates: "ab" in "ABab" is 2
    // for the exact search and 0 without case.
    int noCase;
};

// A forward search treats -1 and 9 alike: both lie outside "abcabc" and nothing is found, even for
// the empty needle. An index equal to the length is still a valid start, which is why the empty
// needle from 3 in "abc" answers 3. In the last row the text has two more leading letters than the
// needle, so the search must restart twice before it matches at 2.
const FindCase findCases[] = {
    {U"abcabc", U"b", 0, 1, 1},
    {U"abcabc", U"b", 2, 4, 4},
    {U"abcabc", U"b", 4, 4, 4},
    {U"abcabc", U"b", 5, -1, -1},
    {U"abcabc", U"b", -1, -1, -1},
    {U"abcabc", U"b", 9, -1, -1},   // outside the text: the end
    {U"abcabc", U"bc", 2, 4, 4},
    {U"abc", U"", 3, 3, 3},         // the empty needle answers its start
    {U"abc", U"", 0, 0, 0},
    {U"abc", U"", 1, 1, 1},
    {U"abc", U"", -1, -1, -1},
    {U"abc", U"", 9, -1, -1},
    {U"", U"", 0, 0, 0},
    {U"abc", U"abcd", 0, -1, -1},
    {U"aaab", U"aab", 0, 1, 1},     // a partial match restarts one character later
    {U"xb", U"B", 0, -1, 1},
    {U"ABab", U"ab", 0, 2, 0},
    {U"x\u00E9\U0001F600y", U"\U0001F600", 0, 2, 2},
    {U"x\u00E9\U0001F600y", U"y", 1, 3, 3},
    {U"x\u00E9\U0001F600y", U"\u00C9", 0, -1, 1},
    {U"\u03A3\u03C3", U"\u03C3", 0, 1, 0},
    {U"aaaaaaaaaaaaaaaaaaaab", U"aaaaaaaaaaaaaaaaaab", 0, 2, 2},  // longer than one decoded block
};

} // namespace

// The needle is built once per row, outside the receiver loop, because the forms handed to find
// are raw pointers into its members and must stay valid through all the calls.
TEST(StringSearch, FindTable) {
    for (const FindCase& c : findCases) {
        Needle needle(c.needle);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " find '" << wide(c.needle).c_str() << "' in '"
                                            << wide(c.text).c_str() << "' from " << c.start);
            // The operation is a generic lambda because n is a wchar_t pointer, a char pointer or
            // an IString pointer in turn, and each has to reach its own overload.
            forEachForm(
                needle, [&](auto n) { return r.str->find(n, c.start); },
                [&](const char* form, Position got) { EXPECT_TRUE(isAt(r.str, c.exact, got)) << form; });
            // The same search started from a Position. The rows with -1 and 9 pass here whatever
            // positionOf gives for such an index, so that value has to lead to no match as well.
            forEachForm(
                needle, [&](auto n) { return r.str->find(n, at(r.str, c.start)); },
                [&](const char* form, Position got) {
                    EXPECT_TRUE(isAt(r.str, c.exact, got)) << form << " (Position)";
                });
            forEachForm(
                needle, [&](auto n) { return r.str->findNoCase(n, c.start); },
                [&](const char* form, Position got) { EXPECT_TRUE(isAt(r.str, c.noCase, got)) << form << " (no case)"; });
            // The size is counted in code points, so U+1F600 also takes this branch although its
            // wide form has two units.
            if (needle.text.size() == 1) {
                uint32_t cp = needle.text[0];
                EXPECT_TRUE(isAt(r.str, c.exact, r.str->find(cp, c.start))) << "code point";
                EXPECT_TRUE(isAt(r.str, c.exact, r.str->find(cp, at(r.str, c.start)))) << "code point (Position)";
                EXPECT_TRUE(isAt(r.str, c.noCase, r.str->findNoCase(cp, c.start))) << "code point (no case)";
            }
        }
    }
}

// A null pointer of each needle type acts like the empty needle and answers its start. The casts
// are needed to choose an overload, as a bare nullptr would fit several pointer types.
TEST(StringSearch, NullNeedleIsEmpty) {
    for (const Receiver& r : receiversOf(U"abc")) {
        SCOPED_TRACE(r.kind);
        EXPECT_TRUE(isAt(r.str, 2, r.str->find(static_cast<const wchar_t*>(nullptr), 2)));
        EXPECT_TRUE(isAt(r.str, 1, r.str->find(static_cast<const char*>(nullptr), 1)));
        EXPECT_TRUE(isAt(r.str, 0, r.str->findNoCase(static_cast<const IString*>(nullptr), 0)));
    }
}

namespace {

// One row of the findAny table. index is where the earliest match starts and which is the place of
// the matching needle in the list; both are -1 when nothing matches.
struct FindAnyCase {
    const char32_t* text;
    std::vector<const char32_t*> needles;
    int start;
    int index;
    int which;
};

// The position decides first and the order of the needles only breaks ties. With x, c, b in "abc",
// c matches at 2 and b at 1, so the answer is index 1 and which 2. An ignored empty needle still
// takes up a place in the list: with "" and "c" the match reports which 1, not 0.
const FindAnyCase findAnyCases[] = {
    {U"abc", {U"bc", U"b"}, 0, 1, 0},
    {U"abc", {U"b", U"bc"}, 0, 1, 0},  // a tie goes to the earlier needle
    {U"abc", {U"x", U"c", U"b"}, 0, 1, 2},
    {U"abc", {U"x", U"y"}, 0, -1, -1},
    {U"abc", {}, 0, -1, -1},
    {U"abc", {U"", U"c"}, 0, 2, 1},     // empty needles are ignored
    {U"abc", {U""}, 0, -1, -1},
    {U"abcabc", {U"a", U"c"}, 1, 2, 1},
    {U"abcabc", {U"a", U"c"}, -1, -1, -1},
    {U"ab\U0001F600c", {U"c", U"\U0001F600"}, 0, 2, 1},
};

} // namespace

TEST(StringSearch, FindAnyTable) {
    for (const FindAnyCase& c : findAnyCases) {
        // This vector is filled completely before any pointer is taken from it. Adding an element
        // can move the needles, and a short string keeps its characters inside the object, so a
        // pointer taken earlier could be left dangling.
        std::vector<Needle> needles;
        for (const char32_t* n : c.needles) needles.emplace_back(n);
        std::vector<const wchar_t*> wides;
        std::vector<const char*> narrows;
        std::vector<const IString*> strings;
        // The char form is used only if every needle is Latin-1. narrow keeps just the low byte of
        // a code point, so U+1F600 would turn into a zero byte and the needle would look empty.
        bool allNarrow = true;
        for (const Needle& n : needles) {
            wides.push_back(n.wideText.c_str());
            narrows.push_back(n.narrowText.c_str());
            strings.push_back(n.asUTF8.get());
            allNarrow = allNarrow && n.hasNarrow;
        }
        const int count = static_cast<int>(needles.size());
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' from " << c.start
                                            << " expecting " << c.index);
            // No row expects 99, so a call that leaves which untouched fails the next check.
            int which = 99;
            rilo::TArrayRef<const wchar_t*> w(wides.data(), count);
            EXPECT_TRUE(isAt(r.str, c.index, r.str->findAny(w, c.start, &which)));
            EXPECT_EQ(c.which, which);
            which = 99;
            // The no-case calls are held to the same columns as the exact ones. That works because
            // no row has letters that differ only in case; a row that did would need columns of
            // its own.
            EXPECT_TRUE(isAt(r.str, c.index, r.str->findAnyNoCase(w, at(r.str, c.start), &which)));
            EXPECT_EQ(c.which, which);
            if (allNarrow) {
                which = 99;
                rilo::TArrayRef<const char*> a(narrows.data(), count);
                EXPECT_TRUE(isAt(r.str, c.index, r.str->findAny(a, at(r.str, c.start), &which)));
                EXPECT_EQ(c.which, which);
            }
            which = 99;
            rilo::TArrayRef<const IString*> s(strings.data(), count);
            EXPECT_TRUE(isAt(r.str, c.index, r.str->findAny(s, c.start, &which)));
            EXPECT_EQ(c.which, which);
            // Passing null for which must be accepted and must not change the position found.
            EXPECT_TRUE(isAt(r.str, c.index, r.str->findAnyNoCase(s, c.start, nullptr)));
        }
    }
}

// A count of -1 means the list runs up to its first null, here x and c, so the later "a" is not
// seen and c at index 2 is the answer.
TEST(StringSearch, FindAnyCountsUpToTheFirstNullAndStoresTheCount) {
    const wchar_t* needles[] = {L"x", L"c", nullptr, L"a"};
    for (const Receiver& r : receiversOf(U"abc")) {
        SCOPED_TRACE(r.kind);
        // Declared inside the loop because findAny overwrites the count; a shared object would
        // start the second receiver with 2 instead of -1.
        rilo::TArrayRef<const wchar_t*> array(needles, -1);
        int which = 99;
        EXPECT_TRUE(isAt(r.str, 2, r.str->findAny(array, 0, &which)));
        EXPECT_EQ(1, which);
        EXPECT_EQ(2, array.count);
        // With an explicit count the null element matches nothing, and the later one does.
        rilo::TArrayRef<const wchar_t*> counted(needles, 4);
        EXPECT_TRUE(isAt(r.str, 0, r.str->findAny(counted, 0, &which)));
        EXPECT_EQ(3, which);
    }
}

// In "abc" neither capital occurs, so the exact search gives npos and which -1. Without case Q
// still fails, and B meets b at index 1 as needle 1.
TEST(StringSearch, FindAnyNoCase) {
    const char* needles[] = {"Q", "B"};
    for (const Receiver& r : receiversOf(U"abc")) {
        SCOPED_TRACE(r.kind);
        int which = 99;
        EXPECT_TRUE(isAt(r.str, -1, r.str->findAny(rilo::TArrayRef<const char*>(needles, 2), 0, &which)));
        EXPECT_EQ(-1, which);
        EXPECT_TRUE(isAt(r.str, 1, r.str->findAnyNoCase(rilo::TArrayRef<const char*>(needles, 2), 0, &which)));
        EXPECT_EQ(1, which);
    }
}

namespace {

// After the set come start, index, which, and then the same pair without case. The order of the
// text decides where the search stops, the order of the set only what which says: in "ab/c:d" the
// slash at 2 comes before the colon at 4, so which is 1. Members are counted in code points: after
// U+1F600 the letter c is member 1, though it is the third unit of the wide set.
const SetSearchCase findFirstOfCases[] = {
    {U"ab:c/d", U":/?#", 0, 2, 0, 2, 0},
    {U"ab/c:d", U":/?#", 0, 2, 1, 2, 1},
    {U"ab/c:d", U":/?#", 3, 4, 0, 4, 0},
    {U"ab/c:d", U":/?#", -1, -1, -1, -1, -1},
    {U"ab/c:d", U":/?#", 9, -1, -1, -1, -1},
    {U"axb", U"XY", 0, -1, -1, 1, 0},
    {U"abc", U"", 0, -1, -1, -1, -1},                 // an empty set never matches
    {U"abc", U"\U0001F600c", 0, 2, 1, 2, 1},          // the pair is member 0
    {U"a\U0001F600c", U"c\U0001F600", 0, 1, 1, 1, 1},
};

} // namespace

TEST(StringSearch, FindFirstOfTable) {
    // Both lambdas are generic in set and start because the checker passes wchar_t, uint32_t and
    // char arrays, with an int start in some calls and a Position in others.
    checkSetSearchTable(
        findFirstOfCases,
        [](const String& s, const auto& set, auto start, int* which) { return s->findFirstOf(set, start, which); },
        [](const String& s, const auto& set, auto start, int* which) {
            return s->findFirstOfNoCase(set, start, which);
        });
}

// For a set, a count of -1 is measured up to the zero terminator and written back to the caller's
// object: 2 for "/:" and 3 for "XYb". The array objects are made anew for each receiver, so each
// search begins with -1 again.
TEST(StringSearch, SetCountOfMinusOneIsMeasuredAndStored) {
    wchar_t set[] = L"/:";
    char narrowSet[] = "XYb";
    for (const Receiver& r : receiversOf(U"a:b")) {
        SCOPED_TRACE(r.kind);
        rilo::TArrayRef<wchar_t> w(set, -1);
        EXPECT_TRUE(isAt(r.str, 1, r.str->findFirstOf(w, 0, nullptr)));
        EXPECT_EQ(2, w.count);
        rilo::TArrayRef<char> n(narrowSet, -1);
        int which = 99;
        EXPECT_TRUE(isAt(r.str, 2, r.str->findFirstOf(n, 0, &which)));
        EXPECT_EQ(2, which);
        EXPECT_EQ(3, n.count);
    }
}

// Three bytes hold only two characters, so indexes and byte offsets drift apart. Every operation
// below has to agree on that numbering, whichever direction it walks.
TEST(StringSearch, BytesThatDoNotDecodeAreInvisible) {
    // UTF-8 C3 28 41: the lone lead byte is skipped, so '(' is character 0 and 'A' is
    // character 1 at byte 2. (A forward walk places '(' where decoding began, at byte 0.)
    String s = rilo::makeUTF8String("\xC3(A", 3);
    ASSERT_EQ(2, s->length());
    Position a = {1, 2};
    // Only the character index and the character read back are checked, not a fixed byte offset,
    // because the offset may be that of the skipped byte.
    Position paren = s->find(uint32_t('('), 0);
    EXPECT_EQ(0, paren.charIndex);
    EXPECT_EQ(uint32_t('('), s->charAt(paren));
    EXPECT_EQ(paren, s->findLast("(A", -1));
    EXPECT_EQ(a, s->find(L"A", 0));
    EXPECT_EQ(a, s->findLast(uint32_t('A'), -1));
    EXPECT_EQ(1, s->count(uint32_t('A')));
    EXPECT_EQ(U"(x", codePoints(s->replace(uint32_t('A'), uint32_t('x'))));
    // The lone byte C3 is not the character U+00C3, so trimming that code point has nothing to
    // remove.
    EXPECT_EQ(U"(A", codePoints(s->trim(uint32_t(0xC3))));
}
