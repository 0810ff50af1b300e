/*
 * Holds a text as bytes in a given encoding, together with its size in bytes and its length in
 * characters. The constructors either take a buffer as it is or write a new one that ends with an
 * encoded zero, and the destructor frees only what the object owns. Characters are reached through
 * a Position, which pairs a character index with a byte offset; positionOf and advance produce
 * positions, and the reading methods check the offset before decoding. A byte offset of -1 marks a
 * place that could not be found.
 */
#include "rilo/CString.h"

#include <cstring>
#include <typeinfo>

#include "rilo/CCharCursor.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/String.h"
#include "rilo/interfaceCast.h"

namespace rilo {

CString::CString(const void* data, int size, int charCount, bool terminated, ICharEncoding* encoding,
                 InitMode mode)
    : m_data(nullptr), m_size(0), m_terminated(false), m_ownsBuffer(false), m_encoding(nullptr), m_charCount(0) {
    init(data, size, charCount, terminated, encoding, mode);
}

CString::CString(const IString* other)
    : m_data(nullptr), m_size(0), m_terminated(false), m_ownsBuffer(false), m_encoding(nullptr), m_charCount(0) {
    // The local P keeps the encoding alive until init has added the reference this object holds.
    // The known length is passed on, so the characters are not counted again.
    P<ICharEncoding> encoding = other->getEncoding();
    init(other->getData(), other->getSize(), other->length(), false, encoding.get(), InitMode::copy);
}

CString::CString(const IString* source, ICharEncoding* target)
    : m_data(nullptr), m_size(0), m_terminated(true), m_ownsBuffer(true), m_encoding(nullptr), m_charCount(0) {
    // First pass: measure what the target can store; unencodable code points are left out.
    CCharCursor cursor(source);
    // total counts bytes and kept counts characters. If three code points need 1, 0 and 2 bytes,
    // total is 3 and kept is 2, and the buffer gets 3 bytes plus the terminator.
    int total = 0;
    int kept = 0;
    while (cursor.next()) {
        int n = target->getEncodedSize(cursor.current());
        if (n > 0) {
            total += n;
            ++kept;
        }
    }
    int zero = target->getEncodedSize(0);
    unsigned char* buffer = new unsigned char[static_cast<size_t>(total + zero)];
    // Second pass: encode.
    cursor.seek(IString::start());
    // The limit given here is total without the terminator, so the text cannot use the room
    // reserved for the zero.
    int pos = 0;
    while (cursor.next()) pos = target->encodeChar(cursor.current(), buffer, total, pos);
    target->encodeChar(0, buffer, total + zero, pos);
    m_data = buffer;
    // m_size leaves out the terminator, as it does in init.
    m_size = pos;
    m_charCount = kept;
    m_encoding = target;
    m_encoding->addRef();
}

void CString::init(const void* data, int size, int charCount, bool terminated, ICharEncoding* encoding,
                   InitMode mode) {
    // A negative size means zero-terminated data. It must be measured before the branches below,
    // which copy or store by size.
    if (size < 0) {
        size = encoding->getTerminatedSize(data);
        terminated = true;
    }
    // Adopted and referenced data is not copied. Adopted data is later freed with delete[], so it
    // must come from new unsigned char[]; referenced data must outlive this object.
    if (mode == InitMode::adopt || mode == InitMode::reference) {
        m_data = static_cast<const unsigned char*>(data);
        m_ownsBuffer = mode == InitMode::adopt;
        m_terminated = terminated;
    } else {
        // The terminator has the width the encoding gives it: 10 bytes of UTF-16 need a 12-byte
        // buffer, with the zero written at offset 10.
        int zero = encoding->getEncodedSize(0);
        unsigned char* buffer = new unsigned char[static_cast<size_t>(size + zero)];
        if (size > 0) std::memcpy(buffer, data, static_cast<size_t>(size));
        encoding->encodeChar(0, buffer, size + zero, size);
        m_data = buffer;
        m_ownsBuffer = true;
        m_terminated = true;
    }
    m_size = size;
    m_encoding = encoding;
    m_encoding->addRef();
    // A negative charCount asks for counting, which reads m_data and so has to follow the
    // assignment above. A count passed in is believed as it stands.
    m_charCount = charCount >= 0 ? charCount : encoding->countChars(m_data, size, 0);
}

CString::~CString() {
    if (m_ownsBuffer && m_data) delete[] m_data;
    if (m_encoding) m_encoding->release();
}

int CString::compareTo(const IBase* other) const {
    const IString* text = interfaceCast<IString>(other);
    if (text) return compare(text, 0, -1);
    // Not a string: order by class name, never equal.
    const char* mine = typeid(*this).name();
    // A null other gets an empty name, so this string is ordered after it.
    const char* theirs = other ? typeid(*other).name() : "";
    return std::strcmp(mine, theirs) < 0 ? -1 : 1;
}

// Positions and characters

IString::Position CString::positionOf(int charIndex) const {
    if (charIndex == -1) return npos;
    if (charIndex < -1) return Position{charIndex, -1};
    // UTF-8 and UTF-16 find an offset by decoding from the start (the other encodings
    // compute it). With as many characters as units every unit is one character (a
    // character takes at least one unit, and a unit that does not decode gives none),
    // so character i starts at unit i and nothing needs decoding.
    const int id = m_encoding->getId();
    const int unit = id == encodingIdUTF8 ? 1 : id == encodingIdUTF16 ? 2 : 0;
    if (unit > 0 && m_charCount == m_size / unit) {
        // In a UTF-16 text of 5 characters and 10 bytes, index 3 gives offset 6, index 5 gives the
        // end at 10, and index 6 gives -1.
        return Position{charIndex, charIndex <= m_charCount ? charIndex * unit : -1};
    }
    return Position{charIndex, m_encoding->getOffsetOfChar(m_data, m_size, charIndex)};
}

IString::Position CString::advance(Position position, int n) const {
    int c = position.charIndex + n;
    if (n == 0) return position;
    // Going back is resolved from the start of the text, and moving before the first character
    // ends up at npos.
    if (n < 0) return positionOf(c < -1 ? -1 : c);
    Position result = {c, -1};
    if (position.byteOffset < 0 || position.byteOffset > m_size) return result;
    // Going forward looks only at the bytes after the position, so the offset found is relative
    // and is added to the old one.
    int d = m_encoding->getOffsetOfChar(m_data + position.byteOffset, m_size - position.byteOffset, n);
    if (d >= 0) result.byteOffset = position.byteOffset + d;
    return result;
}

bool CString::canStepBackwards() const { return m_encoding->canStepBackwards(); }

uint32_t CString::nextChar(Position& position) const {
    // A result of 0 can mean the end, a failure or a real zero character. Only in the last case
    // does the position move.
    if (position.charIndex >= m_charCount) return 0;
    if (position.byteOffset < 0 || position.byteOffset >= m_size) return 0;
    uint32_t c = 0;
    int after = m_encoding->decode(c, m_data, m_size, position.byteOffset);
    if (after < 0) return 0;
    position.charIndex += 1;
    position.byteOffset = after;
    return c;
}

uint32_t CString::previousChar(Position& position) const {
    if (position.charIndex == 0) return 0;
    if (!m_encoding->canStepBackwards()) throw CMethodNotImplementedError(String::empty());
    if (position.byteOffset < 0 || position.byteOffset > m_size) return 0;
    uint32_t c = 0;
    int begin = m_encoding->decodePrevious(c, m_data, m_size, position.byteOffset);
    if (begin < 0) {
        // With no character to be found before the offset, the position is reset to the start, so
        // a backward loop ends at index 0.
        position = start();
        return 0;
    }
    position.charIndex -= 1;
    position.byteOffset = begin;
    return c;
}

uint32_t CString::charAt(int charIndex) const { return charAt(positionOf(charIndex)); }

uint32_t CString::charAt(Position position) const {
    // Only the byte offset is checked here; charAtChecked also requires the character index to lie
    // inside the text.
    if (position.byteOffset < 0 || position.byteOffset >= m_size) return 0;
    uint32_t c = 0;
    if (m_encoding->decode(c, m_data, m_size, position.byteOffset) < 0) return 0;
    return c;
}

uint32_t CString::charAtChecked(int charIndex) const { return charAtChecked(positionOf(charIndex)); }

uint32_t CString::charAtChecked(Position position) const {
    if (position.charIndex < 0 || position.charIndex >= m_charCount) return 0;
    return charAt(position);
}

uint32_t CString::hashCode() const {
    // Code points are hashed instead of bytes, so equal texts in UTF-8 and UTF-16 agree. For "ab",
    // h is 97 and then 98 ^ 24 ^ 776, which is 882. The mask keeps the result within 31 bits.
    CCharCursor cursor(m_data, m_size, m_encoding, -1, true);
    uint32_t h = 0;
    while (cursor.next()) h = (cursor.current() ^ (h >> 2) ^ (h << 3)) & 0x7FFFFFFFu;
    return h;
}

// Accessors

bool CString::isNull() const { return false; }
int CString::getEncodingId() const { return m_encoding->getId(); }
bool CString::hasEncoding(int encodingId) const { return m_encoding->getId() == encodingId; }
P<ICharEncoding> CString::getEncoding() const { return P<ICharEncoding>(m_encoding); }
int CString::length() const { return m_charCount; }
bool CString::isEmpty() const { return m_charCount == 0; }
bool CString::isTerminated() const { return m_terminated; }

P<IString> CString::getTerminated() const {
    if (m_terminated) return P<IString>(const_cast<CString*>(this));
    // The copy is built in reference mode, so its destructor does not delete[] text that lives
    // with the block. Passing true for terminated relies on withInlineText having written the zero
    // after the text.
    CString* copy = withInlineText<CString>(m_data, m_size, m_encoding, [this](void* block, const unsigned char* text, int size) {
        return ::new (block) CString(text, size, m_charCount, true, m_encoding, InitMode::reference);
    });
    return P<IString>(copy, adoptRef);
}

const void* CString::getData() const { return m_data; }
int CString::getSize() const { return m_size; }

} // namespace rilo
