#include "rilo/CCharCursor.h"

#include <cwchar>

#include "rilo/charEncodings.h"

namespace rilo {

namespace {

IString::Position defaultStart(bool forward) { return forward ? IString::start() : IString::npos; }

} // namespace

CCharCursor::CCharCursor(const void* data, int size, ICharEncoding* encoding, int total, bool forward) {
    init(data, size, encoding, defaultStart(forward), total, forward);
}

CCharCursor::CCharCursor(const void* data, int size, ICharEncoding* encoding, IString::Position start, int total,
                         bool forward) {
    init(data, size, encoding, start, total, forward);
}

CCharCursor::CCharCursor(const IString* str, bool forward) {
    init(str->getData(), str->getSize(), str->getEncoding().get(), defaultStart(forward), str->length(), forward);
}

CCharCursor::CCharCursor(const IString* str, IString::Position start, bool forward) {
    init(str->getData(), str->getSize(), str->getEncoding().get(), start, str->length(), forward);
}

CCharCursor::CCharCursor(const wchar_t* text, int units, bool forward) {
    if (!text) units = 0;
    if (units < 0) units = static_cast<int>(std::wcslen(text));
    init(text, 2 * units, utf16Encoding(), defaultStart(forward), -1, forward);
}

CCharCursor::CCharCursor(const TArrayRef<char>& set, bool forward) {
    int n = set.resolveCount();
    init(set.items, n, latin1Encoding(), defaultStart(forward), n, forward);
}

CCharCursor::CCharCursor(const TArrayRef<uint32_t>& set, bool forward) {
    int n = set.resolveCount();
    init(set.items, 4 * n, utf32Encoding(), defaultStart(forward), n, forward);
}

CCharCursor::CCharCursor(const TArrayRef<wchar_t>& set, bool forward) {
    int n = set.resolveCount();
    init(set.items, 2 * n, utf16Encoding(), defaultStart(forward), -1, forward);
}

CCharCursor CCharCursor::latin1(const char* text, bool forward) {
    TArrayRef<char> set(const_cast<char*>(text), text ? -1 : 0);
    return CCharCursor(set, forward);
}

void CCharCursor::init(const void* data, int size, ICharEncoding* encoding, IString::Position start, int total,
                       bool forward) {
    m_data = static_cast<const unsigned char*>(data);
    m_size = size < 0 ? 0 : size;
    m_encoding = encoding;
    m_total = total;
    m_forward = forward;
    m_start = start;
    m_dead = false;
    if (start.charIndex == -1) {
        // npos: the end of the text.
        makeTotalKnown();
        IString::Position end = {m_total, m_size};
        m_start = end;
    }
    resetAt(m_start);
}

bool CCharCursor::inside(IString::Position p) const {
    return p.charIndex >= 0 && p.byteOffset >= 0 && p.byteOffset <= m_size;
}

void CCharCursor::makeTotalKnown() {
    if (m_total >= 0) return;
    if (m_start.charIndex >= 0 && inside(m_start))
        m_total = m_start.charIndex + m_encoding->countChars(m_data, m_size, m_start.byteOffset);
    else
        m_total = m_encoding->countChars(m_data, m_size, 0);
}

void CCharCursor::resetAt(IString::Position p) {
    m_count = 0;
    m_index = -1;
    m_blockCharIndex = p.charIndex;
    m_nextOffset = p.byteOffset;
    m_blockStartOffset = p.byteOffset;
    m_offsets[0] = p.byteOffset;
    m_dead = !inside(p);
    if (m_dead) {
        m_toDecode = 0;
    } else if (m_forward) {
        m_toDecode = m_total < 0 ? -1 : (m_total > p.charIndex ? m_total - p.charIndex : 0);
    } else {
        m_toDecode = p.charIndex;
    }
}

bool CCharCursor::next() {
    if (m_dead) return false;
    if (m_index + 1 < m_count) {
        ++m_index;
        return true;
    }
    if (m_index < m_count) m_index = m_count;  // stays at the block's end once the walk is over
    int n = (m_toDecode == -1 || m_toDecode > blockSize - 1) ? static_cast<int>(blockSize) : m_toDecode;
    if (n < 1) return false;
    int decoded = 0;
    int stop;
    if (m_forward)
        stop = m_encoding->decodeForward(m_codePoints, n, decoded, m_data, m_size, m_nextOffset, m_offsets);
    else
        stop = m_encoding->decodeBackward(m_codePoints, n, decoded, m_data, m_size, m_nextOffset, m_offsets);
    if (decoded == 0) {
        m_count = 0;
        m_index = 0;
        m_toDecode = 0;
        if (m_total < 0 && m_forward) m_total = m_blockCharIndex;
        return false;
    }
    m_blockStartOffset = m_nextOffset;
    m_blockCharIndex += m_forward ? decoded : -decoded;
    if (m_toDecode != -1) m_toDecode -= decoded;
    m_nextOffset = stop;
    m_offsets[decoded] = stop;
    m_count = decoded;
    m_index = 0;
    return true;
}

IString::Position CCharCursor::position() const {
    IString::Position p;
    p.charIndex = m_forward ? m_blockCharIndex - m_count + m_index : m_blockCharIndex + m_count - 1 - m_index;
    p.byteOffset = m_offsets[m_index];
    return p;
}

IString::Position CCharCursor::endPosition() const {
    IString::Position p = position();
    p.charIndex += 1;
    if (m_forward)
        p.byteOffset = m_offsets[m_index + 1];
    else
        p.byteOffset = m_index == 0 ? m_blockStartOffset : m_offsets[m_index - 1];
    return p;
}

void CCharCursor::seek(IString::Position p) {
    if (p.charIndex == -1) {
        makeTotalKnown();
        p.charIndex = m_total;
        p.byteOffset = m_size;
    }
    if (!m_dead && m_count > 0 && inside(p)) {
        // Inside the current block (or at its far edge): only the index moves.
        int i = m_forward ? p.charIndex - (m_blockCharIndex - m_count) : m_blockCharIndex + m_count - p.charIndex;
        if (i >= 0 && i <= m_count) {
            m_index = i - 1;
            return;
        }
    }
    resetAt(p);
}

int CCharCursor::remaining() {
    if (!inside(m_start)) return 0;
    if (m_forward) {
        makeTotalKnown();
        return m_total > m_start.charIndex ? m_total - m_start.charIndex : 0;
    }
    return m_start.charIndex;
}

int CCharCursor::total() {
    makeTotalKnown();
    return m_total;
}

} // namespace rilo
