// CString: backward search, the last match at or before an inclusive start.

#include "CStringCores.h"

namespace rilo {

using stringCores::cursorOver;
using stringCores::setCursor;

// Finds the last match by stepping through the matches from the beginning and keeping the latest
// one within the limit. In "ababa" the needle "aba" without a start has the limit 5 - 3 = 2: the
// match at 0 is kept, the search resumes at 1 and finds 2, which is returned. With a start of 1
// the match at 2 is too late, and 0 is returned.
IString::Position CString::findLastCore(CCharCursor& needle, Position start, bool caseSensitive) const {
    // The receiver is searched forwards, never decoded backwards, so every encoding serves.
    start = startOrEnd(start);
    // remaining() has to count the whole needle, so the cursor goes back to its beginning first.
    stringCores::rewind(needle);
    const int n = needle.remaining();
    int limit = m_charCount - n;  // the last index at which the needle can begin
    // A start can only lower the limit. With npos the limit stays at the last place where the
    // needle fits, so the whole text is searched.
    if (start != npos && start.charIndex < limit) limit = start.charIndex;
    // The needle is longer than the text.
    if (limit < 0) return npos;
    // Only an empty needle lets the limit reach the text length, and it matches at the very end
    // without a walk. An empty needle with an earlier start goes through the loop instead, one
    // character per turn, until it reaches that start.
    if (limit == m_charCount) {
        Position end = {m_charCount, m_size};
        return end;
    }
    // Stands for "nothing found yet" and is also the result when no match qualifies.
    Position best = npos;
    for (;;) {
        // One character after the previous match, so overlapping matches are visited too.
        Position from = best == npos ? IString::start() : advance(best, 1);
        // findCore rewinds the needle itself, so the same cursor can be used in every turn.
        Position found = findCore(needle, from, caseSensitive);
        // Matches come in rising order, so the first one past the limit ends the search and the
        // one kept before it is the answer.
        if (found == npos || found.charIndex > limit) return best;
        best = found;
        // No later match could qualify, so the rest of the text need not be scanned.
        if (found.charIndex == limit) return best;
    }
}

IString::Position CString::findLastOfCore(CCharCursor& set, Position start, int* which, bool caseSensitive) const {
    // Tests characters exactly as findFirstOfCore does; lastCharWhere is what makes it a backward
    // search. Among equal set members the lowest index is still the one reported, since indexInSet
    // reads the set from its front.
    return lastCharWhere(
        start, [this, &set, caseSensitive](uint32_t c) { return indexInSet(set, c, caseSensitive); }, which);
}

// findLast, findLastNoCase

IString::Position CString::findLast(const wchar_t* text, Position start) const {
    // findLastCore uses this cursor for the needle's length and for its characters, and moves it,
    // so each call makes a fresh one.
    CCharCursor needle = cursorOver(text);
    return findLastCore(needle, start, true);
}

IString::Position CString::findLast(const wchar_t* text, int start) const {
    // The start limits where a match begins, not where it ends: a match may begin right on it and
    // run beyond.
    return findLast(text, positionOf(start));
}

IString::Position CString::findLast(const char* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findLastCore(needle, start, true);
}

IString::Position CString::findLast(const char* text, int start) const { return findLast(text, positionOf(start)); }

IString::Position CString::findLast(const IString* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findLastCore(needle, start, true);
}

IString::Position CString::findLast(const IString* text, int start) const {
    return findLast(text, positionOf(start));
}

IString::Position CString::findLast(uint32_t c, Position start) const {
    // One character needs no needle cursor and none of the repeated forward searches of
    // findLastCore; the lambda answers 0 for a hit and -1 for a miss.
    return lastCharWhere(start, [c](uint32_t x) { return x == c ? 0 : -1; }, nullptr);
}

IString::Position CString::findLast(uint32_t c, int start) const { return findLast(c, positionOf(start)); }

IString::Position CString::findLastNoCase(const wchar_t* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findLastCore(needle, start, false);
}

IString::Position CString::findLastNoCase(const wchar_t* text, int start) const {
    return findLastNoCase(text, positionOf(start));
}

IString::Position CString::findLastNoCase(const char* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findLastCore(needle, start, false);
}

IString::Position CString::findLastNoCase(const char* text, int start) const {
    return findLastNoCase(text, positionOf(start));
}

IString::Position CString::findLastNoCase(const IString* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findLastCore(needle, start, false);
}

IString::Position CString::findLastNoCase(const IString* text, int start) const {
    return findLastNoCase(text, positionOf(start));
}

IString::Position CString::findLastNoCase(uint32_t c, Position start) const {
    // Folded here once, since the wanted character stays the same while the lambda runs over the
    // text.
    const uint32_t folded = foldChar(c);
    return lastCharWhere(start, [folded](uint32_t x) { return foldChar(x) == folded ? 0 : -1; }, nullptr);
}

IString::Position CString::findLastNoCase(uint32_t c, int start) const {
    return findLastNoCase(c, positionOf(start));
}

// findLastAny, findLastAnyNoCase

IString::Position CString::findLastAny(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const {
    // The elements are whole texts and go to findLastAnyCore, while findLastOf below takes its
    // array as a set of characters.
    return findLastAnyCore(needles, start, which, true);
}

IString::Position CString::findLastAny(const TArrayRef<const wchar_t*>& needles, int start, int* which) const {
    return findLastAnyCore(needles, positionOf(start), which, true);
}

IString::Position CString::findLastAny(const TArrayRef<const char*>& needles, Position start, int* which) const {
    return findLastAnyCore(needles, start, which, true);
}

IString::Position CString::findLastAny(const TArrayRef<const char*>& needles, int start, int* which) const {
    return findLastAnyCore(needles, positionOf(start), which, true);
}

IString::Position CString::findLastAny(const TArrayRef<const IString*>& needles, Position start, int* which) const {
    return findLastAnyCore(needles, start, which, true);
}

IString::Position CString::findLastAny(const TArrayRef<const IString*>& needles, int start, int* which) const {
    return findLastAnyCore(needles, positionOf(start), which, true);
}

IString::Position CString::findLastAnyNoCase(const TArrayRef<const wchar_t*>& needles, Position start,
                                             int* which) const {
    // The same core as for findLastAny; false asks for a comparison without case.
    return findLastAnyCore(needles, start, which, false);
}

IString::Position CString::findLastAnyNoCase(const TArrayRef<const wchar_t*>& needles, int start,
                                             int* which) const {
    return findLastAnyCore(needles, positionOf(start), which, false);
}

IString::Position CString::findLastAnyNoCase(const TArrayRef<const char*>& needles, Position start,
                                             int* which) const {
    return findLastAnyCore(needles, start, which, false);
}

IString::Position CString::findLastAnyNoCase(const TArrayRef<const char*>& needles, int start, int* which) const {
    return findLastAnyCore(needles, positionOf(start), which, false);
}

IString::Position CString::findLastAnyNoCase(const TArrayRef<const IString*>& needles, Position start,
                                             int* which) const {
    return findLastAnyCore(needles, start, which, false);
}

IString::Position CString::findLastAnyNoCase(const TArrayRef<const IString*>& needles, int start,
                                             int* which) const {
    return findLastAnyCore(needles, positionOf(start), which, false);
}

// findLastOf, findLastOfNoCase

IString::Position CString::findLastOf(const TArrayRef<wchar_t>& set, Position start, int* which) const {
    // One cursor serves the whole search. In "a-b_c" the set {'-', '_'} with a start of 2 gives
    // position 1 and the index 0, because the '_' at 3 lies after the start.
    CCharCursor members = setCursor(set);
    return findLastOfCore(members, start, which, true);
}

IString::Position CString::findLastOf(const TArrayRef<wchar_t>& set, int start, int* which) const {
    return findLastOf(set, positionOf(start), which);
}

IString::Position CString::findLastOf(const TArrayRef<char>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findLastOfCore(members, start, which, true);
}

IString::Position CString::findLastOf(const TArrayRef<char>& set, int start, int* which) const {
    return findLastOf(set, positionOf(start), which);
}

IString::Position CString::findLastOf(const TArrayRef<uint32_t>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findLastOfCore(members, start, which, true);
}

IString::Position CString::findLastOf(const TArrayRef<uint32_t>& set, int start, int* which) const {
    return findLastOf(set, positionOf(start), which);
}

IString::Position CString::findLastOfNoCase(const TArrayRef<wchar_t>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findLastOfCore(members, start, which, false);
}

IString::Position CString::findLastOfNoCase(const TArrayRef<wchar_t>& set, int start, int* which) const {
    return findLastOfNoCase(set, positionOf(start), which);
}

IString::Position CString::findLastOfNoCase(const TArrayRef<char>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findLastOfCore(members, start, which, false);
}

IString::Position CString::findLastOfNoCase(const TArrayRef<char>& set, int start, int* which) const {
    return findLastOfNoCase(set, positionOf(start), which);
}

IString::Position CString::findLastOfNoCase(const TArrayRef<uint32_t>& set, Position start, int* which) const {
    // The cursor runs over the members as given; the caseless comparison is left to indexInSet,
    // which folds both sides.
    CCharCursor members = setCursor(set);
    return findLastOfCore(members, start, which, false);
}

IString::Position CString::findLastOfNoCase(const TArrayRef<uint32_t>& set, int start, int* which) const {
    return findLastOfNoCase(set, positionOf(start), which);
}

} // namespace rilo
