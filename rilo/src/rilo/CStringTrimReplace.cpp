// CString: trimming (views of the kept range) and replacing (new strings, or the
// receiver itself when nothing matches).

#include "CStringCores.h"
#include "rilo/CLatin1String.h"

namespace rilo {

using stringCores::cursorOver;
using stringCores::sameChar;
using stringCores::setCursor;

// ---- Trimming -------------------------------------------------------------------------------

namespace {

/// What a trim gives when every character goes: an empty Latin-1 string over a static text.
P<IString> emptyTrimResult() {
    // In reference mode the string is built over this array, so the array must outlive every
    // string returned here; a local array would dangle as soon as the function ended.
    static const char emptyText[1] = {0};
    return P<IString>(new CLatin1String(emptyText, -1, CString::InitMode::reference), adoptRef);
}

} // namespace

// The callback answers 0 to accept a character and -1 to go on, so the scan stops at the first
// character that differs from c. For "xxab" and 'x' it passes both x and stops at a. The result is
// npos when nothing differs, which includes an empty string.
IString::Position CString::findFirstNotEqual(uint32_t c, bool caseSensitive) const {
    return firstCharWhere(
        start(), [c, caseSensitive](uint32_t x) { return sameChar(x, c, caseSensitive) ? -1 : 0; }, nullptr);
}

// The mirror of findFirstNotEqual: npos as the starting point makes the scan begin at the end of
// the string. For "abxx" and 'x' it returns the position of b, the last character to keep, not the
// position after it.
IString::Position CString::findLastNotEqual(uint32_t c, bool caseSensitive) const {
    return lastCharWhere(
        npos, [c, caseSensitive](uint32_t x) { return sameChar(x, c, caseSensitive) ? -1 : 0; }, nullptr);
}

// A negative index from indexInSet means that the character is no member, and such a character is
// the one looked for. For the set {'a', 'b'}, "abcab" stops at c. The set is captured by
// reference, so the one cursor serves the whole scan and must live until it ends.
IString::Position CString::findFirstNotInSet(CCharCursor& set, bool caseSensitive) const {
    return firstCharWhere(
        start(), [this, &set, caseSensitive](uint32_t x) { return indexInSet(set, x, caseSensitive) < 0 ? 0 : -1; },
        nullptr);
}

// Returns the last character outside the set, or npos when every character is a member. For the
// set {'a', 'b'}, "abcab" stops at c again, this time coming from the end.
IString::Position CString::findLastNotInSet(CCharCursor& set, bool caseSensitive) const {
    return lastCharWhere(
        npos, [this, &set, caseSensitive](uint32_t x) { return indexInSet(set, x, caseSensitive) < 0 ? 0 : -1; },
        nullptr);
}

// Finds the two borders of the kept text and leaves the cutting to slice. A side that is not
// trimmed keeps its initial border, start() or npos. For "xxabx" and 'x' with both sides on, first
// is at a, the last kept character is b, and the slice is "ab". Characters inside the kept range
// are never tested against each other, so "axb" keeps its x.
P<IString> CString::trimCore(uint32_t c, bool atStart, bool atEnd, bool caseSensitive) const {
    Position first = start();
    Position end = npos;
    if (atStart) {
        first = findFirstNotEqual(c, caseSensitive);
        // Nothing is left to keep, so the end needs no scan. An empty receiver takes this way too.
        if (first == npos) return emptyTrimResult();
    }
    if (atEnd) {
        Position last = findLastNotEqual(c, caseSensitive);
        // After a successful left trim this cannot happen, because the character found there also
        // stops the scan from the end. It matters for a trim of the right side alone.
        if (last == npos) return emptyTrimResult();
        // The border is exclusive while last is the kept character itself, so it moves on by one
        // character. It goes through advance because a character may take more than one storage
        // unit.
        end = advance(last, 1);
    }
    return slice(first, end);
}

// Follows the same steps as trimCore, with membership of a set in place of equality with one
// character. The same cursor is handed to both scans, so the caller keeps it alive until the slice
// is made.
P<IString> CString::trimSetCore(CCharCursor& set, bool atStart, bool atEnd, bool caseSensitive) const {
    Position first = start();
    Position end = npos;
    if (atStart) {
        first = findFirstNotInSet(set, caseSensitive);
        if (first == npos) return emptyTrimResult();
    }
    if (atEnd) {
        Position last = findLastNotInSet(set, caseSensitive);
        if (last == npos) return emptyTrimResult();
        // Steps past the last kept character, as in trimCore; without it the slice would lose that
        // character.
        end = advance(last, 1);
    }
    return slice(first, end);
}

// The three flags stand for the start, the end and case sensitivity, in this order. The six
// single-character forms differ in nothing else, so a swapped flag changes the side being trimmed
// without any compile error.
P<IString> CString::trim(uint32_t c) const { return trimCore(c, true, true, true); }
// Without case, trimming 'x' from "Xabx" removes both the capital and the small letter and leaves
// "ab".
P<IString> CString::trimNoCase(uint32_t c) const { return trimCore(c, true, true, false); }
P<IString> CString::trimLeft(uint32_t c) const { return trimCore(c, true, false, true); }
P<IString> CString::trimLeftNoCase(uint32_t c) const { return trimCore(c, true, false, false); }
// With the start flag off, "xabx" and 'x' give "xab": the leading x stays.
P<IString> CString::trimRight(uint32_t c) const { return trimCore(c, false, true, true); }
P<IString> CString::trimRightNoCase(uint32_t c) const { return trimCore(c, false, true, false); }

// The cursor has a name because trimSetCore takes it by non-const reference, which a temporary
// cannot bind to. The overloads for other element types differ in what setCursor reads; from there
// on they share one path.
P<IString> CString::trim(const TArrayRef<wchar_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, true, true);
}

