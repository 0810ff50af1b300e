#ifndef RILO_IIOSTREAM_H
#define RILO_IIOSTREAM_H

#include "rilo/IInStream.h"

namespace rilo {

/// A stream to read from and write to (an input stream, not an IOutStream; a class
/// that is both answers both alike). The slot order is fixed.
class IIOStream : public virtual IInStream, public virtual IBase {
public:
    virtual void writeFully(const void* data, int length) = 0;
    virtual int write(const void* data, int length) = 0;
    virtual void flush() = 0;
};

} // namespace rilo

#endif
