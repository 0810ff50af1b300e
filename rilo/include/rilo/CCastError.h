#ifndef RILO_CCASTERROR_H
#define RILO_CCASTERROR_H

#include "rilo/CObjectError.h"

namespace rilo {

/// Raised when an object does not provide a wanted interface.
class CCastError : public CObjectError {
public:
    CCastError(const IBase* object, const std::type_info& wanted);
    CCastError(const CCastError& other);
    ~CCastError() override;
};

} // namespace rilo

#endif
