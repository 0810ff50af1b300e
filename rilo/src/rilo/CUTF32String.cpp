#include "rilo/CUTF32String.h"

#include "rilo/charEncodings.h"

namespace rilo {

// The byte size is 4 x units and every unit is one character.
CUTF32String::CUTF32String(const uint32_t* text, int units, InitMode mode)
    : CString(text, units < 0 ? -1 : 4 * units, units, false, utf32Encoding(), mode) {}

} // namespace rilo
