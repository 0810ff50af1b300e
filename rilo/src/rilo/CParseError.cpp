#include "rilo/CParseError.h"

namespace rilo {

CParseError::CParseError(const String& description) : CError(description, String::lit("Parse error")) {}

CParseError::CParseError(const CParseError& other) : CError(other) {}

CParseError::~CParseError() {}

} // namespace rilo
