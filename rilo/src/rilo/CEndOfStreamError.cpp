#include "rilo/CEndOfStreamError.h"

#include "rilo/IURI.h"

namespace rilo {

CEndOfStreamError::CEndOfStreamError(const PFrail<const IURI>& uri) : CStreamError() {
    describeAround(uri.get(),
                   String::lit("Unexpected end of data stream."),
                   String::lit("Unexpected end of data stream (uri: '"),
                   "').");
    keepURI(uri.get());
}

CEndOfStreamError::CEndOfStreamError(const CEndOfStreamError& other) : CStreamError(other) {}

CEndOfStreamError::~CEndOfStreamError() {}

} // namespace rilo
