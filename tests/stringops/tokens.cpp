// Tokens at separators, and counting.

#include "receivers.h"

using namespace stringops_test;

namespace {

/// Runs a token loop from {0, 0}; each token's text, then the which values.
template <class Step>
std::vector<std::u32string> tokens(const String& s, Step step, std::vector<int>* whichs = nullptr) {
    std::vector<std::u32string> out;
    // The step gets this position by reference and moves it, so it carries the whole state of the
    // loop. For "a,b" it goes from 0 to 2 and then to npos, and the third call returns no token.
    Position p = IString::start();
    // Bounds the loop, as a step that did not move the position would otherwise run forever. The
    // texts used here give at most three tokens, well below the limit.
    for (int guard = 0; guard < 20; ++guard) {
        int which = 99;
        rilo::P<IString> token = step(p, &which);
        if (!token) {
            // The step must store -1 when it returns no token; 99 left over from above would show
            // that it did not.
            EXPECT_EQ(-1, which) << "no token";
            return out;
        }
        EXPECT_FALSE(token->isNull());
        EXPECT_FALSE(token->isTerminated());  // a view of the receiver
        // An empty token has no bytes to share, so its data pointer may lie anywhere.
        EXPECT_TRUE(sharesBytes(token.get(), s.get()) || token->getSize() == 0);
        out.push_back(codePoints(token));
        // Only returned tokens add a value, so this list has the same length as the list of
        // tokens.
        if (whichs) whichs->push_back(which);
        if (p != IString::npos) {
            // Looks up the position again from its own character index, which proves that the byte
            // offset was moved along with it.
            EXPECT_TRUE(isAt(s, p.charIndex, p));
        }
    }
    // Reached only when the limit is used up, since a normal end returns from inside the loop.
    ADD_FAILURE() << "the token loop did not end";
    return out;
}

typedef std::vector<std::u32string> Tokens;

// One row of the token table, with the tokens expected from an exact and from a no-case separator
// search.
struct TokenCase {
    const char32_t* text;
    const char32_t* separator;
    Tokens exact;
    Tokens noCase;
};

// A text with n separators gives n + 1 tokens, empty ones included. So ",," gives three empty
// tokens, "a,b," ends with an empty one, and the empty text still gives one. In "aXbxc" the exact
// search cuts only at the small x and keeps "aXb" whole, while the no-case search cuts at both.
const TokenCase tokenCases[] = {
    {U"a,b", U",", {U"a", U"b"}, {U"a", U"b"}},
    {U"a,b,", U",", {U"a", U"b", U""}, {U"a", U"b", U""}},
    {U",,", U",", {U"", U"", U""}, {U"", U"", U""}},
    {U"", U",", {U""}, {U""}},
    {U"a::b", U"::", {U"a", U"b"}, {U"a", U"b"}},
    {U"aXbxc", U"x", {U"aXb", U"c"}, {U"a", U"b", U"c"}},
    {U"k\u00E9v\u00C9w", U"\u00E9", {U"k", U"v\u00C9w"}, {U"k", U"v", U"w"}},
    {U"1\U0001F600\U0001F6002", U"\U0001F600", {U"1", U"", U"2"}, {U"1", U"", U"2"}},
};

} // namespace

TEST(StringTokens, NextTokenTable) {
    for (const TokenCase& c : tokenCases) {
        Needle separator(c.separator);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' at '"
                                            << wide(c.separator).c_str() << "'");
            forEachForm(
                separator,
                [&](auto sep) {
                    // Each form runs two full loops, exact and no-case, and returns them as a pair
                    // because forEachForm hands one result to the check. nextToken has no which
                    // argument, so the lambdas store -1 themselves to meet what the token loop
                    // expects at its end.
                    return std::make_pair(
                        tokens(r.str, [&](Position& p, int* w) { *w = -1; return r.str->nextToken(p, sep); }),
                        tokens(r.str, [&](Position& p, int* w) { *w = -1; return r.str->nextTokenNoCase(p, sep); }));
                },
                [&](const char* form, const std::pair<Tokens, Tokens>& got) {
                    EXPECT_EQ(c.exact, got.first) << form;
                    EXPECT_EQ(c.noCase, got.second) << form << " (no case)";
                });
            // A separator of one code point also goes through the uint32_t overload. The test
            // counts code points, so U+1F600 is included.
            if (separator.text.size() == 1) {
                uint32_t cp = separator.text[0];
                EXPECT_EQ(c.exact, tokens(r.str, [&](Position& p, int* w) { *w = -1; return r.str->nextToken(p, cp); }));
                EXPECT_EQ(c.noCase,
                          tokens(r.str, [&](Position& p, int* w) { *w = -1; return r.str->nextTokenNoCase(p, cp); }));
            }
        }
    }
}

