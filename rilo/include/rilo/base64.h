#ifndef RILO_BASE64_H
#define RILO_BASE64_H

#include "rilo/IMemoryBlock.h"
#include "rilo/IMemoryManager.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// The standard alphabet with "=" padding and no line breaks, as a code-page String.
String base64Encode(const void* data, int length);

/// The bytes of the whole groups of four characters in text (a trailing partial group
/// is ignored; a negative length counts as 0). The block comes from manager when one
/// is given. A character outside the alphabet, or "=" in the first or second place
/// of a group, throws CParseError "Error parsing Base64 data.".
P<IMemoryBlock> base64Decode(const char* text, int length, IMemoryManager* manager = nullptr);

} // namespace rilo

#endif
