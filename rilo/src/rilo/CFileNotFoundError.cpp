#include "rilo/CFileNotFoundError.h"

#include "rilo/ISystem.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/IURI.h"

namespace rilo {

namespace {

String notFoundText(const IURI* uri) {
    String text = localize(String::lit("rilo.CFileNotFoundError.Desc"), String::lit("The file '%FILE%' was not found."));
    return text.replace(String::lit("%FILE%"), getSystem()->toNativePath(uri, true));
}

} // namespace

CFileNotFoundError::CFileNotFoundError(const IURI* uri) : CFileError() {
    m_name = String::lit("FileNotFoundError");
    m_description = notFoundText(uri);
}

CFileNotFoundError::CFileNotFoundError(const String& message, const IURI* uri) : CFileError() {
    m_name = String::lit("FileNotFoundError");
    String text = notFoundText(uri);
    text += " ";
    text += message;
    m_description = text;
}

CFileNotFoundError::CFileNotFoundError(const String& message) : CFileError(message, nullptr) {
    m_name = String::lit("FileNotFoundError");
    m_uri = nullptr;
}

CFileNotFoundError::CFileNotFoundError() : CFileError() {
    m_name = String::lit("FileNotFoundError");
    m_description = localize(String::lit("rilo.CFileNotFoundError.GeneralDesc"), String::lit("The file could not be found."));
}

CFileNotFoundError::CFileNotFoundError(const CFileNotFoundError& other) : CFileError(other) {}

CFileNotFoundError::~CFileNotFoundError() {}

} // namespace rilo
