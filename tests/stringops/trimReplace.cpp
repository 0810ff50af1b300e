// Trimming (views) and replacing (new strings, or the receiver itself).

#include "receivers.h"

using namespace stringops_test;

namespace {

/// A trim result: a view of the receiver, or the empty Latin-1 string.
void expectTrimmed(const rilo::P<IString>& got, const String& receiver, const std::u32string& expected) {
    // A fatal assertion in a void helper returns from this helper only, so a null result skips the
    // dereferences below while the calling test goes on with its next case.
    ASSERT_TRUE(got);
    EXPECT_EQ(expected, codePoints(got));
    // The result must be a different object even when nothing was trimmed: "abc" trimmed of 'x'
    // still comes back as a view. Replacing keeps the opposite rule and hands back the receiver
    // itself.
    EXPECT_NE(static_cast<const IString*>(got.get()), receiver.get());
    EXPECT_FALSE(got->isNull());
    // An empty result is Latin-1 whatever the receiver's encoding, so the checks for shared bytes
    // and equal encoding apply only when some text is left.
    if (expected.empty()) {
        EXPECT_EQ(rilo::encodingIdLatin1, got->getEncodingId());
    } else {
        EXPECT_TRUE(sharesBytes(got.get(), receiver.get()));
        // A view must report itself as unterminated even where it reaches the end of the receiver,
        // as the result of trimLeft does.
        EXPECT_FALSE(got->isTerminated());
        EXPECT_EQ(receiver->getEncodingId(), got->getEncodingId());
    }
}

// One row gives the results of six calls on the same text and character. The first three match the
// character exactly, the NoCase ones ignore case.
struct TrimCase {
    const char32_t* text;
    char32_t c;
    const char32_t* both;
    const char32_t* left;
    const char32_t* right;
    const char32_t* bothNoCase;
    const char32_t* leftNoCase;
    const char32_t* rightNoCase;
};

// In the "XxabcxX" row the exact calls stop at once, because the outermost 'X' is not 'x', while
// the NoCase calls go on through both letters. The U+00E9 row shows that case is also ignored
// outside ASCII: only trimNoCase removes the closing U+00C9 as well. U+1F600 takes two UTF-16
// units or four UTF-8 bytes, so that row fails if trimming works on units instead of whole
// characters.
const TrimCase trimCases[] = {
    {U"xxabcxx", U'x', U"abc", U"abcxx", U"xxabc", U"abc", U"abcxx", U"xxabc"},
    {U"XxabcxX", U'x', U"XxabcxX", U"XxabcxX", U"XxabcxX", U"abc", U"abcxX", U"Xxabc"},
    {U"xxx", U'x', U"", U"", U"", U"", U"", U""},
    {U"", U'x', U"", U"", U"", U"", U"", U""},
    {U"abc", U'x', U"abc", U"abc", U"abc", U"abc", U"abc", U"abc"},
    {U"x", U'x', U"", U"", U"", U"", U"", U""},
    {U"\u00E9a\u00C9", U'\u00E9', U"a\u00C9", U"a\u00C9", U"\u00E9a\u00C9", U"a", U"a\u00C9", U"\u00E9a"},
    {U"\U0001F600\U0001F600a\U0001F600", U'\U0001F600', U"a", U"a\U0001F600", U"\U0001F600\U0001F600a", U"a",
     U"a\U0001F600", U"\U0001F600\U0001F600a"},
};

} // namespace

// Every row runs on each receiver that receiversOf builds for its text, and the expected text is
// the same for all of them. A new row must therefore hold whatever the receiver's encoding is.
TEST(StringTrim, CodePointTable) {
    for (const TrimCase& c : trimCases) {
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "'");
            // char32_t is a type of its own, so the value is copied to uint32_t, which the
            // one-element array below needs for its TArrayRef<uint32_t>.
            uint32_t cp = c.c;
            expectTrimmed(r.str->trim(cp), r.str, c.both);
            expectTrimmed(r.str->trimLeft(cp), r.str, c.left);
            expectTrimmed(r.str->trimRight(cp), r.str, c.right);
            expectTrimmed(r.str->trimNoCase(cp), r.str, c.bothNoCase);
            expectTrimmed(r.str->trimLeftNoCase(cp), r.str, c.leftNoCase);
            expectTrimmed(r.str->trimRightNoCase(cp), r.str, c.rightNoCase);
            // The same as one-member sets.
            uint32_t set[] = {cp};
            expectTrimmed(r.str->trim(rilo::TArrayRef<uint32_t>(set, 1)), r.str, c.both);
            expectTrimmed(r.str->trimRightNoCase(rilo::TArrayRef<uint32_t>(set, 1)), r.str, c.rightNoCase);
        }
    }
}

