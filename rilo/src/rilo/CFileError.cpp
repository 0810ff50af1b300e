#include "rilo/CFileError.h"

namespace rilo {

CFileError::CFileError() : CURIError() {
    m_name = String::lit("FileError");
}

CFileError::CFileError(const String& message, const PFrail<const IURI>& uri) : CURIError(message, uri) {
    m_name = String::lit("FileError");
}

CFileError::CFileError(const CFileError& other) : CURIError(other) {}

CFileError::~CFileError() {}

} // namespace rilo
