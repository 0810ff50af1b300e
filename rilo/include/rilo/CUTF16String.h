#ifndef RILO_CUTF16STRING_H
#define RILO_CUTF16STRING_H

#include "rilo/CString.h"

namespace rilo {

/// A UTF-16 string given as bytes (16-bit units in memory order).
class CUTF16String : public CString {
public:
    /// A byte size of -1 measures up to the first zero unit.
    explicit CUTF16String(const void* bytes, int size = -1, int charCount = -1, InitMode mode = InitMode::copy);
};

} // namespace rilo

#endif
