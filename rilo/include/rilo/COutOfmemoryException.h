#ifndef RILO_COUTOFMEMORYEXCEPTION_H
#define RILO_COUTOFMEMORYEXCEPTION_H

#include "rilo/CException.h"

namespace rilo {

/// Raised when memory runs out; the two sizes are accepted and not used.
class COutOfmemoryException : public CException {
public:
    explicit COutOfmemoryException(const String& message, int requested = 0, int available = 0);
    COutOfmemoryException(const COutOfmemoryException& other);
    ~COutOfmemoryException() override;
};

} // namespace rilo

#endif
