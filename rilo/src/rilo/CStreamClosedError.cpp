/*
 * Reports use of a closed stream; the fixed description is assigned once the default base
 * constructor has run.
 */
#include "rilo/CStreamClosedError.h"

namespace rilo {

CStreamClosedError::CStreamClosedError() : CStreamError() {
    m_description = String::lit("The stream has been closed.");
}

CStreamClosedError::CStreamClosedError(const CStreamClosedError& other) : CStreamError(other) {}

CStreamClosedError::~CStreamClosedError() {}

} // namespace rilo
