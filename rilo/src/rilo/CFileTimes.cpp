#include "rilo/CFileTimes.h"

namespace rilo {

CFileTimes::CFileTimes(int64_t creationTime_, int64_t lastAccessTime_, int64_t lastWriteTime_, bool utc_)
    : creationTime(creationTime_), lastAccessTime(lastAccessTime_), lastWriteTime(lastWriteTime_), utc(utc_) {}

CDateTime CFileTimes::breakDown(int64_t value) const {
    // Broken down in the frame the value counts in; never converted between the two.
    return utc ? CDateTime::fromUTCMilliseconds(value) : CDateTime::fromLocalMilliseconds(value);
}

CDateTime CFileTimes::getCreationTime() const { return breakDown(creationTime); }
CDateTime CFileTimes::getLastAccessTime() const { return breakDown(lastAccessTime); }
CDateTime CFileTimes::getLastWriteTime() const { return breakDown(lastWriteTime); }

} // namespace rilo