P<IString> CString::trim(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, true, true);
}

P<IString> CString::trim(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, true, true);
}

// The case flag reaches the membership test, not the kept text: with the set {'a'}, "AbA" becomes
// "b", and letters that stay keep their case.
P<IString> CString::trimNoCase(const TArrayRef<wchar_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, true, false);
}

P<IString> CString::trimNoCase(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, true, false);
}

P<IString> CString::trimNoCase(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, true, false);
}

// Trims up to the first character outside the set: with {'a', 'b'}, "abcab" becomes "cab". The
// order of the members does not matter.
P<IString> CString::trimLeft(const TArrayRef<wchar_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, false, true);
}

P<IString> CString::trimLeft(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, false, true);
}

P<IString> CString::trimLeft(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, false, true);
}

// With the set {'a'}, "AabA" becomes "bA": both leading letters match without case, and the end is
// left alone.
P<IString> CString::trimLeftNoCase(const TArrayRef<wchar_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, false, false);
}

P<IString> CString::trimLeftNoCase(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, false, false);
}

P<IString> CString::trimLeftNoCase(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, true, false, false);
}

// With {'a', 'b'}, "abcab" becomes "abc"; the members at the start stay.
P<IString> CString::trimRight(const TArrayRef<wchar_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, false, true, true);
}

P<IString> CString::trimRight(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, false, true, true);
}

P<IString> CString::trimRight(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, false, true, true);
}

// With the set {'a'}, "AbaA" becomes "Ab": the scan from the end passes A and a and stops at b.
P<IString> CString::trimRightNoCase(const TArrayRef<wchar_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, false, true, false);
}

P<IString> CString::trimRightNoCase(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, false, true, false);
}

P<IString> CString::trimRightNoCase(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return trimSetCore(members, false, true, false);
}

// ---- Replacing ------------------------------------------------------------------------------

bool CString::nextCodePointMatch(uint32_t c, Position from, bool caseSensitive, Position& matchStart,
                                 Position& matchEnd) const {
    // Finds the next occurrence at or after from. On a miss matchStart is npos and matchEnd is
    // left untouched, so callers must test the result before they use the end.
    matchStart = caseSensitive ? find(c, from) : findNoCase(c, from);
    if (matchStart == npos) return false;
    // The match is one character long, however many storage units that character takes.
    matchEnd = advance(matchStart, 1);
    return true;
}

// Packs the search into a callback that reports the next match from a given position, and leaves
// the walk over the string and the building of the result to replaceMatches. The callback holds
// the search cursor by reference, which is sound because it is used up before this method returns.
P<IString> CString::replaceCore(CCharCursor& search, CCharCursor& replacement, bool caseSensitive) const {
    const int length = search.remaining();
    // The receiver itself is handed out, not a copy; the const_cast is needed because P<IString>
    // holds a non-const pointer. Going on would yield matches that end where they begin, so a
    // search could not move past them.
    if (length == 0) return P<IString>(const_cast<CString*>(this));  // an empty search replaces nothing
    auto match = [&search, length, caseSensitive](const CString& s, Position from, Position& matchStart,
                                                  Position& matchEnd) {
        matchStart = s.findCore(search, from, caseSensitive);
        if (matchStart == npos) return false;
        // The length counts characters, so the end is found by walking that many characters from
        // the start of the match. Adding the number to the position would be wrong where
        // characters differ in size.
        matchEnd = s.advance(matchStart, length);
        return true;
    };
    // The replacement is given either as a text or as one code point. Here the text is passed, and
    // the 0 fills the place of the code point.
    return replaceMatches(match, &replacement, 0);
}

