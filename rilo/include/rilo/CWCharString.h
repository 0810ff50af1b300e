#ifndef RILO_CWCHARSTRING_H
#define RILO_CWCHARSTRING_H

#include "rilo/CString.h"

namespace rilo {

/// A UTF-16 string of wide characters.
class CWCharString : public CString {
public:
    /// Any string transcoded into this kind; code points it cannot store are left out.
    explicit CWCharString(const IString* source);
    /// size is in bytes (2 per unit); -1 measures up to the first zero unit.
    explicit CWCharString(const wchar_t* text, int size = -1, int charCount = -1, InitMode mode = InitMode::copy);
    /// The same for a size known beforehand, telling whether a zero unit follows it
    /// (then the string is terminated without measuring).
    CWCharString(const wchar_t* text, int size, int charCount, bool terminated, InitMode mode);
};

} // namespace rilo

#endif
