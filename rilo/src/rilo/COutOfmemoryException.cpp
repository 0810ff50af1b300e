#include "rilo/COutOfmemoryException.h"

namespace rilo {

COutOfmemoryException::COutOfmemoryException(const String& message, int /*requested*/, int /*available*/)
    : CException(message.isNull() ? String::lit("Unspecified error") : message, String::lit("OutOfMemory")) {}

COutOfmemoryException::COutOfmemoryException(const COutOfmemoryException& other) : CException(other) {}

COutOfmemoryException::~COutOfmemoryException() {}

} // namespace rilo
