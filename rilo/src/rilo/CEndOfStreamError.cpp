#include "rilo/CEndOfStreamError.h"

#include "rilo/IURI.h"

namespace rilo {

CEndOfStreamError::CEndOfStreamError(const PFrail<const IURI>& uri) : CStreamError() {
    if (!uri.get()) {
        m_description = String::lit("Unexpected end of data stream.");
        return;
    }
    String text = String::lit("Unexpected end of data stream (uri: '") + uri->toString();
    text += "').";
    m_description = text;
    keepURI(uri.get());
}

CEndOfStreamError::CEndOfStreamError(const CEndOfStreamError& other) : CStreamError(other) {}

CEndOfStreamError::~CEndOfStreamError() {}

} // namespace rilo
