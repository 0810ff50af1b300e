#include "rilo/CEndOfEnumError.h"

namespace rilo {

CEndOfEnumError::CEndOfEnumError(const IBase* object, const std::type_info* type)
    : CInvalidObjectStateError(String::lit("end of enumeration already reached"), object, type) {}

CEndOfEnumError::CEndOfEnumError(const CEndOfEnumError& other) : CInvalidObjectStateError(other) {}

CEndOfEnumError::~CEndOfEnumError() {}

} // namespace rilo
