#include "uriText.h"

#include <vector>

#include "rilo/stringConversions.h"

#include "utf8Units.h"

namespace rilo {
namespace uri {

Text codePoints(const String& str) {
    Text out;
    const IString* s = str.get();
    if (s->isNull()) return out;
    int n = s->length();
    out.reserve(n);
    IString::Position p = IString::start();
    while (p.charIndex < n) {
        int before = p.charIndex;
        uint32_t c = s->nextChar(p);
        if (p.charIndex == before) break;
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

String makeString(const Text& text) {
    bool wide = true;
    for (char32_t c : text) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            wide = false;
            break;
        }
    }
    if (wide) {
        std::wstring units;
        units.reserve(text.size());
        for (char32_t c : text) {
            if (c >= 0x10000) {
                uint32_t v = c - 0x10000;
                units.push_back(static_cast<wchar_t>(0xD800 | (v >> 10)));
                units.push_back(static_cast<wchar_t>(0xDC00 | (v & 0x3FF)));
            } else {
                units.push_back(static_cast<wchar_t>(c));
            }
        }
        return makeWCharString(units.c_str(), static_cast<int>(units.size()));
    }
    std::string bytes;
    for (char32_t c : text) {
        unsigned char b[4];
        int n = utf8::encode(c, b);
        bytes.append(reinterpret_cast<const char*>(b), n);
    }
    return makeUTF8String(bytes.c_str(), static_cast<int>(bytes.size()));
}

String Part::toString() const { return null ? String() : makeString(text); }

size_t findFirstOf(const Text& text, const char* set, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        for (const char* s = set; *s; ++s) {
            if (text[i] == static_cast<char32_t>(*s)) return i;
        }
    }
    return none;
}

size_t findLastOf(const Text& text, const char* set) {
    for (size_t i = text.size(); i-- > 0;) {
        for (const char* s = set; *s; ++s) {
            if (text[i] == static_cast<char32_t>(*s)) return i;
        }
    }
    return none;
}

size_t findLast(const Text& text, char32_t c, size_t upTo) {
    if (upTo == none || text.empty()) return none;
    if (upTo >= text.size()) upTo = text.size() - 1;
    for (size_t i = upTo + 1; i-- > 0;) {
        if (text[i] == c) return i;
    }
    return none;
}

Text ascii(const char* text) {
    Text out;
    for (; *text; ++text) out.push_back(static_cast<char32_t>(static_cast<unsigned char>(*text)));
    return out;
}

bool isHexDigit(char32_t c) { return hexValue(c) >= 0; }

int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

static const char hexDigits[] = "0123456789ABCDEF";

static void appendEscape(Text& out, unsigned value) {
    out.push_back('%');
    out.push_back(static_cast<char32_t>(hexDigits[(value >> 4) & 0xF]));
    out.push_back(static_cast<char32_t>(hexDigits[value & 0xF]));
}

Text escapeNonASCII(const Text& text) {
    Text out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c <= 0x7F) {
            out.push_back(c);
            continue;
        }
        unsigned char b[4];
        int n = utf8::encode(c, b);
        for (int i = 0; i < n; ++i) appendEscape(out, b[i]);
    }
    return out;
}

/// The byte of the escape at i, or -1 when there is none.
static int escapeAt(const Text& text, size_t i) {
    if (i + 2 >= text.size() || text[i] != '%') return -1;
    int hi = hexValue(text[i + 1]);
    int lo = hexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return -1;
    return hi * 16 + lo;
}

Text percentDecodeText(const Text& text, uint32_t minimum) {
    Text out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        int b = escapeAt(text, i);
        if (b < 0) {
            out.push_back(text[i++]);
            continue;
        }
        uint32_t c = static_cast<uint32_t>(b);
        size_t run = 3;
        if (b >= 0x80) {
            int n = utf8::leadByteLength(static_cast<unsigned char>(b));
            if (n >= 2 && n <= 4) {
                unsigned char bytes[4];
                bytes[0] = static_cast<unsigned char>(b);
                bool all = true;
                for (int k = 1; k < n && all; ++k) {
                    int next = escapeAt(text, i + 3 * k);
                    if (next < 0) all = false;
                    else bytes[k] = static_cast<unsigned char>(next);
                }
                uint32_t decoded;
                if (all && utf8::decodeAt(decoded, bytes, n, 0) == n) {
                    c = decoded;
                    run = 3 * n;
                }
            }
        }
        if (c >= minimum) {
            // The replacement is never looked at again: %2541 gives %41.
            out.push_back(static_cast<char32_t>(c));
            i += run;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

static bool isUnreserved(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    for (const char* s = "-_.!~*'()"; *s; ++s) {
        if (c == static_cast<char32_t>(*s)) return true;
    }
    return false;
}

Text percentEncodeText(const Text& text, const wchar_t* allowed) {
    Text out;
    out.reserve(text.size());
    for (char32_t c : text) {
        bool keep = c >= 0x80 || isUnreserved(c);
        if (!keep && allowed && c != 0) {
            // A NUL is never "in" the set: the set's terminator is not a member.
            for (const wchar_t* a = allowed; *a; ++a) {
                if (static_cast<char32_t>(*a) == c) {
                    keep = true;
                    break;
                }
            }
        }
        if (keep) out.push_back(c);
        else appendEscape(out, static_cast<unsigned>(c));
    }
    return out;
}

/// The first segment match of t at or after start: an occurrence that is a whole
/// segment (begins at 0 or behind "/", ends at the end or before "/").
static size_t findPathSegment(const Text& path, size_t start, const Text& t) {
    size_t i = start;
    while (i <= path.size()) {
        size_t at = path.find(t, i);
        if (at == none) return none;
        bool begins = at == 0 || path[at - 1] == '/';
        size_t end = at + t.size();
        bool ends = end == path.size() || path[end] == '/';
        if (begins && ends) return at;
        i = at + 1;
    }
    return none;
}

void removeDotSegments(Text& path) {
    const Text dot = ascii(".");
    const Text dotDot = ascii("..");
    for (;;) {
        size_t at = findPathSegment(path, 0, dot);
        if (at == none) break;
        if (at == path.size() - 1) path.erase(at, 1);
        else path.erase(at, 2);
    }
    size_t keep = 0;
    for (;;) {
        size_t at = findPathSegment(path, keep, dotDot);
        if (at == none) break;
        if (at == keep || (at == keep + 1 && path[keep] == '/')) {
            keep = at + 2;  // nothing before it to cancel
            continue;
        }
        size_t begin = keep;
        if (at >= 2) {
            size_t slash = findLast(path, '/', at - 2);
            if (slash != none && slash >= keep) begin = slash + 1;
        }
        size_t end = at + 2;
        if (end < path.size() && path[end] == '/') ++end;
        path.erase(begin, end - begin);
    }
}

} // namespace uri
} // namespace rilo
