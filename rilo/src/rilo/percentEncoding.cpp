/*
 * Escapes and unescapes percent sequences: whole strings are unpacked into code points, worked on
 * by the uri helpers and packed again, while a single code point is escaped straight from its
 * UTF-8 bytes.
 */
#include "rilo/percentEncoding.h"

#include <string>

#include "rilo/stringConversions.h"
#include "uriText.h"
#include "utf8Units.h"

namespace rilo {

String percentEncode(const String& text, const wchar_t* allowed) {
    if (text.isNull()) return text;
    return uri::makeString(uri::percentEncodeText(uri::codePoints(text), allowed));
}

String percentDecode(const String& text, int minimum) {
    if (text.isNull() || !uri::holdsChar(text, '%')) return text;
    uri::Text t = uri::codePoints(text);
    uint32_t least = minimum < 0 ? 0 : static_cast<uint32_t>(minimum);
    return uri::makeString(uri::percentDecodeText(t, least));
}

String percentEncodeCodePoint(int codePoint) {
    static const char hex[] = "0123456789ABCDEF";
    unsigned char bytes[4];
    // A negative code point yields no bytes and so empty text; 0xE9 has the bytes C3 A9 and gives
    // "%C3%A9".
    int n = codePoint < 0 ? 0 : utf8::encode(static_cast<uint32_t>(codePoint), bytes);
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += '%';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 0xF];
    }
    return makeLatin1String(out.c_str(), static_cast<int>(out.size()));
}

} // namespace rilo
