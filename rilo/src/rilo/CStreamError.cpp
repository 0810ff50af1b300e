/*
 * Gives stream failures a type of their own on top of CURIError, so handlers can catch them
 * separately.
 */
#include "rilo/CStreamError.h"

namespace rilo {

CStreamError::CStreamError() : CURIError() {}

CStreamError::CStreamError(const String& message, const PFrail<const IURI>& uri) : CURIError(message, uri) {}

CStreamError::CStreamError(const CStreamError& other) : CURIError(other) {}

CStreamError::~CStreamError() {}

} // namespace rilo
