// CString: slicing, concatenation and insertion, and the helpers every edit shares
// (measuring and encoding a text in the receiver's encoding, the promotion to UTF-8).

#include <cstring>

#include "CStringCores.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CStringSlice.h"
#include "rilo/String.h"
#include "rilo/charEncodings.h"

namespace rilo {

using stringCores::cursorOver;

namespace {

const uint32_t replacementCharacter = 0xFFFD;
const uint32_t lastCodePoint = 0x10FFFF;

} // namespace

// ---- Shared by the edits -----------------------------------------------------------------

uint32_t CString::storableChar(uint32_t c) const {
    // Beyond U+10FFFF not even UTF-8 helps: such a value is stored as U+FFFD instead
    // (UTF-32 and Latin-1 store it their own way).
    if (c > lastCodePoint && m_encoding->getEncodedSize(c) == 0) return replacementCharacter;
    return c;
}

bool CString::measureText(CCharCursor& text, int& bytes, int& chars) const {
    stringCores::rewind(text);
    bytes = 0;
    chars = 0;
    while (text.next()) {
        int n = m_encoding->getEncodedSize(storableChar(text.current()));
        if (n == 0) return false;
        bytes += n;
        ++chars;
    }
    return true;
}

int CString::encodeText(CCharCursor& text, unsigned char* buffer, int roomEnd, int offset) const {
    stringCores::rewind(text);
    while (text.next()) {
        int after = m_encoding->encodeChar(storableChar(text.current()), buffer, roomEnd, offset);
        if (after == offset) return -1;
        offset = after;
    }
    return offset;
}

P<IString> CString::adoptBuffer(unsigned char* buffer, int size, int charCount) const {
    CString* result;
    try {
        result = new CString(buffer, size, charCount, true, m_encoding, InitMode::adopt);
    } catch (...) {
        delete[] buffer;
        throw;
    }
    return P<IString>(result, adoptRef);
}

const CString* CString::utf8Copy(P<IString>& holder) const {
    CString* copy = new CString(this, getUTF8Encoding().get());
    holder = P<IString>(copy, adoptRef);
    return copy;
}

// ---- slice --------------------------------------------------------------------------------

P<IString> CString::slice(Position start, Position end) const {
    if (end.charIndex == -1) {
        end.charIndex = m_charCount;
        end.byteOffset = m_size;
    }
    if (end.charIndex < 0 || end.charIndex > m_charCount || end.byteOffset < 0 || end.byteOffset > m_size)
        throw CInvalidArgError(String::lit("end"), String::lit("slice"), this);
    if (start.charIndex < 0 || start.charIndex > end.charIndex || start.byteOffset < 0 ||
        start.byteOffset > end.byteOffset)
        throw CInvalidArgError(String::lit("start"), String::lit("slice"), this);
    return P<IString>(new CStringSlice(this, start, end), adoptRef);
}

P<IString> CString::slice(int start, int end) const { return slice(positionOf(start), positionOf(end)); }

// ---- insert, append, prepend ------------------------------------------------------------

P<IString> CString::insertCore(Position where, int count, CCharCursor& text) const {
    if (where.charIndex < 0 || where.charIndex > m_charCount || where.byteOffset < 0 || where.byteOffset > m_size)
        throw CInvalidArgError(String::lit("where"), String::lit("insert"), this);
    const int rest = m_charCount - where.charIndex;
    if (count == -1) count = rest;
    if (count < 0 || count > rest) throw CInvalidArgError(String::lit("count"), String::lit("insert"), this);

    int insertedBytes = 0;
    int insertedChars = 0;
    if (!measureText(text, insertedBytes, insertedChars)) {
        // The receiver's encoding cannot hold the text: the whole edit happens on a UTF-8
        // copy, at the same character positions.
        P<IString> holder;
        const CString* copy = utf8Copy(holder);
        return copy->insertCore(copy->positionOf(where.charIndex), count, text);
    }
    const Position tail = advance(where, count);
    if (tail.byteOffset < 0) throw CInvalidArgError(String::lit("where"), String::lit("insert"), this);

    const int zero = m_encoding->getEncodedSize(0);
    const int newSize = where.byteOffset + insertedBytes + (m_size - tail.byteOffset);
    const int newLength = where.charIndex + insertedChars + (m_charCount - tail.charIndex);
    unsigned char* buffer = new unsigned char[static_cast<size_t>(newSize + zero)];
    if (where.byteOffset > 0) std::memcpy(buffer, m_data, static_cast<size_t>(where.byteOffset));
    int out = encodeText(text, buffer, where.byteOffset + insertedBytes, where.byteOffset);
    if (m_size > tail.byteOffset)
        std::memcpy(buffer + out, m_data + tail.byteOffset, static_cast<size_t>(m_size - tail.byteOffset));
    m_encoding->encodeChar(0, buffer, newSize + zero, newSize);
    return adoptBuffer(buffer, newSize, newLength);
}

P<IString> CString::append(const wchar_t* text) const {
    CCharCursor cursor = cursorOver(text);
    Position end = {m_charCount, m_size};
    return insertCore(end, 0, cursor);
}

P<IString> CString::append(const char* text) const {
    CCharCursor cursor = cursorOver(text);
    Position end = {m_charCount, m_size};
    return insertCore(end, 0, cursor);
}

P<IString> CString::append(const IString* text) const {
    CCharCursor cursor = cursorOver(text);
    Position end = {m_charCount, m_size};
    return insertCore(end, 0, cursor);
}

P<IString> CString::prepend(const wchar_t* text) const {
    CCharCursor cursor = cursorOver(text);
    return insertCore(start(), 0, cursor);
}

P<IString> CString::prepend(const char* text) const {
    CCharCursor cursor = cursorOver(text);
    return insertCore(start(), 0, cursor);
}

P<IString> CString::prepend(const IString* text) const {
    CCharCursor cursor = cursorOver(text);
    return insertCore(start(), 0, cursor);
}

P<IString> CString::insert(Position where, int count, const wchar_t* text) const {
    CCharCursor cursor = cursorOver(text);
    return insertCore(where, count, cursor);
}

P<IString> CString::insert(int where, int count, const wchar_t* text) const {
    return insert(positionOf(where), count, text);
}

P<IString> CString::insert(Position where, int count, const char* text) const {
    CCharCursor cursor = cursorOver(text);
    return insertCore(where, count, cursor);
}

P<IString> CString::insert(int where, int count, const char* text) const {
    return insert(positionOf(where), count, text);
}

P<IString> CString::insert(Position where, int count, const IString* text) const {
    CCharCursor cursor = cursorOver(text);
    return insertCore(where, count, cursor);
}

P<IString> CString::insert(int where, int count, const IString* text) const {
    return insert(positionOf(where), count, text);
}

} // namespace rilo
