#ifndef RILO_CFILENOTFOUNDERROR_H
#define RILO_CFILENOTFOUNDERROR_H

#include "rilo/CFileError.h"

namespace rilo {

/// Raised when a file or its folder does not exist. None of the forms keeps the URI.
class CFileNotFoundError : public CFileError {
public:
    /// "The file '<native path>' was not found." (localisable).
    explicit CFileNotFoundError(const IURI* uri);
    /// The text of the (uri) form, a blank, then the message.
    CFileNotFoundError(const String& message, const IURI* uri);
    /// The message with "%URI%" as "<uri unknown>"; null gives "Unspecified error".
    explicit CFileNotFoundError(const String& message);
    /// "The file could not be found." (localisable).
    CFileNotFoundError();
    CFileNotFoundError(const CFileNotFoundError& other);
    ~CFileNotFoundError() override;
};

} // namespace rilo

#endif
