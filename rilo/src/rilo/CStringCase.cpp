#include "rilo/CString.h"

#include "rilo/CCharCursor.h"
#include "rilo/CUnicodeTables.h"

namespace rilo {

namespace {

// Whether the encoding stores c as c. A single byte must decode back to c: Latin-1
// writes "?" for what it cannot hold, and a code page may produce a byte that reads
// back as another character.
bool storable(const ICharEncoding* encoding, uint32_t c) {
    int n = encoding->getEncodedSize(c);
    if (n <= 0) return false;
    if (n > 1) return true;
    unsigned char scratch[8];
    if (encoding->encodeChar(c, scratch, static_cast<int>(sizeof scratch), 0) != 1) return false;
    uint32_t back = 0;
    return encoding->decodeStrict(back, scratch, 1, 0) == 1 && back == c;
}

// The bytes of the character that ends at end and whose lenient decoding began at from
// (invalid bytes before it are not part of it).
int ownStart(const ICharEncoding* encoding, const unsigned char* data, int size, int from, int end) {
    uint32_t c;
    for (int s = from; s < end; ++s) {
        if (encoding->decodeStrict(c, data, size, s) == end) return s;
    }
    return from;
}

} // namespace

// toLower and toUpper are twins over one of the two tables. A character whose mapping
// (or, unchanged, itself) the encoding cannot store keeps its original bytes.
template <uint32_t (*map)(uint32_t)>
static P<IString> mapCase(const CString* self, const unsigned char* data, int size, int charCount,
                          ICharEncoding* encoding) {
    if (charCount == 0) return P<IString>(const_cast<CString*>(self));
    CCharCursor cursor(data, size, encoding, charCount, true);
    bool changed = false;
    int total = 0;
    while (cursor.next()) {
        uint32_t c = cursor.current();
        uint32_t m = map(c);
        if (m != c && storable(encoding, m)) {
            changed = true;
            total += encoding->getEncodedSize(m);
        } else if (storable(encoding, c)) {
            total += encoding->getEncodedSize(c);
        } else {
            int end = cursor.endPosition().byteOffset;
            total += end - ownStart(encoding, data, size, cursor.position().byteOffset, end);
        }
    }
    if (!changed) return P<IString>(const_cast<CString*>(self));
    int zero = encoding->getEncodedSize(0);
    unsigned char* buffer = new unsigned char[static_cast<size_t>(total + zero)];
    int pos = 0;
    int stored = 0;
    try {
        cursor.seek(IString::start());
        while (cursor.next()) {
            uint32_t c = cursor.current();
            uint32_t m = map(c);
            if (m != c && storable(encoding, m)) {
                pos = encoding->encodeChar(m, buffer, total, pos);
            } else if (storable(encoding, c)) {
                pos = encoding->encodeChar(c, buffer, total, pos);
            } else {
                int end = cursor.endPosition().byteOffset;
                for (int s = ownStart(encoding, data, size, cursor.position().byteOffset, end); s < end && pos < total;
                     ++s)
                    buffer[pos++] = data[s];
            }
            ++stored;
        }
        encoding->encodeChar(0, buffer, total + zero, pos);
        return P<IString>(new CString(buffer, pos, stored, true, encoding, CString::InitMode::adopt), adoptRef);
    } catch (...) {
        delete[] buffer;
        throw;
    }
}

P<IString> CString::toLower() const {
    return mapCase<&CUnicodeTables::toLower>(this, m_data, m_size, m_charCount, m_encoding);
}

P<IString> CString::toUpper() const {
    return mapCase<&CUnicodeTables::toUpper>(this, m_data, m_size, m_charCount, m_encoding);
}

} // namespace rilo
