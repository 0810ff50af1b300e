#ifndef RILO_ISERIALWRITER_H
#define RILO_ISERIALWRITER_H

#include "rilo/IBase.h"

namespace rilo {

class String;

/// The host's serializer writer, through which objects save themselves.
/// Its encoding of values belongs to the host.
class ISerialWriter : public virtual IBase {
public:
    /// A 32-bit integer.
    virtual void writeInt(int value) = 0;
    /// count bytes from data.
    virtual void writeBytes(const void* data, int count) = 0;
    virtual void writeString(const String& text) = 0;
};

} // namespace rilo

#endif
