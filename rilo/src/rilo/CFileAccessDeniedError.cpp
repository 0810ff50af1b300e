#include "rilo/CFileAccessDeniedError.h"

#include "rilo/ISystem.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/IURI.h"

namespace rilo {

CFileAccessDeniedError::CFileAccessDeniedError(const IURI* uri) : CFileError() {
    m_name = String::lit("FileAccessDeniedError");
    String text = localize(String::lit("rilo.CFileAccessDeniedError.Desc"),
                           String::lit("Access to the file '%FILE%' was denied."));
    m_description = text.replace(String::lit("%FILE%"), getSystem()->toNativePath(uri, true));
}

CFileAccessDeniedError::CFileAccessDeniedError(const String& message, const PFrail<const IURI>& uri)
    : CFileError(message, uri) {
    m_name = String::lit("FileAccessDeniedError");
}

CFileAccessDeniedError::CFileAccessDeniedError(const CFileAccessDeniedError& other) : CFileError(other) {}

CFileAccessDeniedError::~CFileAccessDeniedError() {}

} // namespace rilo
