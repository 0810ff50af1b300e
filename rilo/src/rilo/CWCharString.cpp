/*
 * Builds CString objects whose encoding is fixed to UTF-16; the constructor without a terminated
 * parameter passes false for it.
 */
#include "rilo/CWCharString.h"

#include "rilo/charEncodings.h"

namespace rilo {

CWCharString::CWCharString(const wchar_t* text, int size, int charCount, InitMode mode)
    : CString(text, size, charCount, false, utf16Encoding(), mode) {}

CWCharString::CWCharString(const wchar_t* text, int size, int charCount, bool terminated, InitMode mode)
    : CString(text, size, charCount, terminated, utf16Encoding(), mode) {}

CWCharString::CWCharString(const IString* source) : CString(source, utf16Encoding()) {}

} // namespace rilo