// Trimming with a set removes any run of members from an end, in whatever order they occur, and
// stops at the first character outside the set. The blank between 'a' and 'b' therefore stays.
TEST(StringTrim, Sets) {
    char blanks[] = " \t";
    wchar_t wideBlanks[] = L" \t";
    // Unlike the two literals above, this array has no closing zero, so it is passed with an
    // explicit count and never with -1.
    uint32_t codeBlanks[] = {' ', '\t'};
    for (const Receiver& r : receiversOf(U"  a b\t")) {
        SCOPED_TRACE(r.kind);
        // The count -1 must give the same set as an explicit 2.
        expectTrimmed(r.str->trim(rilo::TArrayRef<char>(blanks, -1)), r.str, U"a b");
        expectTrimmed(r.str->trim(rilo::TArrayRef<wchar_t>(wideBlanks, 2)), r.str, U"a b");
        expectTrimmed(r.str->trim(rilo::TArrayRef<uint32_t>(codeBlanks, 2)), r.str, U"a b");
        expectTrimmed(r.str->trimLeft(rilo::TArrayRef<char>(blanks, 2)), r.str, U"a b\t");
        expectTrimmed(r.str->trimRight(rilo::TArrayRef<wchar_t>(wideBlanks, -1)), r.str, U"  a b");
        // With no members nothing is trimmed, yet the result still has to be a view and not the
        // receiver. The default-constructed reference below behaves the same way.
        expectTrimmed(r.str->trim(rilo::TArrayRef<char>(blanks, 0)), r.str, U"  a b\t");  // the empty set
        expectTrimmed(r.str->trim(rilo::TArrayRef<char>()), r.str, U"  a b\t");
    }
    // Capital members against small letters separate the two modes: the exact call leaves "xyAyx"
    // whole, while trimNoCase takes 'x' and 'y' from each end and stops at 'A'.
    char letters[] = "XY";
    for (const Receiver& r : receiversOf(U"xyAyx")) {
        SCOPED_TRACE(r.kind);
        expectTrimmed(r.str->trim(rilo::TArrayRef<char>(letters, 2)), r.str, U"xyAyx");
        expectTrimmed(r.str->trimNoCase(rilo::TArrayRef<char>(letters, 2)), r.str, U"A");
        expectTrimmed(r.str->trimLeftNoCase(rilo::TArrayRef<char>(letters, 2)), r.str, U"Ayx");
        expectTrimmed(r.str->trimRightNoCase(rilo::TArrayRef<char>(letters, 2)), r.str, U"xyA");
        // The members are in reverse order here with the same result as "XY", because a set has no
        // order.
        wchar_t wideLetters[] = L"yx";
        expectTrimmed(r.str->trimLeftNoCase(rilo::TArrayRef<wchar_t>(wideLetters, 2)), r.str, U"Ayx");
    }
}

// ---- Replacing --------------------------------------------------------------------------------