// A code point separator cuts at each colon, so "a::b" has an empty token in the middle. The table
// above cuts the same text at the string "::" and gets only two tokens.
TEST(StringTokens, CodePointSeparator) {
    for (const Receiver& r : receiversOf(U"a::b")) {
        SCOPED_TRACE(r.kind);
        Tokens expected = {U"a", U"", U"b"};
        EXPECT_EQ(expected, tokens(r.str, [&](Position& p, int* w) { *w = -1; return r.str->nextToken(p, uint32_t(':')); }));
    }
}

TEST(StringTokens, PositionMovesPastTheSeparator) {
    for (const Receiver& r : receiversOf(U"a,b")) {
        SCOPED_TRACE(r.kind);
        Position p = IString::start();
        EXPECT_EQ(U"a", codePoints(r.str->nextToken(p, L",")));
        // The separator stands at index 1, so the next token begins at 2.
        EXPECT_TRUE(isAt(r.str, 2, p));
        EXPECT_EQ(U"b", codePoints(r.str->nextToken(p, L",")));
        // The last token ends at the end of the text and not at a separator, and npos records that
        // nothing is left. A further call then returns no token and leaves the position at npos.
        EXPECT_EQ(IString::npos, p);
        EXPECT_FALSE(r.str->nextToken(p, L","));
        EXPECT_EQ(IString::npos, p);
    }
}

TEST(StringTokens, EmptySeparatorAndPositionsWithoutTokens) {
    for (const Receiver& r : receiversOf(U"abc")) {
        SCOPED_TRACE(r.kind);
        // The empty separator is tried with single calls and not with the token loop: it gives an
        // empty token without moving the position, so a loop would never come to an end.
        Position p = at(r.str, 1);
        rilo::P<IString> token = r.str->nextToken(p, L"");
        // An assertion that stops the test, because the token is dereferenced on the next line.
        ASSERT_TRUE(token);
        EXPECT_TRUE(token->isEmpty());
        EXPECT_TRUE(isAt(r.str, 1, p));  // not moved

        // A position made from an index outside the text gives no token at all, not an empty one.
        Position outside = at(r.str, 9);
        EXPECT_FALSE(r.str->nextToken(outside, L","));
        // With npos as the start there is no token either, and which must still be set to -1 and
        // not left at 99.
        Position none = IString::npos;
        int which = 99;
        const wchar_t* needles[] = {L","};
        EXPECT_FALSE(r.str->nextTokenAny(none, rilo::TArrayRef<const wchar_t*>(needles, 1), &which));
        EXPECT_EQ(-1, which);
        which = 99;
        wchar_t set[] = L",";
        EXPECT_FALSE(r.str->nextTokenAnyOf(none, rilo::TArrayRef<wchar_t>(set, 1), &which));
        EXPECT_EQ(-1, which);
    }
}

// At index 1 of "a--b" both separators match, and the earlier one in the list is taken, even if it
// is shorter. With "-" first the text is cut twice, giving a, an empty token and b; with "--"
// first it is cut once.
TEST(StringTokens, NextTokenAny) {
    const wchar_t* shortFirst[] = {L"-", L"--"};
    const char* longFirst[] = {"--", "-"};
    for (const Receiver& r : receiversOf(U"a--b")) {
        SCOPED_TRACE(r.kind);
        std::vector<int> whichs;
        Tokens got = tokens(
            r.str, [&](Position& p, int* w) { return r.str->nextTokenAny(p, rilo::TArrayRef<const wchar_t*>(shortFirst, 2), w); },
            &whichs);
        EXPECT_EQ(Tokens({U"a", U"", U"b"}), got);
        // which names the separator that ended each token. The last token ends with the text, so
        // its value is -1.
        EXPECT_EQ(std::vector<int>({0, 0, -1}), whichs);
        whichs.clear();
        got = tokens(
            r.str, [&](Position& p, int* w) { return r.str->nextTokenAny(p, rilo::TArrayRef<const char*>(longFirst, 2), w); },
            &whichs);
        EXPECT_EQ(Tokens({U"a", U"b"}), got);
        EXPECT_EQ(std::vector<int>({0, -1}), whichs);
    }
    // Kept in a variable because the separator list holds only a raw pointer to the string.
    String upper = rilo::toWCharString(utf32(U"X"));
    const IString* separators[] = {upper.get()};
    for (const Receiver& r : receiversOf(U"axbXc")) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(Tokens({U"axb", U"c"}),
                  tokens(r.str, [&](Position& p, int* w) {
                      return r.str->nextTokenAny(p, rilo::TArrayRef<const IString*>(separators, 1), w);
                  }));
        EXPECT_EQ(Tokens({U"a", U"b", U"c"}),
                  tokens(r.str, [&](Position& p, int* w) {
                      return r.str->nextTokenAnyNoCase(p, rilo::TArrayRef<const IString*>(separators, 1), w);
                  }));
    }
}

