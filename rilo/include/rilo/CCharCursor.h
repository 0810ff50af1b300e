#ifndef RILO_CCHARCURSOR_H
#define RILO_CCHARCURSOR_H

#include <cstdint>

#include "rilo/ICharEncoding.h"
#include "rilo/IString.h"
#include "rilo/TArrayRef.h"

namespace rilo {

/// The decoding cursor under the string operations. It decodes up to 16 code points
/// per call on the encoding, forwards or backwards, and keeps each one's position, so a
/// search can step back within the block (seek) without decoding again.
///
/// Usage: while (cursor.next()) { use cursor.current(), cursor.position() }.
/// A start whose byte offset lies outside [0, size] sees nothing; npos as a start
/// means the end of the text.
class CCharCursor {
public:
    enum { blockSize = 16 };

    /// Over raw bytes from the start (forward) or from the end (backward).
    CCharCursor(const void* data, int size, ICharEncoding* encoding, int total = -1, bool forward = true);
    /// Over raw bytes from a start position (npos: the end).
    CCharCursor(const void* data, int size, ICharEncoding* encoding, IString::Position start, int total,
                bool forward);
    /// Over a string; total is the string's length.
    explicit CCharCursor(const IString* str, bool forward = true);
    CCharCursor(const IString* str, IString::Position start, bool forward = true);
    /// Over a 0-terminated UTF-16 text, or the given number of 16-bit units.
    explicit CCharCursor(const wchar_t* text, int units = -1, bool forward = true);
    /// Over a character set: bytes (Latin-1), code points (UTF-32) or UTF-16 units. A count
    /// of -1 is measured up to the first zero element and written back.
    explicit CCharCursor(const TArrayRef<char>& set, bool forward = true);
    explicit CCharCursor(const TArrayRef<uint32_t>& set, bool forward = true);
    explicit CCharCursor(const TArrayRef<wchar_t>& set, bool forward = true);
    /// Over a 0-terminated Latin-1 text (the reading of const char* arguments).
    static CCharCursor latin1(const char* text, bool forward = true);

    /// Moves to the next code point in the cursor's direction; false when the walk is over.
    bool next();
    /// The current code point (valid after next() returned true).
    uint32_t current() const { return m_codePoints[m_index]; }
    /// The position of the current code point.
    IString::Position position() const;
    /// The position just after the current code point, in text order.
    IString::Position endPosition() const;
    /// Places the cursor so that the next next() delivers p's character (npos: the end).
    void seek(IString::Position p);
    /// Characters the cursor delivers from its start position in its direction.
    int remaining();
    /// Characters of the whole text (counted when not yet known).
    int total();
    /// The length of the whole text when it is already known, else -1 (never counts).
    int knownTotal() const { return m_total; }
    IString::Position startPosition() const { return m_start; }
    bool isForward() const { return m_forward; }
    const void* data() const { return m_data; }
    int size() const { return m_size; }
    ICharEncoding* encoding() const { return m_encoding; }

private:
    void init(const void* data, int size, ICharEncoding* encoding, IString::Position start, int total,
              bool forward);
    void resetAt(IString::Position p);
    bool inside(IString::Position p) const;
    void makeTotalKnown();

    const unsigned char* m_data;
    int m_size;
    ICharEncoding* m_encoding;  // borrowed: the text's owner (or a shared singleton) holds it
    IString::Position m_start;
    int m_total;
    int m_toDecode;
    bool m_forward;
    int m_index;
    int m_count;
    uint32_t m_codePoints[blockSize];
    int m_offsets[blockSize + 1];
    int m_blockCharIndex;
    int m_nextOffset;
    int m_blockStartOffset;  // where the block's decoding began (end of its first char going backward)
    bool m_dead;             // the start lay outside the text: nothing is delivered
};

} // namespace rilo

#endif
