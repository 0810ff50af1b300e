/*
 * Passes the caller's description unchanged to CError, paired with a fixed text that marks JSON
 * parser failures.
 */
#include "rilo/CJsonParserError.h"

namespace rilo {

CJsonParserError::CJsonParserError(const String& description)
    : CError(description, String::lit("JSONParser Error")) {}

CJsonParserError::CJsonParserError(const CJsonParserError& other) : CError(other) {}

CJsonParserError::~CJsonParserError() {}

} // namespace rilo