namespace {

/// A replace result: a new, exactly sized, terminated string (or the receiver itself when
/// nothing matched).
void expectReplaced(const rilo::P<IString>& got, const String& receiver, const std::u32string& expected,
                    int encodingId = 0) {
    // As in expectTrimmed, this leaves only the helper when the result is null.
    ASSERT_TRUE(got);
    EXPECT_EQ(expected, codePoints(got));
    // The branch is chosen by comparing texts, not by asking whether a match was found. A new case
    // whose replacement reproduces the same text would thus also be required to return the
    // receiver itself.
    if (expected == codePoints(receiver)) {
        EXPECT_EQ(static_cast<const IString*>(got.get()), receiver.get()) << "the receiver itself";
        return;
    }
    EXPECT_NE(static_cast<const IString*>(got.get()), receiver.get());
    // Zero means that the result keeps the receiver's encoding. Callers pass an id only where the
    // replacement forces a different one.
    EXPECT_EQ(encodingId ? encodingId : receiver->getEncodingId(), got->getEncodingId());
    EXPECT_TRUE(got->isTerminated());
    EXPECT_TRUE(zeroUnitFollows(got.get()));
    EXPECT_EQ(static_cast<int>(expected.size()), got->length());
    // The size is computed with the result's own encoding, since that may differ from the
    // receiver's. For "a-b-" with each '-' replaced by two U+00E9, UTF-8 needs 1 + 4 + 1 + 4 = 10
    // bytes and UTF-16 needs 12, with the terminator not counted.
    rilo::P<rilo::ICharEncoding> e = got->getEncoding();
    int bytes = 0;
    for (char32_t c : expected) bytes += e->getEncodedSize(c);
    EXPECT_EQ(bytes, got->getSize());
}

// Both expected texts are stored, so one row covers the exact and the NoCase calls. An expected
// text equal to the receiver's also asks for the same object back.
struct ReplaceCase {
    const char32_t* text;
    const char32_t* search;
    const char32_t* replacement;
    const char32_t* exact;
    const char32_t* noCase;
};

// In the "aaa" row the match at 0 is replaced and the search resumes at 2, where the single 'a'
// left cannot match "aa", giving "ba". The last row grows from 27 to 40 characters, so the result
// cannot fit in a buffer sized for the receiver.
const ReplaceCase replaceCases[] = {
    {U"a.b.c", U".", U"::", U"a::b::c", U"a::b::c"},
    {U"aaa", U"aa", U"b", U"ba", U"ba"},   // left to right, no overlap
    {U"abc", U"x", U"y", U"abc", U"abc"},  // the receiver itself
    {U"ABab", U"ab", U"x", U"ABx", U"xx"},
    {U"abc", U"", U"y", U"abc", U"abc"},   // an empty search replaces nothing
    {U"abc", U"abc", U"", U"", U""},
    {U"abc", U"b", U"", U"ac", U"ac"},
    {U"", U"a", U"b", U"", U""},
    {U"x\u00E9y", U"\u00C9", U"e", U"x\u00E9y", U"xey"},
    {U"1\U0001F6002", U"\U0001F600", U"--", U"1--2", U"1--2"},
    {U"a-b-", U"-", U"\u00E9\u00E9", U"a\u00E9\u00E9b\u00E9\u00E9", U"a\u00E9\u00E9b\u00E9\u00E9"},
    {U"a.b.c.d.e.f.g.h.i.j.k.l.m.n", U".", U"::", U"a::b::c::d::e::f::g::h::i::j::k::l::m::n",
     U"a::b::c::d::e::f::g::h::i::j::k::l::m::n"},  // several decoded blocks
};

} // namespace

