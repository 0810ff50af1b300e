#ifndef RILO_CSTREAMCLOSEDERROR_H
#define RILO_CSTREAMCLOSEDERROR_H

#include "rilo/CStreamError.h"

namespace rilo {

/// Raised by every operation of a closed stream that needs it open.
class CStreamClosedError : public CStreamError {
public:
    CStreamClosedError();
    CStreamClosedError(const CStreamClosedError& other);
    ~CStreamClosedError() override;
};

} // namespace rilo

#endif
