#include "rilo/CObjectError.h"

namespace rilo {

String describeObject(const IBase* object, const std::type_info* type) {
    if (object) return String::lit("object: ") + object->toString();
    if (type) return String::lit("object class: ") + String(demangledTypeName(*type).c_str());
    return String::lit("unknown object");
}

CObjectError::CObjectError(const IBase* object, const std::type_info* type, const String& message)
    : CError(String(), String::lit("Object error")), m_objectDescription(describeObject(object, type)) {
    if (message.isNull()) {
        m_description = m_objectDescription;
    } else {
        m_description = message.replace(String::lit("%OBJECTDESC%"), m_objectDescription);
    }
}

CObjectError::CObjectError(const CObjectError& other)
    : CError(other), m_objectDescription(other.m_objectDescription) {}

CObjectError::~CObjectError() {}

} // namespace rilo
