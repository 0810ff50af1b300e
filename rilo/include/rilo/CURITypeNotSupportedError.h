#ifndef RILO_CURITYPENOTSUPPORTEDERROR_H
#define RILO_CURITYPENOTSUPPORTEDERROR_H

#include "rilo/CURIError.h"

namespace rilo {

/// Raised for a URI whose scheme no service handles; the URI is not kept.
class CURITypeNotSupportedError : public CURIError {
public:
    explicit CURITypeNotSupportedError(const PFrail<const IURI>& uri);
    CURITypeNotSupportedError(const CURITypeNotSupportedError& other);
    ~CURITypeNotSupportedError() override;
};

} // namespace rilo

#endif
