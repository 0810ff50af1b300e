#ifndef RILO_CNOSUCHOBJECTERROR_H
#define RILO_CNOSUCHOBJECTERROR_H

#include "rilo/CError.h"

namespace rilo {

/// Raised when a named object does not exist.
class CNoSuchObjectError : public CError {
public:
    explicit CNoSuchObjectError(const String& message = String());
    CNoSuchObjectError(const CNoSuchObjectError& other);
    ~CNoSuchObjectError() override;
};

} // namespace rilo

#endif