// In "k=v;x" the first token ends at member 0 and the second at member 1, while the last one ends
// with the text and reports -1. The three element types must agree on this. The explicit count of
// 2 leaves the terminators of the two literals out of the sets.
TEST(StringTokens, NextTokenAnyOf) {
    wchar_t wideSet[] = L"=;";
    char narrowSet[] = "=;";
    uint32_t codeSet[] = {'=', ';'};
    for (const Receiver& r : receiversOf(U"k=v;x")) {
        SCOPED_TRACE(r.kind);
        const Tokens expected = {U"k", U"v", U"x"};
        const std::vector<int> expectedWhich = {0, 1, -1};
        std::vector<int> whichs;
        EXPECT_EQ(expected, tokens(
                                r.str, [&](Position& p, int* w) { return r.str->nextTokenAnyOf(p, rilo::TArrayRef<wchar_t>(wideSet, 2), w); },
                                &whichs));
        EXPECT_EQ(expectedWhich, whichs);
        whichs.clear();
        EXPECT_EQ(expected, tokens(
                                r.str, [&](Position& p, int* w) { return r.str->nextTokenAnyOf(p, rilo::TArrayRef<char>(narrowSet, 2), w); },
                                &whichs));
        EXPECT_EQ(expectedWhich, whichs);
        whichs.clear();
        EXPECT_EQ(expected, tokens(
                                r.str, [&](Position& p, int* w) { return r.str->nextTokenAnyOfNoCase(p, rilo::TArrayRef<uint32_t>(codeSet, 2), w); },
                                &whichs));
        EXPECT_EQ(expectedWhich, whichs);
    }
    // Capital letters in the set against small ones in the text: the exact search finds no
    // separator and returns the whole text as one token, and the no-case search cuts at x and y.
    char letters[] = "XY";
    for (const Receiver& r : receiversOf(U"axbyc")) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(Tokens({U"axbyc"}),
                  tokens(r.str, [&](Position& p, int* w) { return r.str->nextTokenAnyOf(p, rilo::TArrayRef<char>(letters, 2), w); }));
        EXPECT_EQ(Tokens({U"a", U"b", U"c"}),
                  tokens(r.str, [&](Position& p, int* w) { return r.str->nextTokenAnyOfNoCase(p, rilo::TArrayRef<char>(letters, 2), w); }));
    }
}

// ---- Counting -----------------------------------------------------------------------------------

namespace {

// One row of the count table, with the number of matches for the exact and the no-case search.
struct CountCase {
    const char32_t* text;
    const char32_t* needle;
    int exact;
    int noCase;
};

// Counting goes on after the end of each match. In "banana" the needle "ana" matches at 1 and the
// search resumes at 4, where only "na" is left, so the count is 1. In "aaaa" the needle "aa" is
// counted at 0 and at 2.
const CountCase countCases[] = {
    {U"aaaa", U"aa", 2, 2},
    {U"aaa", U"aa", 1, 1},   // no overlap
    {U"aAa", U"A", 1, 3},
    {U"banana", U"a", 3, 3},
    {U"banana", U"ana", 1, 1},
    {U"banana", U"", 0, 0},  // an empty needle counts nothing
    {U"", U"a", 0, 0},
    {U"\u00E9\u00C9\u00E9", U"\u00E9", 2, 3},
    {U"\U0001F600x\U0001F600", U"\U0001F600", 2, 2},
};

} // namespace

