#ifndef RILO_CSTREAMERROR_H
#define RILO_CSTREAMERROR_H

#include "rilo/CURIError.h"

namespace rilo {

/// An error of a stream; the message and URI as for CURIError.
class CStreamError : public CURIError {
public:
    CStreamError(const String& message, const PFrail<const IURI>& uri);
    CStreamError(const CStreamError& other);
    ~CStreamError() override;

protected:
    CStreamError();
};

} // namespace rilo

#endif
