/*
 * Builds the error raised when a read-only object would be changed, with the object's name placed
 * inside the message.
 */
#include "rilo/CReadOnlyError.h"

namespace rilo {

CReadOnlyError::CReadOnlyError(const String& objectName)
    : CError(String::lit("The object ") + objectName + " is read-only and cannot be changed.", String()) {}

CReadOnlyError::CReadOnlyError(const CReadOnlyError& other) : CError(other) {}

CReadOnlyError::~CReadOnlyError() {}

} // namespace rilo
