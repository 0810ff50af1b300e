#ifndef RILO_CERROR_H
#define RILO_CERROR_H

#include "rilo/CException.h"

namespace rilo {

/// Base of the library's errors: null texts get the defaults "Error" / "Unspecified error".
class CError : public CException {
public:
    explicit CError(const String& description = String(), const String& name = String());
    CError(const CError& other);
    ~CError() override;
};

} // namespace rilo

#endif
