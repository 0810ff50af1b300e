#include "rilo/CURIError.h"

#include "rilo/IURI.h"

namespace rilo {

String describeURI(const IURI* uri) {
    if (!uri) return String::lit("<uri unknown>");
    return uri->toString();
}

CURIError::CURIError() : CError(String(), String()), m_uri() {}

CURIError::CURIError(const String& message, const PFrail<const IURI>& uri) : CError(String(), String()), m_uri() {
    if (message.isNull()) return; // "Unspecified error", and no URI is kept
    m_description = message.replace(String::lit("%URI%"), describeURI(uri.get()));
    keepURI(uri.get());
}

CURIError::CURIError(const CURIError& other) : CError(other), m_uri(other.m_uri) {}

CURIError::~CURIError() {}

P<IURI> CURIError::getURI() const { return m_uri; }

void CURIError::keepURI(const IURI* uri) {
    m_uri = uri ? uri->clone() : P<IURI>();
}

void CURIError::describeAround(const IURI* uri, const String& without, const String& before, const char* after) {
    if (!uri) {
        m_description = without;
        return;
    }
    String text = before + uri->toString();
    text += after;
    m_description = text;
}

} // namespace rilo