// One character replaces one character, so no empty search can occur here and no check for it is
// needed.
P<IString> CString::replaceCodePointCore(uint32_t search, uint32_t replacement, bool caseSensitive) const {
    auto match = [search, caseSensitive](const CString& s, Position from, Position& matchStart,
                                         Position& matchEnd) {
        return s.nextCodePointMatch(search, from, caseSensitive, matchStart, matchEnd);
    };
    // The null pointer says that there is no replacement text and that the code point is to be
    // used.
    return replaceMatches(match, nullptr, replacement);
}

// Each member of the set found in the string is a match of its own, one character long. Neighbours
// are therefore replaced one by one: with the set {'-'} and the replacement "+", "a--b" becomes
// "a++b", not "a+b".
P<IString> CString::replaceAnyOfCore(CCharCursor& set, CCharCursor& replacement, bool caseSensitive) const {
    auto match = [&set, caseSensitive](const CString& s, Position from, Position& matchStart, Position& matchEnd) {
        matchStart = s.findFirstOfCore(set, from, nullptr, caseSensitive);
        if (matchStart == npos) return false;
        matchEnd = s.advance(matchStart, 1);
        return true;
    };
    return replaceMatches(match, &replacement, 0);
}

// Matches as replaceAnyOfCore does, but puts a single code point in the place of each member
// found.
P<IString> CString::replaceAnyOfCodePointCore(CCharCursor& set, uint32_t replacement, bool caseSensitive) const {
    auto match = [&set, caseSensitive](const CString& s, Position from, Position& matchStart, Position& matchEnd) {
        matchStart = s.findFirstOfCore(set, from, nullptr, caseSensitive);
        if (matchStart == npos) return false;
        matchEnd = s.advance(matchStart, 1);
        return true;
    };
    return replaceMatches(match, nullptr, replacement);
}

// replace, replaceNoCase

P<IString> CString::replace(const wchar_t* search, const wchar_t* replacement) const {
    // Both cursors are named locals because replaceCore takes them by non-const reference. They
    // may differ in length: replacing "ab" by "x" turns "abcab" into "xcx".
    CCharCursor what = cursorOver(search);
    CCharCursor with = cursorOver(replacement);
    return replaceCore(what, with, true);
}

P<IString> CString::replace(const char* search, const char* replacement) const {
    CCharCursor what = cursorOver(search);
    CCharCursor with = cursorOver(replacement);
    return replaceCore(what, with, true);
}

P<IString> CString::replace(const IString* search, const IString* replacement) const {
    CCharCursor what = cursorOver(search);
    CCharCursor with = cursorOver(replacement);
    return replaceCore(what, with, true);
}

// Takes characters instead of texts, so it goes through the code point path: 'a' to 'o' turns
// "banana" into "bonono".
P<IString> CString::replace(uint32_t search, uint32_t replacement) const {
    return replaceCodePointCore(search, replacement, true);
}

// Case is ignored for finding alone; the replacement goes in as written. Searching "abc" in
// "ABCabc" with the replacement "x" gives "xx".
P<IString> CString::replaceNoCase(const wchar_t* search, const wchar_t* replacement) const {
    CCharCursor what = cursorOver(search);
    CCharCursor with = cursorOver(replacement);
    return replaceCore(what, with, false);
}

P<IString> CString::replaceNoCase(const char* search, const char* replacement) const {
    CCharCursor what = cursorOver(search);
    CCharCursor with = cursorOver(replacement);
    return replaceCore(what, with, false);
}

P<IString> CString::replaceNoCase(const IString* search, const IString* replacement) const {
    CCharCursor what = cursorOver(search);
    CCharCursor with = cursorOver(replacement);
    return replaceCore(what, with, false);
}

P<IString> CString::replaceNoCase(uint32_t search, uint32_t replacement) const {
    return replaceCodePointCore(search, replacement, false);
}

// replaceAny, replaceAnyNoCase

P<IString> CString::replaceAny(const TArrayRef<const wchar_t*>& needles, const wchar_t* replacement) const {
    // Just the replacement becomes a cursor. The needles are passed on in their own type, so
    // replaceAnyCore has to accept each of the three kinds of array used here.
    CCharCursor with = cursorOver(replacement);
    return replaceAnyCore(needles, with, true);
}

