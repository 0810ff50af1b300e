/*
 * Builds an error whose text names the rejected argument, the method and the object, with
 * placeholder words where method or argument is empty.
 */
#include "rilo/CInvalidArgError.h"

namespace rilo {

CInvalidArgError::CInvalidArgError(const String& argument, const String& method, const IBase* object,
                                   const std::type_info* type)
    : CObjectError(object, type, String()), m_method(method), m_argument(argument) {
    // Composed in the body because m_objectDescription comes from the base, which is constructed
    // first with an empty description.
    String text = String::lit("An invalid argument was passed to method '");
    text += method.isEmpty() ? String::lit("unspecified method") : method;
    text += "' of '";
    text += m_objectDescription;
    text += "': ";
    text += argument.isEmpty() ? String::lit("unspecified argument") : argument;
    m_description = text;
}

CInvalidArgError::CInvalidArgError(const CInvalidArgError& other)
    : CObjectError(other), m_method(other.m_method), m_argument(other.m_argument) {}

CInvalidArgError::~CInvalidArgError() {}

} // namespace rilo
