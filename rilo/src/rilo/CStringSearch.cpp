// CString: forward search of a code point, a text, any text of an array, a set member.

#include "CStringCores.h"

namespace rilo {

using stringCores::cursorOver;
using stringCores::sameChar;
using stringCores::setCursor;

// Scans from start on and returns the position of the match's first character, or npos. The needle
// is rewound here, so one cursor can serve many calls in a row, but its place has changed on
// return. Searching "aaab" for "aab", the candidate at 0 fails on its third character, the scan
// goes on at 1, and 1 is returned.
IString::Position CString::findCore(CCharCursor& needle, Position start, bool caseSensitive) const {
    start = startOrEnd(start);
    stringCores::rewind(needle);
    if (needle.knownTotal() >= 0) {
        // A needle longer than the rest cannot match anywhere.
        int rest = m_charCount - (start == npos ? m_charCount : start.charIndex);
        // Right after the rewind, remaining() is the whole needle. With 10 characters and a start
        // of 7 the rest is 3, so a needle of 4 is refused without decoding any text.
        if (needle.remaining() > rest) return npos;
    }
    if (!needle.next()) return start;  // the empty needle is found at the start itself
    const uint32_t first = needle.current();
    CCharCursor receiver(m_data, m_size, m_encoding, start, m_charCount, true);
    // Plain scan with restart: each candidate is walked with a probe copy of the cursor.
    while (receiver.next()) {
        if (!sameChar(receiver.current(), first, caseSensitive)) continue;
        // The copy reads ahead while receiver stays on the candidate, so a failed match resumes at
        // the very next character and a full one can still report where it began.
        CCharCursor probe = receiver;
        // An earlier candidate may have left the needle anywhere, so it starts over and steps past
        // its first character, which has just been compared.
        stringCores::rewind(needle);
        needle.next();
        bool matched = true;
        while (needle.next()) {
            if (!probe.next()) return npos;  // the text ran out: no later candidate fits either
            if (!sameChar(probe.current(), needle.current(), caseSensitive)) {
                matched = false;
                break;
            }
        }
        if (matched) return receiver.position();
    }
    return npos;
}

// Gives the index of the first set member equal to c, or -1. The index counts the characters the
// cursor yields, and the lowest of several equal members wins: in {x, a, A} the character A gives
// 2 with case and 1 without. The set is walked again on each call, so a search can cost text
// length times set length.
int CString::indexInSet(CCharCursor& set, uint32_t c, bool caseSensitive) const {
    if (!caseSensitive) c = foldChar(c);
    stringCores::rewind(set);
    for (int i = 0; set.next(); ++i) {
        uint32_t member = caseSensitive ? set.current() : foldChar(set.current());
        if (member == c) return i;
    }
    return -1;
}

IString::Position CString::findFirstOfCore(CCharCursor& set, Position start, int* which, bool caseSensitive) const {
    // The lambda maps a text character to its set index, with -1 for no match, and firstCharWhere
    // walks the text. The set cursor is captured by reference and shared by all these calls, which
    // works because indexInSet rewinds it first.
    return firstCharWhere(
        start, [this, &set, caseSensitive](uint32_t c) { return indexInSet(set, c, caseSensitive); }, which);
}

// find, findNoCase

IString::Position CString::find(uint32_t c, Position start) const {
    // Follows the same convention as a set with one member: 0 for a hit, -1 for a miss. The index
    // could only be 0, so no place to store it is passed.
    return firstCharWhere(start, [c](uint32_t x) { return x == c ? 0 : -1; }, nullptr);
}

// The int overloads take a character index; positionOf turns it into a Position, which also
// carries a byte offset.
IString::Position CString::find(uint32_t c, int start) const { return find(c, positionOf(start)); }

IString::Position CString::find(const wchar_t* text, Position start) const {
    // Each call builds its own needle cursor, because findCore moves it. The text overloads differ
    // just in the type this cursor is made from.
    CCharCursor needle = cursorOver(text);
    return findCore(needle, start, true);
}

IString::Position CString::find(const wchar_t* text, int start) const { return find(text, positionOf(start)); }

IString::Position CString::find(const char* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findCore(needle, start, true);
}

IString::Position CString::find(const char* text, int start) const { return find(text, positionOf(start)); }

IString::Position CString::find(const IString* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findCore(needle, start, true);
}

IString::Position CString::find(const IString* text, int start) const { return find(text, positionOf(start)); }

IString::Position CString::findNoCase(uint32_t c, Position start) const {
    // The wanted character is folded once, outside the lambda, so that the walk folds text
    // characters alone.
    const uint32_t folded = foldChar(c);
    return firstCharWhere(start, [folded](uint32_t x) { return foldChar(x) == folded ? 0 : -1; }, nullptr);
}

IString::Position CString::findNoCase(uint32_t c, int start) const { return findNoCase(c, positionOf(start)); }

IString::Position CString::findNoCase(const wchar_t* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    // The needle is handed over unfolded; with false, sameChar compares without case, character by
    // character.
    return findCore(needle, start, false);
}

IString::Position CString::findNoCase(const wchar_t* text, int start) const {
    return findNoCase(text, positionOf(start));
}

IString::Position CString::findNoCase(const char* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findCore(needle, start, false);
}

IString::Position CString::findNoCase(const char* text, int start) const {
    return findNoCase(text, positionOf(start));
}

IString::Position CString::findNoCase(const IString* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return findCore(needle, start, false);
}

IString::Position CString::findNoCase(const IString* text, int start) const {
    return findNoCase(text, positionOf(start));
}

// findAny, findAnyNoCase

IString::Position CString::findAny(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const {
    // The array goes to findAnyCore as it is, with no cursor made here. The last argument is true
    // for an exact comparison and false in the NoCase overloads.
    return findAnyCore(needles, start, which, true);
}

IString::Position CString::findAny(const TArrayRef<const wchar_t*>& needles, int start, int* which) const {
    return findAnyCore(needles, positionOf(start), which, true);
}

IString::Position CString::findAny(const TArrayRef<const char*>& needles, Position start, int* which) const {
    return findAnyCore(needles, start, which, true);
}

IString::Position CString::findAny(const TArrayRef<const char*>& needles, int start, int* which) const {
    return findAnyCore(needles, positionOf(start), which, true);
}

IString::Position CString::findAny(const TArrayRef<const IString*>& needles, Position start, int* which) const {
    return findAnyCore(needles, start, which, true);
}

IString::Position CString::findAny(const TArrayRef<const IString*>& needles, int start, int* which) const {
    return findAnyCore(needles, positionOf(start), which, true);
}

IString::Position CString::findAnyNoCase(const TArrayRef<const wchar_t*>& needles, Position start,
                                         int* which) const {
    return findAnyCore(needles, start, which, false);
}

IString::Position CString::findAnyNoCase(const TArrayRef<const wchar_t*>& needles, int start, int* which) const {
    return findAnyCore(needles, positionOf(start), which, false);
}

IString::Position CString::findAnyNoCase(const TArrayRef<const char*>& needles, Position start, int* which) const {
    return findAnyCore(needles, start, which, false);
}

IString::Position CString::findAnyNoCase(const TArrayRef<const char*>& needles, int start, int* which) const {
    return findAnyCore(needles, positionOf(start), which, false);
}

IString::Position CString::findAnyNoCase(const TArrayRef<const IString*>& needles, Position start,
                                         int* which) const {
    return findAnyCore(needles, start, which, false);
}

IString::Position CString::findAnyNoCase(const TArrayRef<const IString*>& needles, int start, int* which) const {
    return findAnyCore(needles, positionOf(start), which, false);
}

// findFirstOf, findFirstOfNoCase

IString::Position CString::findFirstOf(const TArrayRef<wchar_t>& set, Position start, int* which) const {
    // The cursor lives in this frame and is lent to the core, which is done with it on return. The
    // array is a set of characters here, whereas the elements given to findAny are whole texts.
    CCharCursor members = setCursor(set);
    return findFirstOfCore(members, start, which, true);
}

IString::Position CString::findFirstOf(const TArrayRef<wchar_t>& set, int start, int* which) const {
    return findFirstOf(set, positionOf(start), which);
}

IString::Position CString::findFirstOf(const TArrayRef<char>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findFirstOfCore(members, start, which, true);
}

IString::Position CString::findFirstOf(const TArrayRef<char>& set, int start, int* which) const {
    return findFirstOf(set, positionOf(start), which);
}

IString::Position CString::findFirstOf(const TArrayRef<uint32_t>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findFirstOfCore(members, start, which, true);
}

IString::Position CString::findFirstOf(const TArrayRef<uint32_t>& set, int start, int* which) const {
    return findFirstOf(set, positionOf(start), which);
}

IString::Position CString::findFirstOfNoCase(const TArrayRef<wchar_t>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findFirstOfCore(members, start, which, false);
}

IString::Position CString::findFirstOfNoCase(const TArrayRef<wchar_t>& set, int start, int* which) const {
    return findFirstOfNoCase(set, positionOf(start), which);
}

IString::Position CString::findFirstOfNoCase(const TArrayRef<char>& set, Position start, int* which) const {
    CCharCursor members = setCursor(set);
    return findFirstOfCore(members, start, which, false);
}

IString::Position CString::findFirstOfNoCase(const TArrayRef<char>& set, int start, int* which) const {
    return findFirstOfNoCase(set, positionOf(start), which);
}

IString::Position CString::findFirstOfNoCase(const TArrayRef<uint32_t>& set, Position start, int* which) const {
    // The set is not folded up front: indexInSet folds its members as it reads them, so the index
    // in which still follows the caller's order.
    CCharCursor members = setCursor(set);
    return findFirstOfCore(members, start, which, false);
}

IString::Position CString::findFirstOfNoCase(const TArrayRef<uint32_t>& set, int start, int* which) const {
    return findFirstOfNoCase(set, positionOf(start), which);
}

} // namespace rilo
