#include "uriText.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#include "rilo/CCharCursor.h"
#include "rilo/CWCharString.h"
#include "rilo/charEncodings.h"
#include "rilo/stringConversions.h"

#include "utf8Units.h"

namespace rilo {
namespace uri {

namespace {

/// The lenient UTF-16 reading without a call per character: pairs are one character,
/// lone surrogates are skipped; at most maxChars characters.
size_t readUTF16(const wchar_t* units, size_t count, char32_t* to, size_t maxChars) {
    size_t k = 0;
    for (size_t i = 0; i < count && k < maxChars; ++i) {
        uint32_t u = static_cast<uint16_t>(units[i]);
        if (u < 0xD800 || u > 0xDFFF) {
            to[k++] = static_cast<char32_t>(u);
        } else if (u <= 0xDBFF && i + 1 < count) {
            uint32_t v = static_cast<uint16_t>(units[i + 1]);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                to[k++] = static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
            }
        }
    }
    return k;
}

} // namespace

Text codePoints(const String& str) {
    Text out;
    const IString* s = str.get();
    if (s->isNull()) return out;
    const int n = s->length();
    if (n == 0) return out;
    out.resize(static_cast<size_t>(n));
    char32_t* to = &out[0];
    size_t k = 0;
    if (s->hasEncoding(encodingIdUTF16)) {
        k = readUTF16(static_cast<const wchar_t*>(s->getData()), static_cast<size_t>(s->getSize() / 2), to,
                      static_cast<size_t>(n));
    } else if (s->hasEncoding(encodingIdLatin1)) {
        const unsigned char* bytes = static_cast<const unsigned char*>(s->getData());
        for (; k < static_cast<size_t>(n) && k < static_cast<size_t>(s->getSize()); ++k) to[k] = bytes[k];
    } else {
        CCharCursor cursor(s);
        while (k < static_cast<size_t>(n) && cursor.next()) to[k++] = static_cast<char32_t>(cursor.current());
    }
    out.resize(k);
    return out;
}

void codePointsInto(const wchar_t* text, Text& out) {
    out.clear();
    if (!text) return;
    size_t count = std::wcslen(text);
    out.resize(count);
    if (count) out.resize(readUTF16(text, count, &out[0], count));
}

bool holdsChar(const String& str, char c) {
    const IString* s = str.get();
    if (s->isNull() || s->isEmpty()) return false;
    const unsigned char* bytes = static_cast<const unsigned char*>(s->getData());
    const int size = s->getSize();
    const int id = s->getEncodingId();
    if (id == encodingIdUTF16) {
        // An ASCII unit is that character in every reading.
        for (int i = 0; i + 1 < size; i += 2) {
            if (bytes[i] == static_cast<unsigned char>(c) && bytes[i + 1] == 0) return true;
        }
        return false;
    }
    if (id == encodingIdUTF8 || id == encodingIdLatin1) {
        // An ASCII byte is never part of a longer UTF-8 character.
        return std::memchr(bytes, c, static_cast<size_t>(size)) != nullptr;
    }
    return s->find(static_cast<uint32_t>(static_cast<unsigned char>(c)), IString::start()) != IString::npos;
}

String makeString(std::initializer_list<Piece> pieces) {
    bool wide = true;
    size_t units = 0;
    size_t chars = 0;
    for (const Piece& piece : pieces) {
        chars += piece.size;
        for (size_t i = 0; i < piece.size; ++i) {
            char32_t c = piece.text[i];
            if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) wide = false;
            units += c >= 0x10000 ? 2 : 1;
        }
    }
    if (wide) {
        // Written straight into the string's own block, its character count known.
        CWCharString* made = CString::withInlineRoom<CWCharString>(
            static_cast<int>(2 * units), utf16Encoding(),
            [&pieces](unsigned char* room) {
                wchar_t* to = reinterpret_cast<wchar_t*>(room);
                for (const Piece& piece : pieces) {
                    for (size_t i = 0; i < piece.size; ++i) {
                        char32_t c = piece.text[i];
                        if (c >= 0x10000) {
                            uint32_t v = c - 0x10000;
                            *to++ = static_cast<wchar_t>(0xD800 | (v >> 10));
                            *to++ = static_cast<wchar_t>(0xDC00 | (v & 0x3FF));
                        } else {
                            *to++ = static_cast<wchar_t>(c);
                        }
                    }
                }
            },
            [chars](void* block, const unsigned char* room, int size) {
                return ::new (block) CWCharString(reinterpret_cast<const wchar_t*>(room), size,
                                                  static_cast<int>(chars), CString::InitMode::reference);
            });
        return String(P<IString>(made, adoptRef));
    }
    std::string bytes;
    for (const Piece& piece : pieces) {
        for (size_t i = 0; i < piece.size; ++i) {
            unsigned char b[4];
            int n = utf8::encode(piece.text[i], b);
            bytes.append(reinterpret_cast<const char*>(b), n);
        }
    }
    return makeUTF8String(bytes.c_str(), static_cast<int>(bytes.size()));
}

String makeString(const Text& text) { return makeString({Piece(text)}); }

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
    percentEncodeInto(text, allowed, out);
    return out;
}

void percentEncodeInto(const Text& text, const wchar_t* allowed, Text& out) {
    out.clear();
    out.reserve(text.size() + 8);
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
}

void removeDotSegments(Text& path) {
    // One pass over the segments with the kept ones on a stack. A "." goes; a ".."
    // takes the segment before it along, unless there is none to cancel: at the
    // start, right behind the leading "/", or behind a ".." that stayed. A "." or
    // ".." that goes at the end leaves the "/" before it.
    struct Segment {
        size_t from;
        size_t length;
        bool dotDot;
    };
    std::vector<Segment> kept;
    const size_t n = path.size();
    size_t from = 0;
    for (;;) {
        const size_t slash = path.find(U'/', from);
        const bool last = slash == none;
        const size_t end = last ? n : slash;
        const size_t length = end - from;
        const bool dot = length == 1 && path[from] == '.';
        const bool dotDot = length == 2 && path[from] == '.' && path[from + 1] == '.';
        if (dot) {
            if (last) kept.push_back({end, 0, false});
        } else if (dotDot) {
            bool stays = kept.empty() || (kept.size() == 1 && kept[0].length == 0) || kept.back().dotDot;
            if (stays) {
                kept.push_back({from, length, true});
            } else {
                kept.pop_back();
                if (last) kept.push_back({end, 0, false});
            }
        } else {
            kept.push_back({from, length, false});
        }
        if (last) break;
        from = slash + 1;
    }
    Text out;
    out.reserve(n);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i) out.push_back(U'/');
        out.append(path, kept[i].from, kept[i].length);
    }
    path.swap(out);
}

} // namespace uri
} // namespace rilo
