#include "rilo/CUTF8String.h"

#include "rilo/charEncodings.h"

namespace rilo {

CUTF8String::CUTF8String(const unsigned char* text, int size, int charCount, InitMode mode)
    : CString(text, size, charCount, false, utf8Encoding(), mode) {}

CUTF8String::CUTF8String(const char* text, int size, int charCount, InitMode mode)
    : CString(text, size, charCount, false, utf8Encoding(), mode) {}

CUTF8String::CUTF8String(const IString* source) : CString(source, utf8Encoding()) {}

} // namespace rilo
