#include "rilo/CCastError.h"

#include "rilo/interfaceCast.h"

namespace rilo {

CCastError::CCastError(const IBase* object, const std::type_info& wanted)
    : CObjectError(object, nullptr, String()) {
    m_name = String::lit("Cast error");
    String objectType = object ? String(demangledTypeName(typeid(*object)).c_str()) : String::lit("unknown");
    String text = String::lit("Error casting a '") + objectType + "' object to '";
    text += String(demangledTypeName(wanted).c_str());
    text += "'.";
    m_description = text;
}

CCastError::CCastError(const CCastError& other) : CObjectError(other) {}

CCastError::~CCastError() {}

void throwCastError(const IBase* object, const std::type_info& wanted) {
    throw CCastError(object, wanted);
}

} // namespace rilo
