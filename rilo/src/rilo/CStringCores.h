#ifndef RILO_SRC_CSTRINGCORES_H
#define RILO_SRC_CSTRINGCORES_H

// Private to the library's sources: the argument cursors, the case rule and the member
// templates of CString's operation families (needle arrays, character tests, replacing).

#include <climits>
#include <cstdint>
#include <cstring>

#include "rilo/CCharCursor.h"
#include "rilo/CString.h"
#include "rilo/TArrayRef.h"
#include "stringCaseFold.h"

namespace rilo {
namespace stringCores {

/// Equal code points, or (case-blind) equal lower-case mappings; mapping only when the
/// raw values differ.
inline bool sameChar(uint32_t a, uint32_t b, bool caseSensitive) {
    return a == b || (!caseSensitive && foldChar(a) == foldChar(b));
}

// Text arguments: a const wchar_t* is UTF-16, a const char* Latin-1, an IString read in
// its own encoding. A null pointer reads as the empty text.
inline CCharCursor cursorOver(const wchar_t* text) { return CCharCursor(text); }
inline CCharCursor cursorOver(const char* text) { return CCharCursor::latin1(text); }
inline CCharCursor cursorOver(const IString* text) {
    return text ? CCharCursor(text) : CCharCursor(static_cast<const wchar_t*>(nullptr));
}

/// The first character the cursor yields that test accepts (test gives the index of
/// what matched, or -1): its position, with the index in which; npos and -1 when none.
template <class Test>
IString::Position firstOnCursor(CCharCursor& cursor, Test test, int* which) {
    while (cursor.next()) {
        int k = test(cursor.current());
        if (k >= 0) {
            if (which) *which = k;
            return cursor.position();
        }
    }
    if (which) *which = -1;
    return IString::npos;
}

/// A character set; a set without items is empty (a count of -1 is still written back).
template <class T>
inline CCharCursor setCursor(const TArrayRef<T>& set) {
    if (!set.items) {
        if (set.count < 0) set.count = 0;
        return CCharCursor(static_cast<const wchar_t*>(nullptr));
    }
    return CCharCursor(set);
}

/// The number of needles of an array (a count of -1 is resolved and written back);
/// an array without items has none.
template <class T>
inline int needleCount(const TArrayRef<T>& needles) {
    int n = needles.resolveCount();
    return needles.items ? n : 0;
}

/// Rewinds a cursor to the place it started from.
inline void rewind(CCharCursor& cursor) { cursor.seek(cursor.startPosition()); }

} // namespace stringCores

// ---- Searches over needle arrays -------------------------------------------------------

template <class T>
IString::Position CString::findAnyCore(const TArrayRef<T>& needles, Position start, int* which,
                                       bool caseSensitive) const {
    const int n = stringCores::needleCount(needles);
    start = startOrEnd(start);
    Position best = npos;
    int bestChar = INT_MAX;
    int bestIndex = -1;
    for (int i = 0; i < n; ++i) {
        if (!needles.items[i]) continue;  // a null element matches nothing
        CCharCursor needle = stringCores::cursorOver(needles.items[i]);
        if (!needle.next()) continue;  // an empty needle would match everywhere: ignored
        Position found = findCore(needle, start, caseSensitive);
        // Only a strictly earlier match wins, so on a tie the earlier needle stays.
        if (found != npos && found.charIndex < bestChar) {
            best = found;
            bestChar = found.charIndex;
            bestIndex = i;
        }
    }
    if (which) *which = bestIndex;
    return best;
}

template <class T>
IString::Position CString::findLastAnyCore(const TArrayRef<T>& needles, Position start, int* which,
                                           bool caseSensitive) const {
    const int n = stringCores::needleCount(needles);
    start = startOrEnd(start);
    Position best = npos;
    int bestIndex = -1;
    for (int i = 0; i < n; ++i) {
        if (!needles.items[i]) continue;
        CCharCursor needle = stringCores::cursorOver(needles.items[i]);
        Position found = findLastCore(needle, start, caseSensitive);
        // Only a strictly later match wins, so on a tie the earlier needle stays.
        if (found != npos && found.charIndex > best.charIndex) {
            best = found;
            bestIndex = i;
        }
    }
    if (which) *which = bestIndex;
    return best;
}

// ---- One character at a time ------------------------------------------------------------
// test(c) gives the index of what c matched (0 for a single code point), or -1.

template <class Test>
IString::Position CString::firstCharWhere(Position start, Test test, int* which) const {
    start = startOrEnd(start);
    CCharCursor cursor(m_data, m_size, m_encoding, start, m_charCount, true);
    return stringCores::firstOnCursor(cursor, test, which);
}

template <class Test>
IString::Position CString::lastCharWhere(Position start, Test test, int* which) const {
    start = startOrEnd(start);
    if (m_encoding->canStepBackwards()) {
        // The start is inclusive: reading backwards begins just after its character.
        Position from = (start.charIndex == -1 || start.charIndex == m_charCount) ? start : advance(start, 1);
        CCharCursor cursor(m_data, m_size, m_encoding, from, m_charCount, false);
        return stringCores::firstOnCursor(cursor, test, which);
    }
    // An encoding that cannot step backwards is read forwards up to the start; the last
    // match on the way is the answer.
    const int last = start.charIndex == -1 ? m_charCount - 1 : start.charIndex;
    CCharCursor cursor(m_data, m_size, m_encoding, IString::start(), m_charCount, true);
    Position best = npos;
    int bestIndex = -1;
    while (cursor.next()) {
        Position p = cursor.position();
        if (p.charIndex > last) break;
        int k = test(cursor.current());
        if (k >= 0) {
            best = p;
            bestIndex = k;
        }
    }
    if (which) *which = bestIndex;
    return best;
}

// ---- Tokens and counting over needle arrays -----------------------------------------------

template <class T>
P<IString> CString::nextTokenAnyCore(Position& position, const TArrayRef<T>& needles, int* which,
                                     bool caseSensitive) const {
    if (startOrEnd(position).charIndex == -1) {
        if (which) *which = -1;
        return P<IString>();
    }
    const Position tokenStart = position;
    int matched = -1;
    Position found = findAnyCore(needles, tokenStart, &matched, caseSensitive);
    P<IString> token = slice(tokenStart, found);
    if (found != npos) {
        CCharCursor needle = stringCores::cursorOver(needles.items[matched]);
        position = advance(found, needle.remaining());
    } else {
        position = npos;
    }
    if (which) *which = matched;
    return token;
}

template <class T>
int CString::countAnyCore(const TArrayRef<T>& needles, bool caseSensitive) const {
    int n = 0;
    Position from = start();
    Position matchStart, matchEnd;
    while (nextAnyMatch(needles, from, caseSensitive, matchStart, matchEnd)) {
        ++n;
        from = matchEnd;
    }
    return n;
}

// ---- Replacing -------------------------------------------------------------------------------

template <class T>
bool CString::nextAnyMatch(const TArrayRef<T>& needles, Position from, bool caseSensitive, Position& matchStart,
                           Position& matchEnd) const {
    int matched = -1;
    matchStart = findAnyCore(needles, from, &matched, caseSensitive);
    if (matchStart == npos) return false;
    // Empty needles are never found, so every match moves on by at least one character.
    CCharCursor needle = stringCores::cursorOver(needles.items[matched]);
    matchEnd = advance(matchStart, needle.remaining());
    return true;
}

template <class T>
P<IString> CString::replaceAnyCore(const TArrayRef<T>& needles, CCharCursor& replacement,
                                   bool caseSensitive) const {
    auto match = [&needles, caseSensitive](const CString& s, Position from, Position& matchStart,
                                           Position& matchEnd) {
        return s.nextAnyMatch(needles, from, caseSensitive, matchStart, matchEnd);
    };
    return replaceMatches(match, &replacement, 0);
}

/// Two passes of match(receiver, from, matchStart, matchEnd) from the start: the first
/// counts what goes, the second copies the kept bytes around the encoded replacement (the
/// text cursor, or the code point when text is null) into one exactly sized buffer.
template <class Match>
P<IString> CString::replaceMatches(Match& match, CCharCursor* text, uint32_t codePoint) const {
    Position from = start();
    Position matchStart, matchEnd;
    int matches = 0;
    int removedBytes = 0;
    int removedChars = 0;
    while (match(*this, from, matchStart, matchEnd)) {
        ++matches;
        removedBytes += matchEnd.byteOffset - matchStart.byteOffset;
        removedChars += matchEnd.charIndex - matchStart.charIndex;
        from = matchEnd;
    }
    if (matches == 0) return P<IString>(const_cast<CString*>(this));

    int replacementBytes = 0;
    int replacementChars = 1;
    bool storable;
    if (text) {
        storable = measureText(*text, replacementBytes, replacementChars);
    } else {
        codePoint = storableChar(codePoint);
        replacementBytes = m_encoding->getEncodedSize(codePoint);
        storable = replacementBytes > 0;
    }
    if (!storable) {
        P<IString> holder;
        return utf8Copy(holder)->replaceMatches(match, text, codePoint);
    }

    const int zero = m_encoding->getEncodedSize(0);
    const int newSize = m_size - removedBytes + matches * replacementBytes;
    const int newLength = m_charCount - removedChars + matches * replacementChars;
    unsigned char* buffer = new unsigned char[static_cast<size_t>(newSize + zero)];
    int out = 0;
    from = start();
    while (match(*this, from, matchStart, matchEnd)) {
        const int kept = matchStart.byteOffset - from.byteOffset;
        if (kept > 0) std::memcpy(buffer + out, m_data + from.byteOffset, static_cast<size_t>(kept));
        out += kept;
        if (text)
            out = encodeText(*text, buffer, out + replacementBytes, out);
        else
            out = m_encoding->encodeChar(codePoint, buffer, out + replacementBytes, out);
        from = matchEnd;
    }
    if (m_size > from.byteOffset)
        std::memcpy(buffer + out, m_data + from.byteOffset, static_cast<size_t>(m_size - from.byteOffset));
    m_encoding->encodeChar(0, buffer, newSize + zero, newSize);
    return adoptBuffer(buffer, newSize, newLength);
}

} // namespace rilo

#endif
