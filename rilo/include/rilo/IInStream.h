#ifndef RILO_IINSTREAM_H
#define RILO_IINSTREAM_H

#include <cstdint>

#include "rilo/IStreamBase.h"

namespace rilo {

class IOutStream;
class ISignal;

/// A stream to read from. The slot order is fixed.
class IInStream : public virtual IStreamBase, public virtual IBase {
public:
    /// Copies the rest of the stream into sink in pieces of at most bufferSize bytes
    /// (a buffer is allocated when none is given) until the end, or until cancel is
    /// set. A negative read raises "Input stream read error"; a bufferSize of 0 or
    /// less is refused with CInvalidArgError.
    virtual void copyTo(IOutStream* sink, void* buffer, int bufferSize, ISignal* cancel);
    /// Exactly length bytes, or CEndOfStreamError; returns length.
    virtual int readFully(void* buffer, int length) = 0;
    /// Up to length bytes; the count read, 0 at the end.
    virtual int read(void* buffer, int length) = 0;
    /// The same as read(void*, int).
    virtual int read(uint8_t* buffer, int length) { return read(static_cast<void*>(buffer), length); }
    /// count bytes on (what happens at the end is the stream class's own rule).
    virtual void skipFully(int count) = 0;
    /// Up to count bytes on; the count skipped.
    virtual int skip(int count) = 0;
    /// The same as skip(int); a count above the int range is refused as negative.
    virtual int skip(unsigned int count) { return skip(static_cast<int>(count)); }
    virtual bool isEndOfStream() = 0;
};

} // namespace rilo

#endif
