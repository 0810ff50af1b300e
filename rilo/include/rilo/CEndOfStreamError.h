#ifndef RILO_CENDOFSTREAMERROR_H
#define RILO_CENDOFSTREAMERROR_H

#include "rilo/CStreamError.h"

namespace rilo {

/// Raised when a stream ends before the data asked for; keeps a copy of the URI when given.
class CEndOfStreamError : public CStreamError {
public:
    explicit CEndOfStreamError(const PFrail<const IURI>& uri = PFrail<const IURI>());
    CEndOfStreamError(const CEndOfStreamError& other);
    ~CEndOfStreamError() override;
};

} // namespace rilo

#endif
