// CString: tokens at separators (a caller-driven loop over a position) and counting.

#include "CStringCores.h"

namespace rilo {

using stringCores::cursorOver;
using stringCores::setCursor;

// ---- Tokens ---------------------------------------------------------------------------------
// A token is the slice from the position up to the separator; the position moves past the
// separator, or becomes npos when the token ran to the end. A position of npos, or one
// outside the text, gives no token.

P<IString> CString::nextTokenCore(Position& position, CCharCursor& separator, bool caseSensitive) const {
    // startOrEnd serves as a test here. The position is left as it was, so a repeated call gives
    // the same null result.
    if (startOrEnd(position) == npos) return P<IString>();
    const Position tokenStart = position;
    Position found = findCore(separator, tokenStart, caseSensitive);
    // A separator right at the position gives an empty slice, which is not the same as the null
    // pointer returned above.
    P<IString> token = slice(tokenStart, found);
    position = found == npos ? npos : advance(found, separator.remaining());
    return token;
}

// The separator is one code point, so the step over it is 1. On "a,b" with a comma and position 0,
// find gives 1: the token is "a" and the position becomes 2. The next call finds no comma, returns
// "b" and sets npos, and the third returns a null pointer.
P<IString> CString::nextTokenCore(Position& position, uint32_t separator, bool caseSensitive) const {
    if (startOrEnd(position) == npos) return P<IString>();
    const Position tokenStart = position;
    Position found = caseSensitive ? find(separator, tokenStart) : findNoCase(separator, tokenStart);
    P<IString> token = slice(tokenStart, found);
    position = found == npos ? npos : advance(found, 1);
    return token;
}

// Cuts at the first character that belongs to the set. On "a;b,c" with the set {',', ';'} the
// first token is "a" with index 1 and position 2, the second is "b" with index 0 and position 4,
// and the last is "c" with position npos.
P<IString> CString::nextTokenAnyOfCore(Position& position, CCharCursor& set, int* which, bool caseSensitive) const {
    if (startOrEnd(position) == npos) {
        // No search runs on this path, so the index is cleared here; otherwise the caller would
        // read the one left by an earlier call.
        if (which) *which = -1;
        return P<IString>();
    }
    const Position tokenStart = position;
    Position found = findFirstOfCore(set, tokenStart, which, caseSensitive);
    P<IString> token = slice(tokenStart, found);
    // A set member is one character, whatever its size in bytes, and advance counts characters.
    position = found == npos ? npos : advance(found, 1);
    return token;
}

// The position is the only state kept between calls; the caller passes the same variable again
// until the pointer comes back null. An empty token is a valid result, so a loop has to test the
// pointer and not the length. The separator text is matched as a whole, not as a set of
// characters.
P<IString> CString::nextToken(Position& position, const wchar_t* separator) const {
    CCharCursor cursor = cursorOver(separator);
    return nextTokenCore(position, cursor, true);
}

P<IString> CString::nextToken(Position& position, const char* separator) const {
    CCharCursor cursor = cursorOver(separator);
    return nextTokenCore(position, cursor, true);
}

P<IString> CString::nextToken(Position& position, const IString* separator) const {
    CCharCursor cursor = cursorOver(separator);
    return nextTokenCore(position, cursor, true);
}

P<IString> CString::nextToken(Position& position, uint32_t separator) const {
    // Picks the nextTokenCore overload for a code point, which needs no cursor.
    return nextTokenCore(position, separator, true);
}

P<IString> CString::nextTokenNoCase(Position& position, const wchar_t* separator) const {
    CCharCursor cursor = cursorOver(separator);
    // Only the search for the separator ignores case; the token is a slice of the text and keeps
    // its case.
    return nextTokenCore(position, cursor, false);
}

P<IString> CString::nextTokenNoCase(Position& position, const char* separator) const {
    CCharCursor cursor = cursorOver(separator);
    return nextTokenCore(position, cursor, false);
}

P<IString> CString::nextTokenNoCase(Position& position, const IString* separator) const {
    CCharCursor cursor = cursorOver(separator);
    return nextTokenCore(position, cursor, false);
}

P<IString> CString::nextTokenNoCase(Position& position, uint32_t separator) const {
    return nextTokenCore(position, separator, false);
}

P<IString> CString::nextTokenAny(Position& position, const TArrayRef<const wchar_t*>& needles, int* which) const {
    // The needles are whole texts used as separators; nextTokenAnyOf below takes single characters
    // instead.
    return nextTokenAnyCore(position, needles, which, true);
}

P<IString> CString::nextTokenAny(Position& position, const TArrayRef<const char*>& needles, int* which) const {
    return nextTokenAnyCore(position, needles, which, true);
}

P<IString> CString::nextTokenAny(Position& position, const TArrayRef<const IString*>& needles, int* which) const {
    return nextTokenAnyCore(position, needles, which, true);
}

P<IString> CString::nextTokenAnyOf(Position& position, const TArrayRef<wchar_t>& set, int* which) const {
    // Nothing of the set is kept between tokens, so a caller may pass a different set with the
    // same position on the next call.
    CCharCursor members = setCursor(set);
    return nextTokenAnyOfCore(position, members, which, true);
}

P<IString> CString::nextTokenAnyOf(Position& position, const TArrayRef<char>& set, int* which) const {
    CCharCursor members = setCursor(set);
    return nextTokenAnyOfCore(position, members, which, true);
}

P<IString> CString::nextTokenAnyOf(Position& position, const TArrayRef<uint32_t>& set, int* which) const {
    CCharCursor members = setCursor(set);
    return nextTokenAnyOfCore(position, members, which, true);
}

P<IString> CString::nextTokenAnyNoCase(Position& position, const TArrayRef<const wchar_t*>& needles,
                                       int* which) const {
    return nextTokenAnyCore(position, needles, which, false);
}

P<IString> CString::nextTokenAnyNoCase(Position& position, const TArrayRef<const char*>& needles,
                                       int* which) const {
    return nextTokenAnyCore(position, needles, which, false);
}

P<IString> CString::nextTokenAnyNoCase(Position& position, const TArrayRef<const IString*>& needles,
                                       int* which) const {
    return nextTokenAnyCore(position, needles, which, false);
}

P<IString> CString::nextTokenAnyOfNoCase(Position& position, const TArrayRef<wchar_t>& set, int* which) const {
    CCharCursor members = setCursor(set);
    return nextTokenAnyOfCore(position, members, which, false);
}

P<IString> CString::nextTokenAnyOfNoCase(Position& position, const TArrayRef<char>& set, int* which) const {
    CCharCursor members = setCursor(set);
    return nextTokenAnyOfCore(position, members, which, false);
}

P<IString> CString::nextTokenAnyOfNoCase(Position& position, const TArrayRef<uint32_t>& set, int* which) const {
    CCharCursor members = setCursor(set);
    return nextTokenAnyOfCore(position, members, which, false);
}

// ---- Counting -------------------------------------------------------------------------------
// Matches never overlap: each search resumes behind the previous match.

int CString::countCore(CCharCursor& needle, bool caseSensitive) const {
    // Read before the loop, while the cursor the callers pass is still fresh, because findCore
    // moves it.
    const int length = needle.remaining();
    if (length == 0) return 0;  // an empty needle would be found at one place for ever
    int n = 0;
    Position from = start();
    for (;;) {
        Position found = findCore(needle, from, caseSensitive);
        if (found == npos) return n;
        ++n;
        // Going on by the full length keeps the matches apart: "aa" in "aaaa" is found at 0 and at
        // 2, and then no more from 4, so the count is 2, where overlapping matches would give 3.
        from = advance(found, length);
    }
}

// Counts the text characters that belong to the set: "banana" with {a, n} gives 5. A duplicate in
// the set adds nothing, because each hit moves the search on by one text character.
int CString::countAnyOfCore(CCharCursor& set, bool caseSensitive) const {
    int n = 0;
    Position from = start();
    for (;;) {
        // Only the number of hits matters, so the member index is not asked for.
        Position found = findFirstOfCore(set, from, nullptr, caseSensitive);
        if (found == npos) return n;
        ++n;
        from = advance(found, 1);
    }
}

int CString::count(const wchar_t* text) const {
    CCharCursor needle = cursorOver(text);
    return countCore(needle, true);
}

int CString::count(const char* text) const {
    CCharCursor needle = cursorOver(text);
    return countCore(needle, true);
}

int CString::count(const IString* text) const {
    CCharCursor needle = cursorOver(text);
    return countCore(needle, true);
}

// Makes one pass over the whole text with a single cursor, instead of a new search and an advance
// for each hit.
int CString::count(uint32_t c) const {
    int n = 0;
    CCharCursor cursor(m_data, m_size, m_encoding, m_charCount, true);
    while (cursor.next())
        if (cursor.current() == c) ++n;
    return n;
}

int CString::countNoCase(const wchar_t* text) const {
    CCharCursor needle = cursorOver(text);
    return countCore(needle, false);
}

int CString::countNoCase(const char* text) const {
    CCharCursor needle = cursorOver(text);
    return countCore(needle, false);
}

int CString::countNoCase(const IString* text) const {
    CCharCursor needle = cursorOver(text);
    return countCore(needle, false);
}

int CString::countNoCase(uint32_t c) const {
    // Folded once before the pass; each text character is then folded as it is read and compared
    // with this value.
    const uint32_t folded = foldChar(c);
    int n = 0;
    CCharCursor cursor(m_data, m_size, m_encoding, m_charCount, true);
    while (cursor.next())
        if (foldChar(cursor.current()) == folded) ++n;
    return n;
}

// The needles are texts; true asks for an exact comparison, and the NoCase forms below pass false.
int CString::countAny(const TArrayRef<const wchar_t*>& needles) const { return countAnyCore(needles, true); }
int CString::countAny(const TArrayRef<const char*>& needles) const { return countAnyCore(needles, true); }
int CString::countAny(const TArrayRef<const IString*>& needles) const { return countAnyCore(needles, true); }

int CString::countAnyOf(const TArrayRef<wchar_t>& set) const {
    CCharCursor members = setCursor(set);
    return countAnyOfCore(members, true);
}

int CString::countAnyOf(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return countAnyOfCore(members, true);
}

int CString::countAnyOf(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return countAnyOfCore(members, true);
}

int CString::countAnyNoCase(const TArrayRef<const wchar_t*>& needles) const { return countAnyCore(needles, false); }
int CString::countAnyNoCase(const TArrayRef<const char*>& needles) const { return countAnyCore(needles, false); }
int CString::countAnyNoCase(const TArrayRef<const IString*>& needles) const { return countAnyCore(needles, false); }

int CString::countAnyOfNoCase(const TArrayRef<wchar_t>& set) const {
    // Folding is left to indexInSet, so equal members cause no double count: with {a, A} each a or
    // A in the text still counts once.
    CCharCursor members = setCursor(set);
    return countAnyOfCore(members, false);
}

int CString::countAnyOfNoCase(const TArrayRef<char>& set) const {
    CCharCursor members = setCursor(set);
    return countAnyOfCore(members, false);
}

int CString::countAnyOfNoCase(const TArrayRef<uint32_t>& set) const {
    CCharCursor members = setCursor(set);
    return countAnyOfCore(members, false);
}

} // namespace rilo
