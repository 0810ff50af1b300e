#ifndef RILO_CFILEERROR_H
#define RILO_CFILEERROR_H

#include "rilo/CURIError.h"

namespace rilo {

/// An error about a file, named "FileError".
class CFileError : public CURIError {
public:
    CFileError(const String& message, const PFrail<const IURI>& uri);
    CFileError(const CFileError& other);
    ~CFileError() override;

protected:
    CFileError();
};

} // namespace rilo

#endif
