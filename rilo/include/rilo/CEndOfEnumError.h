#ifndef RILO_CENDOFENUMERROR_H
#define RILO_CENDOFENUMERROR_H

#include "rilo/CInvalidObjectStateError.h"

namespace rilo {

/// Raised by an enumerator asked for an element past its end.
class CEndOfEnumError : public CInvalidObjectStateError {
public:
    explicit CEndOfEnumError(const IBase* object = nullptr, const std::type_info* type = nullptr);
    CEndOfEnumError(const CEndOfEnumError& other);
    ~CEndOfEnumError() override;
};

} // namespace rilo

#endif
