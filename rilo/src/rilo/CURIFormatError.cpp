#include "rilo/CURIFormatError.h"

#include "rilo/IURI.h"

namespace rilo {

CURIFormatError::CURIFormatError(const PFrail<const IURI>& uri) : CURIError() {
    describeAround(uri.get(),
                   String::lit("The URI has an invalid format."),
                   String::lit("The URI ('"),
                   "') has an invalid format.");
}

CURIFormatError::CURIFormatError(const CURIFormatError& other) : CURIError(other) {}

CURIFormatError::~CURIFormatError() {}

} // namespace rilo
