#include "rilo/CError.h"

namespace rilo {

CError::CError(const String& description, const String& name)
    : CException(description.isNull() ? String::lit("Unspecified error") : description,
                 name.isNull() ? String::lit("Error") : name) {}

CError::CError(const CError& other) : CException(other) {}

CError::~CError() {}

} // namespace rilo
