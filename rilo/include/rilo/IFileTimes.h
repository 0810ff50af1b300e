#ifndef RILO_IFILETIMES_H
#define RILO_IFILETIMES_H

#include <cstdint>

#include "rilo/CDateTime.h"
#include "rilo/IBase.h"

namespace rilo {

/// A file's three times. The values are milliseconds since 1900-01-01, counting in
/// UTC or in local time; the CDateTime forms break them down in that same frame.
/// The slot order is fixed.
class IFileTimes : public virtual IBase {
public:
    virtual CDateTime getCreationTime() const = 0;
    virtual CDateTime getLastAccessTime() const = 0;
    virtual CDateTime getLastWriteTime() const = 0;
    virtual int64_t getCreationTimeValue() const = 0;
    virtual int64_t getLastAccessTimeValue() const = 0;
    virtual int64_t getLastWriteTimeValue() const = 0;
};

} // namespace rilo

#endif
