#ifndef RILO_ISEEKABLEOUTSTREAM_H
#define RILO_ISEEKABLEOUTSTREAM_H

#include <cstdint>

#include "rilo/IResetableOutStream.h"

namespace rilo {

/// An output stream that can be positioned freely. Which positions are allowed is the stream class's own rule.
/// The slot order is fixed.
class ISeekableOutStream : public virtual IResetableOutStream, public virtual IBase {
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
