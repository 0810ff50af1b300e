#include "rilo/CMethodNotImplementedError.h"

namespace rilo {

CMethodNotImplementedError::CMethodNotImplementedError(const String& method, const IBase* object,
                                                       const std::type_info* type)
    : CObjectError(object, type, String()), m_method(method) {
    String text = String::lit("Method not implemented (") + m_objectDescription + "): ";
    if (method.isEmpty()) {
        text += "unspecified method.";
    } else {
        text += method;
        text += ".";
    }
    m_description = text;
}

CMethodNotImplementedError::CMethodNotImplementedError(const CMethodNotImplementedError& other)
    : CObjectError(other), m_method(other.m_method) {}

CMethodNotImplementedError::~CMethodNotImplementedError() {}

} // namespace rilo