// Each row goes through the overloads for wide text, narrow text, string objects and single code
// points, and all must agree on the result.
TEST(StringReplace, ReplaceTable) {
    for (const ReplaceCase& c : replaceCases) {
        Needle search(c.search);
        Needle replacement(c.replacement);
        for (const Receiver& r : receiversOf(c.text)) {
            SCOPED_TRACE(testing::Message() << r.kind << " '" << wide(c.text).c_str() << "' '"
                                            << wide(c.search).c_str() << "' -> '" << wide(c.replacement).c_str()
                                            << "'");
            // This label lives to the end of the loop body, so a failure in a later block lists it
            // too. The label declared last names the overload that failed.
            SCOPED_TRACE("wchar_t*");
            expectReplaced(r.str->replace(search.wideText.c_str(), replacement.wideText.c_str()), r.str, c.exact);
            expectReplaced(r.str->replaceNoCase(search.wideText.c_str(), replacement.wideText.c_str()), r.str,
                           c.noCase);
            // Both arguments of a call have the same character type, so one text without a narrow
            // form rules out the whole block.
            if (search.hasNarrow && replacement.hasNarrow) {
                SCOPED_TRACE("char*");
                expectReplaced(r.str->replace(search.narrowText.c_str(), replacement.narrowText.c_str()), r.str,
                               c.exact);
                expectReplaced(r.str->replaceNoCase(search.narrowText.c_str(), replacement.narrowText.c_str()), r.str,
                               c.noCase);
                // The String wrapper must keep the identity rule: when nothing matches, ref() has
                // to yield the very object that was wrapped.
                expectReplaced(String(r.str).replace(search.narrowText.c_str(), replacement.narrowText.c_str()).ref(),
                               r.str, c.exact);
            }
            SCOPED_TRACE("IString");
            // The two arguments have different encodings, and the next call swaps them, so neither
            // has to agree with the other or with the receiver.
            expectReplaced(r.str->replace(search.asUTF8.get(), replacement.asUTF16.get()), r.str, c.exact);
            expectReplaced(r.str->replaceNoCase(search.asUTF16.get(), replacement.asUTF8.get()), r.str, c.noCase);
            // Only rows whose search and replacement are one code point each can be written as a
            // code point call, for example U+00C9 to 'e'. The row "." to "::" is left out.
            if (search.text.size() == 1 && replacement.text.size() == 1) {
                SCOPED_TRACE("code point");
                expectReplaced(r.str->replace(uint32_t(search.text[0]), uint32_t(replacement.text[0])), r.str, c.exact);
                expectReplaced(r.str->replaceNoCase(uint32_t(search.text[0]), uint32_t(replacement.text[0])), r.str,
                               c.noCase);
            }
        }
    }
}

TEST(StringReplace, CodePoints) {
    for (const Receiver& r : receiversOf(U"a-b-")) {
        SCOPED_TRACE(r.kind);
        expectReplaced(r.str->replace(uint32_t('-'), uint32_t('+')), r.str, U"a+b+");
        expectReplaced(r.str->replace(uint32_t('x'), uint32_t('+')), r.str, U"a-b-");
        expectReplaced(r.str->replaceNoCase(uint32_t('A'), uint32_t('+')), r.str, U"+-b-");
        expectReplaced(r.str->replace(uint32_t('A'), uint32_t('+')), r.str, U"a-b-");
    }
}

// Three outcomes are possible when the receiver's encoding lacks the replacement character.
// Latin-1 keeps its encoding and stores '?', a code page string is promoted to UTF-8, and the
// Unicode encodings simply hold U+0416.
TEST(StringReplace, WhatTheReceiverCannotHold) {
    String ru = utf32(U"\u0416");
    for (const Receiver& r : receiversOf(U"\u00E9-")) {
        SCOPED_TRACE(r.kind);
        int id = r.str->getEncodingId();
        bool promotes = id == rilo::encodingIdCodePage;
        std::u32string expected = id == rilo::encodingIdLatin1 ? U"\u00E9?" : U"\u00E9\u0416";
        expectReplaced(r.str->replace(uint32_t('-'), uint32_t(0x416)), r.str, expected,
                       promotes ? rilo::encodingIdUTF8 : id);
        // The promotion rule must not depend on the overload, so the text call and the set call
        // below expect the same text and encoding as the code point call.
        expectReplaced(r.str->replace(L"-", L"\u0416"), r.str, expected, promotes ? rilo::encodingIdUTF8 : id);
        char set[] = "-";
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<char>(set, 1), ru.get()), r.str, expected,
                       promotes ? rilo::encodingIdUTF8 : id);
        // Beyond U+10FFFF: U+FFFD where the receiver cannot hold the value.
        std::u32string beyond = id == rilo::encodingIdLatin1   ? U"\u00E9?"
                                : id == rilo::encodingIdUTF32 ? std::u32string(U"\u00E9") + char32_t(0x110000)
                                                              : U"\u00E9\uFFFD";
        // UTF-32 stores the value unchanged. A code page receiver is promoted here too, so its
        // U+FFFD arrives in UTF-8, while Latin-1 cannot hold even U+FFFD and gets '?'.
        expectReplaced(r.str->replace(uint32_t('-'), uint32_t(0x110000)), r.str, beyond,
                       promotes ? rilo::encodingIdUTF8 : id);
    }
}

