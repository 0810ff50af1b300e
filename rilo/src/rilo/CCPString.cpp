#include "rilo/CCPString.h"

#include "rilo/charEncodings.h"

namespace rilo {

CCPString::CCPString(const unsigned char* text, int size, int charCount, InitMode mode)
    : CString(text, size, charCount, false, cpEncoding(), mode) {}

CCPString::CCPString(const char* text, int size, int charCount, InitMode mode)
    : CString(text, size, charCount, false, cpEncoding(), mode) {}

CCPString::CCPString(const IString* source) : CString(source, cpEncoding()) {}

} // namespace rilo
