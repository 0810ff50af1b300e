/*
 * Gathers text in one of two buffers: UTF-16 units, or UTF-8 bytes once something arrives that
 * UTF-16 cannot hold by itself. The change goes one way and converts what was gathered so far.
 * Most input passes through appendChar, which picks the buffer, while m_length counts characters
 * rather than units in both modes. toString copies the active buffer into a new string.
 */
#include "rilo/CTextBuilder.h"

#include "rilo/CCharCursor.h"
#include "rilo/CString.h"
#include "rilo/charEncodings.h"
#include "utf8Units.h"

namespace rilo {

namespace {

bool isSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

} // namespace

CTextBuilder::CTextBuilder(Start start) : m_utf8(start == Start::utf8), m_length(0) {}

void CTextBuilder::appendChar(uint32_t c) {
    // As the edits store what no encoding can hold.
    if (c > 0x10FFFF) c = 0xFFFD;
    // A lone surrogate could join a neighbouring unit into a false pair. The switch comes before
    // the test below, so that c itself already goes to the bytes.
    if (!m_utf8 && isSurrogate(c)) switchToUTF8();
    if (m_utf8) {
        unsigned char b[4];
        int n = utf8::encode(c, b);
        m_bytes.append(reinterpret_cast<const char*>(b), static_cast<size_t>(n));
    } else if (c >= 0x10000) {
        // For 0x1F600, v is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
        // give 0xDE00.
        uint32_t v = c - 0x10000;
        m_units.push_back(static_cast<wchar_t>(0xD800 | (v >> 10)));
        m_units.push_back(static_cast<wchar_t>(0xDC00 | (v & 0x3FF)));
    } else {
        m_units.push_back(static_cast<wchar_t>(c));
    }
    ++m_length;
}

void CTextBuilder::append(const IString* text) {
    if (!text) return;
    // Wide text of one unit a character goes over as it is.
    if (!m_utf8 && text->hasEncoding(encodingIdUTF16) && 2 * text->length() == text->getSize()) {
        const wchar_t* units = static_cast<const wchar_t*>(text->getData());
        m_units.append(units, static_cast<size_t>(text->length()));
        m_length += text->length();
        return;
    }
    CCharCursor cursor(text);
    while (cursor.next()) appendChar(cursor.current());
}

void CTextBuilder::append(const wchar_t* text) {
    if (!text) return;
    CCharCursor cursor(text);
    while (cursor.next()) appendChar(cursor.current());
}

void CTextBuilder::appendLatin1(const char* text) {
    if (!text) return;
    // Read as unsigned, the byte 0xE9 becomes U+00E9; a signed char would turn negative.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) appendChar(*p);
}

void CTextBuilder::switchToUTF8() {
    // Everything so far is valid UTF-16: pairs become one character.
    std::string bytes;
    bytes.reserve(m_units.size() + m_units.size() / 2 + 16);
    for (size_t i = 0; i < m_units.size(); ++i) {
        uint32_t c = static_cast<uint16_t>(m_units[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < m_units.size()) {
            // Consumes the second unit as well: 0xD83D and 0xDE00 give 0x1F600 again.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint16_t>(m_units[++i]) - 0xDC00);
        }
        unsigned char b[4];
        int n = utf8::encode(c, b);
        bytes.append(reinterpret_cast<const char*>(b), static_cast<size_t>(n));
    }
    m_bytes.swap(bytes);
    // Swapping with an empty string frees the memory, which clear() need not do.
    std::wstring().swap(m_units);
    m_utf8 = true;
}

String CTextBuilder::toString() const {
    if (m_utf8) {
        return String(P<IString>(new CString(m_bytes.data(), static_cast<int>(m_bytes.size()), m_length, false,
                                             utf8Encoding(), CString::InitMode::copy),
                                 adoptRef));
    }
    return String(P<IString>(new CString(m_units.data(), static_cast<int>(2 * m_units.size()), m_length, false,
                                         utf16Encoding(), CString::InitMode::copy),
                             adoptRef));
}

} // namespace rilo
