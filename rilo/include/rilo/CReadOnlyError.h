#ifndef RILO_CREADONLYERROR_H
#define RILO_CREADONLYERROR_H

#include "rilo/CError.h"

namespace rilo {

/// Raised when a read-only object is asked to change.
class CReadOnlyError : public CError {
public:
    explicit CReadOnlyError(const String& objectName);
    CReadOnlyError(const CReadOnlyError& other);
    ~CReadOnlyError() override;
};

} // namespace rilo

#endif
