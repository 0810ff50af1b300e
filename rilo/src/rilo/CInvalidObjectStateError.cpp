/*
 * Reports an object in an invalid state, joining the object's description and the caller's detail
 * into one sentence.
 */
#include "rilo/CInvalidObjectStateError.h"

namespace rilo {

CInvalidObjectStateError::CInvalidObjectStateError(const String& detail, const IBase* object,
                                                   const std::type_info* type)
    : CObjectError(object, type, String()), m_detail(detail) {
    String text = String::lit("The object is in an invalid state (") + m_objectDescription + "): ";
    text += detail;
    // The period is added unconditionally, so a detail should come without its own.
    text += ".";
    m_description = text;
}

CInvalidObjectStateError::CInvalidObjectStateError(const CInvalidObjectStateError& other)
    : CObjectError(other), m_detail(other.m_detail) {}

CInvalidObjectStateError::~CInvalidObjectStateError() {}

} // namespace rilo
