#ifndef RILO_CURIFORMATERROR_H
#define RILO_CURIFORMATERROR_H

#include "rilo/CURIError.h"

namespace rilo {

/// Raised for a URI of an invalid form; the URI is not kept.
class CURIFormatError : public CURIError {
public:
    explicit CURIFormatError(const PFrail<const IURI>& uri);
    CURIFormatError(const CURIFormatError& other);
    ~CURIFormatError() override;
};

} // namespace rilo

#endif
