#ifndef RILO_ISERIALIZABLE_H
#define RILO_ISERIALIZABLE_H

#include "rilo/IBase.h"
#include "rilo/ISerialReader.h"
#include "rilo/ISerialWriter.h"

namespace rilo {

/// An object that saves itself to, and loads itself from, the host's serializer.
class ISerializable : public virtual IBase {
public:
    virtual void serialize(ISerialWriter* writer) const = 0;
    /// True when the object was read back.
    virtual bool deserialize(ISerialReader* reader) = 0;
};

} // namespace rilo

#endif
