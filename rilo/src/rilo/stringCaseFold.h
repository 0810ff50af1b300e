#ifndef RILO_SRC_STRINGCASEFOLD_H
#define RILO_SRC_STRINGCASEFOLD_H

// The one case rule of the case-blind string operations: the simple lower-case mapping.

#include <cstdint>

#include "rilo/CUnicodeTables.h"

namespace rilo {

inline uint32_t foldChar(uint32_t c) { return CUnicodeTables::toLower(c); }

} // namespace rilo

#endif
