#ifndef RILO_CLATIN1STRING_H
#define RILO_CLATIN1STRING_H

#include "rilo/CString.h"

namespace rilo {

/// A Latin-1 string: one byte per code point 0-255.
class CLatin1String : public CString {
public:
    /// Any string transcoded to Latin-1 ("?" for code points above 255).
    explicit CLatin1String(const IString* source);
    /// length of -1 measures up to the first 0 byte (the string is then terminated).
    CLatin1String(const char* bytes, int length, InitMode mode = InitMode::copy);
};

} // namespace rilo

#endif
