#ifndef RILO_ISERIALREADER_H
#define RILO_ISERIALREADER_H

#include "rilo/IBase.h"

namespace rilo {

class String;

/// The host's serializer reader: values come back in the order they were written.
class ISerialReader : public virtual IBase {
public:
    virtual int readInt() = 0;
    /// Fills count bytes at data.
    virtual void readBytes(void* data, int count) = 0;
    virtual void readString(String& text) = 0;
};

} // namespace rilo

#endif
