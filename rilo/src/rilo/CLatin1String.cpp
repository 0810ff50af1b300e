#include "rilo/CLatin1String.h"

#include "rilo/charEncodings.h"

namespace rilo {

CLatin1String::CLatin1String(const IString* source) : CString(source, latin1Encoding()) {}

// Byte size and character count both equal the length.
CLatin1String::CLatin1String(const char* bytes, int length, InitMode mode)
    : CString(bytes, length, length, false, latin1Encoding(), mode) {}

} // namespace rilo
