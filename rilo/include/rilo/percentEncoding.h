#ifndef RILO_PERCENTENCODING_H
#define RILO_PERCENTENCODING_H

#include <cstdint>

#include "rilo/String.h"

namespace rilo {

/// Escapes every ASCII character that is not a letter, a digit, one of -_.!~*'() or
/// in allowed (which may be null) as %XX; non-ASCII characters are kept.
String percentEncode(const String& text, const wchar_t* allowed);
/// Replaces escapes (UTF-8 runs read as one character) whose code point is at least
/// minimum; a replacement is never decoded again. Null stays null.
String percentDecode(const String& text, int minimum);
/// The code point's UTF-8 bytes as %XX escapes (Latin-1); empty when it has none.
String percentEncodeCodePoint(int codePoint);

} // namespace rilo

#endif
