#include "rilo/CURITypeNotSupportedError.h"

#include "rilo/IURI.h"

namespace rilo {

CURITypeNotSupportedError::CURITypeNotSupportedError(const PFrail<const IURI>& uri) : CURIError() {
    describeAround(uri.get(),
                   String::lit("This type URI is not supported."),
                   String::lit("This type of URI ('"),
                   "') is not supported.");
}

CURITypeNotSupportedError::CURITypeNotSupportedError(const CURITypeNotSupportedError& other) : CURIError(other) {}

CURITypeNotSupportedError::~CURITypeNotSupportedError() {}

} // namespace rilo
