#include "rilo/IString.h"

namespace rilo {

const IString::Position IString::npos = {-1, -1};

} // namespace rilo
