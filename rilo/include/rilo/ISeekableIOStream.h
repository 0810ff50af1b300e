#ifndef RILO_ISEEKABLEIOSTREAM_H
#define RILO_ISEEKABLEIOSTREAM_H

#include <cstdint>

#include "rilo/IResetableIOStream.h"

namespace rilo {

/// An in-out stream that can be positioned freely. Which positions are allowed is the stream class's own rule.
/// The slot order is fixed.
class ISeekableIOStream : public virtual IResetableIOStream, public virtual IBase {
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
