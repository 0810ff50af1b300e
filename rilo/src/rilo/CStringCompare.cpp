// CString: ordinal comparison, equality, prefix and suffix tests, and collation.

#include <cwchar>

#include "CStringCores.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"

namespace rilo {

using stringCores::cursorOver;

namespace {

/// Walks the receiver and the needle in step; -1/0/1 in code-point order.
int compareCursors(CCharCursor& receiver, CCharCursor& needle, int maxChars, bool prefix, bool caseSensitive) {
    // The limit is tested before either cursor moves, so a limit of 3 reads at most three
    // characters from each side.
    for (int i = 0;; ++i) {
        // A limit of 0, or any negative limit but -1, compares nothing.
        if (maxChars != -1 && i >= maxChars) return 0;
        // The needle is advanced first because its end decides the prefix case. "abc" against "ab"
        // gives 0 as a prefix test, but 1 as a comparison since the receiver still has "c".
        if (!needle.next()) return prefix ? 0 : (receiver.next() ? 1 : 0);
        // The receiver ended first, so it is the smaller one. This holds for prefix tests too:
        // "ab" does not start with "abc".
        if (!receiver.next()) return -1;
        uint32_t t = receiver.current();
        uint32_t n = needle.current();
        // Folding is done only for characters that differ. It maps one code point to one code
        // point, so "ß" never equals "ss" here.
        if (t != n && !caseSensitive) {
            t = foldChar(t);
            n = foldChar(n);
        }
        // After folding, the folded values decide the order. "B" sorts before "a" by code point
        // (66 and 97), but after it when case is ignored.
        if (t != n) return t < n ? -1 : 1;
    }
}

/// The needle's length when it is known without decoding (Latin-1 and string needles).
int knownLength(CCharCursor& needle) { return needle.knownTotal() >= 0 ? needle.remaining() : -1; }

} // namespace

IString::Position CString::startOrEnd(Position start) const {
    // Anything outside the text reads as the end; nothing outside the bytes is decoded.
    if (start.charIndex == -1) return npos;
    // An index equal to the length is allowed and leaves an empty remainder. In a text of 5
    // characters, 5 is kept while 6 and -2 become npos.
    if (start.charIndex < 0 || start.charIndex > m_charCount) return npos;
    if (start.byteOffset < 0 || start.byteOffset > m_size) return npos;
    return start;
}

int CString::compareCore(CCharCursor& needle, Position start, int maxChars, bool prefix) const {
    // Callers may already have asked the needle for its length, so it is put back to its beginning
    // before the walk.
    stringCores::rewind(needle);
    // A start outside the text leaves the receiver nothing to read: an empty needle then compares
    // as 0 and any other as -1, unless maxChars stops the walk first.
    CCharCursor receiver(m_data, m_size, m_encoding, startOrEnd(start), m_charCount, true);
    return compareCursors(receiver, needle, maxChars, prefix, true);
}

// Differs from compareCore only in the last argument, so start and maxChars follow the same rules.
int CString::compareNoCaseCore(CCharCursor& needle, Position start, int maxChars, bool prefix) const {
    stringCores::rewind(needle);
    CCharCursor receiver(m_data, m_size, m_encoding, startOrEnd(start), m_charCount, true);
    return compareCursors(receiver, needle, maxChars, prefix, false);
}

// compare

int CString::compare(const wchar_t* text, Position start, int maxChars) const {
    // The cursor delivers code points, which lets the needle's encoding differ from that of this
    // string.
    CCharCursor needle = cursorOver(text);
    return compareCore(needle, start, maxChars, false);
}

int CString::compare(const wchar_t* text, int start, int maxChars) const {
    // An index of -1 turns into npos, so the comparison starts at the end, not at the beginning.
    // Resolving an index may decode from the start of the text; code that already has a Position
    // saves that work by passing it.
    return compare(text, positionOf(start), maxChars);
}

int CString::compare(const char* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return compareCore(needle, start, maxChars, false);
}

int CString::compare(const char* text, int start, int maxChars) const {
    return compare(text, positionOf(start), maxChars);
}

int CString::compare(const IString* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return compareCore(needle, start, maxChars, false);
}

int CString::compare(const IString* text, int start, int maxChars) const {
    return compare(text, positionOf(start), maxChars);
}

// compareNoCase

int CString::compareNoCase(const wchar_t* text, Position start, int maxChars) const {
    // Case folding happens during the walk, so no lowered copy of either text is made.
    CCharCursor needle = cursorOver(text);
    return compareNoCaseCore(needle, start, maxChars, false);
}

int CString::compareNoCase(const wchar_t* text, int start, int maxChars) const {
    return compareNoCase(text, positionOf(start), maxChars);
}

int CString::compareNoCase(const char* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return compareNoCaseCore(needle, start, maxChars, false);
}

int CString::compareNoCase(const char* text, int start, int maxChars) const {
    return compareNoCase(text, positionOf(start), maxChars);
}

int CString::compareNoCase(const IString* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return compareNoCaseCore(needle, start, maxChars, false);
}

int CString::compareNoCase(const IString* text, int start, int maxChars) const {
    return compareNoCase(text, positionOf(start), maxChars);
}

// collate, collateNoCase: the C runtime's collation of the wide texts

int CString::collate(const wchar_t* text) const {
    String mine = toWCharString(String(static_cast<const IString*>(this)));
    // wcscoll follows the collation locale of the C runtime, so the order can differ from compare.
    // It stops at the first zero character, and a null text counts as empty. The String mine must
    // stay in scope while its data is in use.
    return std::wcscoll(static_cast<const wchar_t*>(mine->getData()), text ? text : L"");
}

int CString::collate(const char* text) const {
    // Here, and only here, a narrow text is read in the process code page.
    String other(literalText, text);
    // Passing the IString pointer selects the overload below, which widens both sides.
    return collate(other.get());
}

int CString::collate(const IString* text) const {
    String mine = toWCharString(String(static_cast<const IString*>(this)));
    String other = toWCharString(String(text));
    // Both wide strings are named locals because wcscoll reads their buffers through raw pointers.
    return std::wcscoll(static_cast<const wchar_t*>(mine->getData()), static_cast<const wchar_t*>(other->getData()));
}

int CString::collateNoCase(const wchar_t* text) const {
    String other(literalText, text);
    // The text is wrapped first so that the IString overload can call toLower on it.
    return collateNoCase(other.get());
}

int CString::collateNoCase(const char* text) const {
    String other(literalText, text);
    return collateNoCase(other.get());
}

int CString::collateNoCase(const IString* text) const {
    // wcscoll has no switch for case, so both sides are lowered through toLower before being
    // widened and collated.
    String mine = toWCharString(String(toLower()));
    String other = toWCharString(String(String(text)->toLower()));
    return std::wcscoll(static_cast<const wchar_t*>(mine->getData()), static_cast<const wchar_t*>(other->getData()));
}

// equals, equalsNoCase: the remainder from the start against the whole needle

bool CString::equalsCore(CCharCursor& needle, Position start, int maxChars, bool caseSensitive) const {
    Position from = startOrEnd(start);
    // The length shortcut is valid only without a limit. With maxChars 3, "abc" equals the longer
    // "abcxyz", so length alone cannot refuse it.
    if (maxChars == -1) {
        // A needle known to be longer than the rest is refused without decoding.
        int n = knownLength(needle);
        // At npos the rest is 0. With 10 characters and a start at 4 the rest is 6, so a needle of
        // 7 is refused. An unknown length is -1 and never exceeds the rest; a shorter needle is
        // left to the comparison.
        int rest = m_charCount - (from == npos ? m_charCount : from.charIndex);
        if (n > rest) return false;
    }
    // from goes through startOrEnd again in the core, which leaves an already checked position as
    // it is.
    return (caseSensitive ? compareCore(needle, from, maxChars, false)
                          : compareNoCaseCore(needle, from, maxChars, false)) == 0;
}

bool CString::equals(const wchar_t* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    // With maxChars -1 the whole remainder must match the whole needle; with 0 nothing is compared
    // and the result is true.
    return equalsCore(needle, start, maxChars, true);
}

bool CString::equals(const wchar_t* text, int start, int maxChars) const {
    return equals(text, positionOf(start), maxChars);
}

bool CString::equals(const char* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return equalsCore(needle, start, maxChars, true);
}

bool CString::equals(const char* text, int start, int maxChars) const {
    return equals(text, positionOf(start), maxChars);
}

bool CString::equals(const IString* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return equalsCore(needle, start, maxChars, true);
}

bool CString::equals(const IString* text, int start, int maxChars) const {
    return equals(text, positionOf(start), maxChars);
}

bool CString::equalsNoCase(const wchar_t* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    // The length shortcut holds without case as well, because folding keeps the number of
    // characters.
    return equalsCore(needle, start, maxChars, false);
}

bool CString::equalsNoCase(const wchar_t* text, int start, int maxChars) const {
    return equalsNoCase(text, positionOf(start), maxChars);
}

bool CString::equalsNoCase(const char* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return equalsCore(needle, start, maxChars, false);
}

bool CString::equalsNoCase(const char* text, int start, int maxChars) const {
    return equalsNoCase(text, positionOf(start), maxChars);
}

bool CString::equalsNoCase(const IString* text, Position start, int maxChars) const {
    CCharCursor needle = cursorOver(text);
    return equalsCore(needle, start, maxChars, false);
}

bool CString::equalsNoCase(const IString* text, int start, int maxChars) const {
    return equalsNoCase(text, positionOf(start), maxChars);
}

// startsWith, startsWithNoCase: the needle is a prefix of the text from the start

bool CString::startsWith(const wchar_t* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    // The limit of -1 lets the needle's own end finish the walk. An empty needle is therefore a
    // prefix at every start, even one outside the text.
    return compareCore(needle, start, -1, true) == 0;
}

bool CString::startsWith(const wchar_t* text, int start) const { return startsWith(text, positionOf(start)); }

bool CString::startsWith(const char* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return compareCore(needle, start, -1, true) == 0;
}

bool CString::startsWith(const char* text, int start) const { return startsWith(text, positionOf(start)); }

bool CString::startsWith(const IString* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return compareCore(needle, start, -1, true) == 0;
}

bool CString::startsWith(const IString* text, int start) const { return startsWith(text, positionOf(start)); }

bool CString::startsWithNoCase(const wchar_t* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    // Only the part of the text that the needle covers is folded and compared; whatever follows is
    // not looked at.
    return compareNoCaseCore(needle, start, -1, true) == 0;
}

bool CString::startsWithNoCase(const wchar_t* text, int start) const {
    return startsWithNoCase(text, positionOf(start));
}

bool CString::startsWithNoCase(const char* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return compareNoCaseCore(needle, start, -1, true) == 0;
}

bool CString::startsWithNoCase(const char* text, int start) const {
    return startsWithNoCase(text, positionOf(start));
}

bool CString::startsWithNoCase(const IString* text, Position start) const {
    CCharCursor needle = cursorOver(text);
    return compareNoCaseCore(needle, start, -1, true) == 0;
}

bool CString::startsWithNoCase(const IString* text, int start) const {
    return startsWithNoCase(text, positionOf(start));
}

// endsWith, endsWithNoCase: the last n characters equal the needle of n characters

bool CString::endsWithCore(CCharCursor& needle, bool caseSensitive) const {
    // The cursor is still at its beginning here, so remaining gives the length of the whole
    // needle.
    int n = needle.remaining();
    // This test also keeps the subtraction below from going negative, where -1 would be taken for
    // npos.
    if (m_charCount < n) return false;
    // With 8 characters and a needle of 3 the comparison starts at index 5. An empty needle starts
    // at the end with a limit of 0 and so always matches.
    Position from = positionOf(m_charCount - n);
    return (caseSensitive ? compareCore(needle, from, n, false) : compareNoCaseCore(needle, from, n, false)) == 0;
}

bool CString::endsWith(const wchar_t* text) const {
    CCharCursor needle = cursorOver(text);
    return endsWithCore(needle, true);
}

bool CString::endsWith(const char* text) const {
    CCharCursor needle = cursorOver(text);
    return endsWithCore(needle, true);
}

bool CString::endsWith(const IString* text) const {
    CCharCursor needle = cursorOver(text);
    return endsWithCore(needle, true);
}

bool CString::endsWithNoCase(const wchar_t* text) const {
    CCharCursor needle = cursorOver(text);
    // The suffix is found by character count before any folding, so both sides must have the same
    // number of characters.
    return endsWithCore(needle, false);
}

bool CString::endsWithNoCase(const char* text) const {
    CCharCursor needle = cursorOver(text);
    return endsWithCore(needle, false);
}

bool CString::endsWithNoCase(const IString* text) const {
    CCharCursor needle = cursorOver(text);
    return endsWithCore(needle, false);
}

} // namespace rilo