TEST(StringCount, CountTable) {
    for (const CountCase& c : countCases) {
        Needle needle(c.needle);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " count '" << wide(c.needle).c_str() << "' in '"
                                            << wide(c.text).c_str() << "'");
            forEachForm(
                needle, [&](auto n) { return r.str->count(n); },
                [&](const char* form, int got) { EXPECT_EQ(c.exact, got) << form; });
            forEachForm(
                needle, [&](auto n) { return r.str->countNoCase(n); },
                [&](const char* form, int got) { EXPECT_EQ(c.noCase, got) << form << " (no case)"; });
            // One-character needles must give the same count through the code point overload.
            if (needle.text.size() == 1) {
                EXPECT_EQ(c.exact, r.str->count(static_cast<uint32_t>(needle.text[0]))) << "code point";
                EXPECT_EQ(c.noCase, r.str->countNoCase(static_cast<uint32_t>(needle.text[0]))) << "code point (no case)";
            }
        }
    }
}

// Counting several needles also moves past each match before looking for the next. In "aab" the
// first match is "a" at 0; at 1 both "ab" and "a" fit, and one of them is counted, which makes 2.
TEST(StringCount, CountAnyAndCountAnyOf) {
    const wchar_t* wideNeedles[] = {L"ab", L"a"};
    const char* narrowNeedles[] = {"ab", "a"};
    const char* withEmpty[] = {"", "A"};
    const char* onlyEmpty[] = {""};
    for (const Receiver& r : receiversOf(U"aab")) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(2, r.str->countAny(rilo::TArrayRef<const wchar_t*>(wideNeedles, 2)));
        EXPECT_EQ(2, r.str->countAny(rilo::TArrayRef<const char*>(narrowNeedles, 2)));
        EXPECT_EQ(0, r.str->countAny(rilo::TArrayRef<const char*>(withEmpty, 2)));
        EXPECT_EQ(2, r.str->countAnyNoCase(rilo::TArrayRef<const char*>(withEmpty, 2)));  // the empty one is ignored
        EXPECT_EQ(0, r.str->countAny(rilo::TArrayRef<const char*>(onlyEmpty, 1)));
        // A default-made array reference stands for an empty list and counts nothing.
        EXPECT_EQ(0, r.str->countAny(rilo::TArrayRef<const char*>()));
    }
    // The two needles are in different encodings, and the strings must outlive the pointer list
    // built from them.
    String a = rilo::toUTF8String(utf32(U"a"));
    String na = rilo::toWCharString(utf32(U"NA"));
    const IString* stringNeedles[] = {na.get(), a.get()};
    for (const Receiver& r : receiversOf(U"banana")) {
        SCOPED_TRACE(r.kind);
        // Both counts are 3, but by different routes: the exact search does not match "NA" and
        // counts the three letters a.
        EXPECT_EQ(3, r.str->countAny(rilo::TArrayRef<const IString*>(stringNeedles, 2)));
        EXPECT_EQ(3, r.str->countAnyNoCase(rilo::TArrayRef<const IString*>(stringNeedles, 2)));  // a, na, na
    }
    char narrowSet[] = "ab";
    wchar_t wideSet[] = L"AB";
    uint32_t codeSet[] = {'a', 'b'};
    for (const Receiver& r : receiversOf(U"abcab")) {
        SCOPED_TRACE(r.kind);
        // The count of -1 has the set measured up to its terminator, giving the members a and b.
        // Each of them occurs twice in "abcab".
        EXPECT_EQ(4, r.str->countAnyOf(rilo::TArrayRef<char>(narrowSet, -1)));
        EXPECT_EQ(4, r.str->countAnyOf(rilo::TArrayRef<uint32_t>(codeSet, 2)));
        EXPECT_EQ(0, r.str->countAnyOf(rilo::TArrayRef<wchar_t>(wideSet, 2)));
        EXPECT_EQ(4, r.str->countAnyOfNoCase(rilo::TArrayRef<wchar_t>(wideSet, 2)));
        // A count of 0 is taken literally: the set is empty although the pointer leads to letters.
        // Only -1 asks for measuring.
        EXPECT_EQ(0, r.str->countAnyOf(rilo::TArrayRef<char>(narrowSet, 0)));  // the empty set
    }
}
