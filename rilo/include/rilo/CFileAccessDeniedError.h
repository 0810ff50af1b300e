#ifndef RILO_CFILEACCESSDENIEDERROR_H
#define RILO_CFILEACCESSDENIEDERROR_H

#include "rilo/CFileError.h"

namespace rilo {

/// Raised when the system refuses access to a file.
class CFileAccessDeniedError : public CFileError {
public:
    /// "Access to the file '<native path>' was denied." (localisable); the URI is not kept.
    explicit CFileAccessDeniedError(const IURI* uri);
    /// As CFileError(message, uri): keeps a copy of the URI when the message is not null.
    CFileAccessDeniedError(const String& message, const PFrail<const IURI>& uri);
    CFileAccessDeniedError(const CFileAccessDeniedError& other);
    ~CFileAccessDeniedError() override;
};

} // namespace rilo

#endif
