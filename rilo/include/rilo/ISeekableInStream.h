#ifndef RILO_ISEEKABLEINSTREAM_H
#define RILO_ISEEKABLEINSTREAM_H

#include <cstdint>

#include "rilo/IResetableInStream.h"

namespace rilo {

/// An input stream that can be positioned freely. Which positions are allowed is the stream class's own rule.
/// The slot order is fixed.
class ISeekableInStream : public virtual IResetableInStream, public virtual IBase {
public:
    /// From the start.
    virtual void seek(int64_t position) = 0;
    /// From the end (0 is the end).
    virtual void seekFromEnd(int64_t offset) = 0;
    /// From the current position.
    virtual void seekRelative(int64_t offset) = 0;
};

} // namespace rilo

#endif
