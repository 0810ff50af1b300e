#ifndef RILO_WIN32_CFILETIMES_H
#define RILO_WIN32_CFILETIMES_H

#include "rilo/CFileTimes.h"
#include "rilo/IURI.h"

namespace rilo {
namespace win32 {

/// A file's three times (UTC) as Windows reports them when the object is made; zeros
/// when the file cannot be read (missing, a folder, held for writing without sharing).
class CFileTimes : public rilo::CFileTimes {
public:
    explicit CFileTimes(const IURI* uri);

private:
    struct Times {
        int64_t creation;
        int64_t lastAccess;
        int64_t lastWrite;
    };
    explicit CFileTimes(const Times& times);
    static Times read(const IURI* uri);
};

} // namespace win32
} // namespace rilo

#endif
