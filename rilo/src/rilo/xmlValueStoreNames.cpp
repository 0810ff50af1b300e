/*
 * Rewrites value names that begin with a digit or "-" or contain blanks, and reverses the
 * rewriting; a separate test checks raw bytes against a simple name pattern.
 */
#include "rilo/xmlValueStoreNames.h"

namespace rilo {

namespace {

const char* const leadPrefix = "__L__";
const char* const spaceCode = "__32__";

bool isDigit(uint32_t c) { return c >= '0' && c <= '9'; }

bool isNameStart(unsigned char c) {
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass undecoded.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80 || c == '_';
}

} // namespace

String escapeXmlValueStoreName(const String& name) {
    if (name.isEmpty()) return name;
    String result = name;
    uint32_t first = name->charAt(0);
    // "4 GB" becomes "__L__4 GB" here and "__L__4__32__GB" after the replacement.
    if (first == '-' || isDigit(first)) result = String::lit(leadPrefix) + result;
    return result.replace(" ", spaceCode);
}

String unescapeXmlValueStoreName(const String& name) {
    String result = name;
    if (name.length() > 5 && name->startsWith(leadPrefix, 0)) {
        uint32_t next = name->charAt(5);
        // The prefix goes only where escaping would have put it, so "__L__abc" stays whole.
        if (next == '-' || isDigit(next)) result = name.substring(5);
    }
    return result.replace(spaceCode, " ");
}

bool isReadableXmlName(const char* bytes, int size) {
    if (!bytes || size <= 0) return false;
    if (!isNameStart(static_cast<unsigned char>(bytes[0]))) return false;
    for (int i = 1; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (!isNameStart(c) && !isDigit(c) && c != '-' && c != '.' && c != ':') return false;
    }
    return true;
}

} // namespace rilo