TEST(StringReplace, ReplaceAny) {
    // The order of the list decides which entry wins at a position. In "abcd" both entries match
    // at index 1: with "b" first only one character goes and "aXcd" results, with "bc" first the
    // result is "aXd".
    const wchar_t* shortFirst[] = {L"b", L"bc"};
    const char* longFirst[] = {"bc", "b"};
    // The empty entry must match nowhere and must not hide the entry after it, which is why the
    // NoCase call still finds "B".
    const char* withEmpty[] = {"", "B"};
    String x = rilo::toWCharString(utf32(U"X"));
    String bc = rilo::toUTF8String(utf32(U"BC"));
    // The entries come from different conversions, so one list may mix encodings.
    const IString* strings[] = {bc.get(), x.get()};
    for (const Receiver& r : receiversOf(U"abcd")) {
        SCOPED_TRACE(r.kind);
        expectReplaced(r.str->replaceAny(rilo::TArrayRef<const char*>(longFirst, 2), "X"), r.str, U"aXd");
        expectReplaced(r.str->replaceAny(rilo::TArrayRef<const wchar_t*>(shortFirst, 2), L"X"), r.str, U"aXcd");
        expectReplaced(r.str->replaceAny(rilo::TArrayRef<const char*>(withEmpty, 2), "X"), r.str, U"abcd");
        expectReplaced(r.str->replaceAnyNoCase(rilo::TArrayRef<const char*>(withEmpty, 2), "X"), r.str, U"aXcd");
        expectReplaced(r.str->replaceAny(rilo::TArrayRef<const IString*>(strings, 2), x.get()), r.str, U"abcd");
        expectReplaced(r.str->replaceAnyNoCase(rilo::TArrayRef<const IString*>(strings, 2), x.get()), r.str, U"aXd");
        expectReplaced(r.str->replaceAny(rilo::TArrayRef<const char*>(), "X"), r.str, U"abcd");
    }
}

// Here the set holds single characters, and each occurrence is replaced on its own by a code point
// or by a whole string.
TEST(StringReplace, ReplaceAnyOf) {
    char narrowSet[] = "-_";
    wchar_t wideSet[] = L"-_";
    uint32_t codeSet[] = {'-', '_'};
    String dashes = rilo::toUTF8String(utf32(U"--"));
    for (const Receiver& r : receiversOf(U"a-b_c")) {
        SCOPED_TRACE(r.kind);
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<char>(narrowSet, -1), uint32_t('.')), r.str, U"a.b.c");
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<wchar_t>(wideSet, 2), uint32_t('.')), r.str, U"a.b.c");
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<uint32_t>(codeSet, 2), uint32_t('.')), r.str, U"a.b.c");
        // The replacement itself contains '-', a member of the set. The result is "a--b--c"
        // because inserted text is not searched again.
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<char>(narrowSet, 2), dashes.get()), r.str, U"a--b--c");
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<wchar_t>(wideSet, 2), dashes.get()), r.str, U"a--b--c");
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<uint32_t>(codeSet, 2), dashes.get()), r.str, U"a--b--c");
        // An empty set matches nothing, so the receiver itself must come back.
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<char>(narrowSet, 0), uint32_t('.')), r.str, U"a-b_c");
    }
    char letters[] = "AC";
    for (const Receiver& r : receiversOf(U"abc")) {
        SCOPED_TRACE(r.kind);
        expectReplaced(r.str->replaceAnyOf(rilo::TArrayRef<char>(letters, 2), uint32_t('.')), r.str, U"abc");
        expectReplaced(r.str->replaceAnyOfNoCase(rilo::TArrayRef<char>(letters, 2), uint32_t('.')), r.str, U".b.");
        wchar_t wideLetters[] = L"ac";
        expectReplaced(r.str->replaceAnyOfNoCase(rilo::TArrayRef<wchar_t>(wideLetters, 2), dashes.get()), r.str, U"--b--");
        // No member occurs in "abc", so the NoCase form also has to return the receiver.
        expectReplaced(r.str->replaceAnyOfNoCase(rilo::TArrayRef<uint32_t>(codeSet, 2), uint32_t('.')), r.str, U"abc");
    }
}
