#include "rilo/CUTF16String.h"

#include "rilo/charEncodings.h"

namespace rilo {

CUTF16String::CUTF16String(const void* bytes, int size, int charCount, InitMode mode)
    : CString(bytes, size, charCount, false, utf16Encoding(), mode) {}

} // namespace rilo
