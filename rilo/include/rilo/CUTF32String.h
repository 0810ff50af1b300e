#ifndef RILO_CUTF32STRING_H
#define RILO_CUTF32STRING_H

#include "rilo/CString.h"

namespace rilo {

/// A UTF-32 string: one 32-bit unit per code point.
class CUTF32String : public CString {
public:
    /// units of -1 measures up to the first zero unit; the byte size is 4 x units.
    explicit CUTF32String(const uint32_t* text, int units = -1, InitMode mode = InitMode::copy);
};

} // namespace rilo

#endif
