#ifndef RILO_ISEEKABLESTREAM_H
#define RILO_ISEEKABLESTREAM_H

#include <cstdint>

#include "rilo/IResetableStream.h"

namespace rilo {

/// A stream that can be positioned freely. Which positions are allowed is the stream class's own rule.
/// The slot order is fixed.
class ISeekableStream : public virtual IResetableStream, public virtual IBase {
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
