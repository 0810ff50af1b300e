#include "rilo/CURIFormatError.h"

#include "rilo/IURI.h"

namespace rilo {

CURIFormatError::CURIFormatError(const PFrail<const IURI>& uri) : CURIError() {
    if (!uri.get()) {
        m_description = String::lit("The URI has an invalid format.");
    } else {
        String text = String::lit("The URI ('") + uri->toString();
        text += "') has an invalid format.";
        m_description = text;
    }
}

CURIFormatError::CURIFormatError(const CURIFormatError& other) : CURIError(other) {}

CURIFormatError::~CURIFormatError() {}

} // namespace rilo
