#include "rilo/CURITypeNotSupportedError.h"

#include "rilo/IURI.h"

namespace rilo {

CURITypeNotSupportedError::CURITypeNotSupportedError(const PFrail<const IURI>& uri) : CURIError() {
    if (!uri.get()) {
        m_description = String::lit("This type URI is not supported.");
    } else {
        String text = String::lit("This type of URI ('") + uri->toString();
        text += "') is not supported.";
        m_description = text;
    }
}

CURITypeNotSupportedError::CURITypeNotSupportedError(const CURITypeNotSupportedError& other) : CURIError(other) {}

CURITypeNotSupportedError::~CURITypeNotSupportedError() {}

} // namespace rilo