P<IString> CString::replaceAny(const TArrayRef<const char*>& needles, const char* replacement) const {
    CCharCursor with = cursorOver(replacement);
    return replaceAnyCore(needles, with, true);
}

P<IString> CString::replaceAny(const TArrayRef<const IString*>& needles, const IString* replacement) const {
    CCharCursor with = cursorOver(replacement);
    return replaceAnyCore(needles, with, true);
}

// The same path as replaceAny with the case flag off; the flag concerns the needles, not the
// replacement.
P<IString> CString::replaceAnyNoCase(const TArrayRef<const wchar_t*>& needles, const wchar_t* replacement) const {
    CCharCursor with = cursorOver(replacement);
    return replaceAnyCore(needles, with, false);
}

P<IString> CString::replaceAnyNoCase(const TArrayRef<const char*>& needles, const char* replacement) const {
    CCharCursor with = cursorOver(replacement);
    return replaceAnyCore(needles, with, false);
}

P<IString> CString::replaceAnyNoCase(const TArrayRef<const IString*>& needles, const IString* replacement) const {
    CCharCursor with = cursorOver(replacement);
    return replaceAnyCore(needles, with, false);
}

// replaceAnyOf, replaceAnyOfNoCase

P<IString> CString::replaceAnyOf(const TArrayRef<wchar_t>& set, const IString* replacement) const {
    // The array is a set of single characters here, while replaceAny takes whole strings: {'a',
    // 'b'} matches either letter, not the sequence "ab".
    CCharCursor members = setCursor(set);
    CCharCursor with = cursorOver(replacement);
    return replaceAnyOfCore(members, with, true);
}

P<IString> CString::replaceAnyOf(const TArrayRef<char>& set, const IString* replacement) const {
    CCharCursor members = setCursor(set);
    CCharCursor with = cursorOver(replacement);
    return replaceAnyOfCore(members, with, true);
}

P<IString> CString::replaceAnyOf(const TArrayRef<uint32_t>& set, const IString* replacement) const {
    CCharCursor members = setCursor(set);
    CCharCursor with = cursorOver(replacement);
    return replaceAnyOfCore(members, with, true);
}

// With a code point as replacement the number of characters stays the same: the set {'/', ':'} and
// '_' turn "a/b:c" into "a_b_c".
P<IString> CString::replaceAnyOf(const TArrayRef<wchar_t>& set, uint32_t replacement) const {
    CCharCursor members = setCursor(set);
    return replaceAnyOfCodePointCore(members, replacement, true);
}

P<IString> CString::replaceAnyOf(const TArrayRef<char>& set, uint32_t replacement) const {
    CCharCursor members = setCursor(set);
    return replaceAnyOfCodePointCore(members, replacement, true);
}

P<IString> CString::replaceAnyOf(const TArrayRef<uint32_t>& set, uint32_t replacement) const {
    CCharCursor members = setCursor(set);
    return replaceAnyOfCodePointCore(members, replacement, true);
}

// With the set {'a'} and the replacement "-", "Aba" becomes "-b-", since the capital counts as a
// member too.
P<IString> CString::replaceAnyOfNoCase(const TArrayRef<wchar_t>& set, const IString* replacement) const {
    CCharCursor members = setCursor(set);
    CCharCursor with = cursorOver(replacement);
    return replaceAnyOfCore(members, with, false);
}

P<IString> CString::replaceAnyOfNoCase(const TArrayRef<char>& set, const IString* replacement) const {
    CCharCursor members = setCursor(set);
    CCharCursor with = cursorOver(replacement);
    return replaceAnyOfCore(members, with, false);
}

P<IString> CString::replaceAnyOfNoCase(const TArrayRef<uint32_t>& set, const IString* replacement) const {
    CCharCursor members = setCursor(set);
    CCharCursor with = cursorOver(replacement);
    return replaceAnyOfCore(members, with, false);
}

// The code point form without case; a character outside the set keeps its own case.
P<IString> CString::replaceAnyOfNoCase(const TArrayRef<wchar_t>& set, uint32_t replacement) const {
    CCharCursor members = setCursor(set);
    return replaceAnyOfCodePointCore(members, replacement, false);
}

P<IString> CString::replaceAnyOfNoCase(const TArrayRef<char>& set, uint32_t replacement) const {
    CCharCursor members = setCursor(set);
    return replaceAnyOfCodePointCore(members, replacement, false);
}

P<IString> CString::replaceAnyOfNoCase(const TArrayRef<uint32_t>& set, uint32_t replacement) const {
    CCharCursor members = setCursor(set);
    return replaceAnyOfCodePointCore(members, replacement, false);
}

} // namespace rilo
