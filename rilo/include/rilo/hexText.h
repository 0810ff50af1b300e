#ifndef RILO_HEXTEXT_H
#define RILO_HEXTEXT_H

#include "rilo/IMemoryBlock.h"
#include "rilo/String.h"

namespace rilo {

/// The value of a hexadecimal digit (either case), or -1.
int hexDigitValue(uint32_t c);

/// Decodes pairs of hexadecimal digits (a last odd character is ignored) into block
/// from offset on; the block's size becomes offset + pairs. A character that is not a
/// digit throws CParseError "Error parsing hex data." (earlier bytes stay written).
void hexToBytes(const String& text, IMemoryBlock* block, int offset);

/// Two lower-case hexadecimal digits per byte.
String bytesToHex(const void* bytes, int count);

} // namespace rilo

#endif
