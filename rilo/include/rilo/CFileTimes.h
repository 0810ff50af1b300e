#ifndef RILO_CFILETIMES_H
#define RILO_CFILETIMES_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IFileTimes.h"

namespace rilo {

/// The plain holder of a file's three times (milliseconds since 1900-01-01).
class CFileTimes : public CObject, public IFileTimes {
public:
    CFileTimes(int64_t creationTime, int64_t lastAccessTime, int64_t lastWriteTime, bool utc);

    CDateTime getCreationTime() const override;
    CDateTime getLastAccessTime() const override;
    CDateTime getLastWriteTime() const override;
    int64_t getCreationTimeValue() const override { return creationTime; }
    int64_t getLastAccessTimeValue() const override { return lastAccessTime; }
    int64_t getLastWriteTimeValue() const override { return lastWriteTime; }
    bool isUTC() const { return utc; }

private:
    CDateTime breakDown(int64_t value) const;

    int64_t creationTime;
    int64_t lastAccessTime;
    int64_t lastWriteTime;
    bool utc;
};

} // namespace rilo

#endif
