#ifndef RILO_SRC_BASE64UNPADDED_H
#define RILO_SRC_BASE64UNPADDED_H

#include <cstdint>

namespace rilo {

// The Base64 text form of the Base64 streams: the standard alphabet, never an "=",
// never a line break. A final single byte gives 2 characters, a final pair 3.

/// Characters that n bytes encode to: 4n/3 rounded up.
int base64UnpaddedTextLength(int byteCount);
/// Writes base64UnpaddedTextLength(byteCount) characters to text (no terminator).
void base64UnpaddedEncode(const uint8_t* bytes, int byteCount, char* text);
/// Bytes that n characters decode to: n * 6 / 8 rounded down.
int base64UnpaddedByteLength(int charCount);
/// Decodes charCount characters into base64UnpaddedByteLength(charCount) bytes. A
/// trailing single character adds nothing. A character outside the alphabet (bytes
/// of 128 and above included) throws CParseError "Error parsing Base64 data.".
void base64UnpaddedDecode(const char* text, int charCount, uint8_t* bytes);

} // namespace rilo

#endif
