#ifndef RILO_CJSONPARSERERROR_H
#define RILO_CJSONPARSERERROR_H

#include "rilo/CError.h"

namespace rilo {

/// Raised by the JSON parser.
class CJsonParserError : public CError {
public:
    explicit CJsonParserError(const String& description = String());
    CJsonParserError(const CJsonParserError& other);
    ~CJsonParserError() override;
};

} // namespace rilo

#endif
