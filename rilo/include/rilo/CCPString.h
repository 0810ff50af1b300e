#ifndef RILO_CCPSTRING_H
#define RILO_CCPSTRING_H

#include "rilo/CString.h"

namespace rilo {

/// A string in the process code page (one byte per decoded character).
class CCPString : public CString {
public:
    /// Any string transcoded into this kind; code points it cannot store are left out.
    explicit CCPString(const IString* source);
    /// A size of -1 measures up to the first 0 byte; a given size is not terminated
    /// unless the mode copies.
    explicit CCPString(const unsigned char* text, int size = -1, int charCount = -1, InitMode mode = InitMode::copy);
    explicit CCPString(const char* text, int size = -1, int charCount = -1, InitMode mode = InitMode::copy);
};

} // namespace rilo

#endif
