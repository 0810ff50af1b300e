#ifndef RILO_IOUTSTREAM_H
#define RILO_IOUTSTREAM_H

#include "rilo/IStreamBase.h"

namespace rilo {

class IInStream;
class ISignal;

/// A stream to write to. The slot order is fixed.
class IOutStream : public virtual IStreamBase, public virtual IBase {
public:
    /// Copies the rest of source into this stream in pieces of at most bufferSize
    /// bytes until the source ends or cancel is set. A negative read raises "Input
    /// stream read error"; a bufferSize of 0 or less is refused with CInvalidArgError.
    virtual void copyFrom(IInStream* source, void* buffer, int bufferSize, ISignal* cancel);
    /// Writes every byte or throws.
    virtual void writeFully(const void* data, int length) = 0;
    /// The count written.
    virtual int write(const void* data, int length) = 0;
    virtual void flush() = 0;
};

} // namespace rilo

#endif
