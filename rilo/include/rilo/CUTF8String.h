#ifndef RILO_CUTF8STRING_H
#define RILO_CUTF8STRING_H

#include "rilo/CString.h"

namespace rilo {

/// A UTF-8 string.
class CUTF8String : public CString {
public:
    /// Any string transcoded into this kind; code points it cannot store are left out.
    explicit CUTF8String(const IString* source);
    explicit CUTF8String(const unsigned char* text, int size = -1, int charCount = -1, InitMode mode = InitMode::copy);
    explicit CUTF8String(const char* text, int size = -1, int charCount = -1, InitMode mode = InitMode::copy);
};

} // namespace rilo

#endif
