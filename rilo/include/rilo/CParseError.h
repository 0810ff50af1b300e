#ifndef RILO_CPARSEERROR_H
#define RILO_CPARSEERROR_H

#include "rilo/CError.h"

namespace rilo {

/// Raised by the text parsers and number readers.
class CParseError : public CError {
public:
    explicit CParseError(const String& description = String());
    CParseError(const CParseError& other);
    ~CParseError() override;
};

} // namespace rilo

#endif
