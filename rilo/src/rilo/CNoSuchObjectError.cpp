#include "rilo/CNoSuchObjectError.h"

namespace rilo {

CNoSuchObjectError::CNoSuchObjectError(const String& message)
    : CError(message.isNull() ? String::lit("No such object.") : message, String()) {}

CNoSuchObjectError::CNoSuchObjectError(const CNoSuchObjectError& other) : CError(other) {}

CNoSuchObjectError::~CNoSuchObjectError() {}

} // namespace rilo
