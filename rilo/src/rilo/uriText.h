#ifndef RILO_SRC_URITEXT_H
#define RILO_SRC_URITEXT_H

// Private helpers of the URI code: texts as code-point arrays while they are taken
// apart, and back into strings when a component is stored.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "rilo/String.h"

namespace rilo {
namespace uri {

typedef std::u32string Text;
static const size_t none = std::u32string::npos;

/// The code points of a string (empty for the null string).
Text codePoints(const String& str);
/// The code points of NUL-terminated UTF-16 text, read as a wide string reads it,
/// into out (for callers that keep a buffer).
void codePointsInto(const wchar_t* text, Text& out);
/// Whether the string holds the ASCII character c, looked for without decoding
/// where the encoding allows.
bool holdsChar(const String& str, char c);
/// A new string of the code points: wide characters, or UTF-8 when one of them has
/// no UTF-16 form (a surrogate code point), so that nothing is lost.
String makeString(const Text& text);
/// A run of code points, one piece of a text made into a string.
struct Piece {
    const char32_t* text;
    size_t size;
    Piece(const char32_t* t, size_t n) : text(t), size(n) {}
    Piece(const Text& t) : text(t.data()), size(t.size()) {}
};
/// makeString of the pieces one after the other, without joining them first.
String makeString(std::initializer_list<Piece> pieces);

/// One component while it is taken apart: null differs from empty.
struct Part {
    bool null;
    Text text;
    Part() : null(true) {}
    explicit Part(const Text& t) : null(false), text(t) {}
    explicit Part(const String& s) : null(s.isNull()), text(codePoints(s)) {}
    String toString() const;
};

/// First index at or after from of any character of set, or none.
size_t findFirstOf(const Text& text, const char* set, size_t from = 0);
/// Last index of any character of set, or none.
size_t findLastOf(const Text& text, const char* set);
/// Last index of c at or before upTo (none when upTo is none), or none.
size_t findLast(const Text& text, char32_t c, size_t upTo);
Text ascii(const char* text);
bool isHexDigit(char32_t c);
int hexValue(char32_t c);

/// Replaces every code point above 0x7F by its UTF-8 bytes as %XX escapes.
Text escapeNonASCII(const Text& text);

/// The decoding of percentDecode on code points (minimum: the least code point replaced).
Text percentDecodeText(const Text& text, uint32_t minimum);
/// The escaping of percentEncode on code points; allowed may be null.
Text percentEncodeText(const Text& text, const wchar_t* allowed);
/// The same into out, replacing what it held.
void percentEncodeInto(const Text& text, const wchar_t* allowed, Text& out);

/// In place: "." and ".." segments removed as RFC 2396 section 5.2 step 6 does.
void removeDotSegments(Text& path);

} // namespace uri
} // namespace rilo

#endif
