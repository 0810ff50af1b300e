#ifndef RILO_IMEMORYBLOCK_H
#define RILO_IMEMORYBLOCK_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/ISerializable.h"
#include "rilo/interfaceCast.h"

namespace rilo {

/// A resizable, reference-counted block of bytes. Pointers from getData stay valid
/// only until the next operation that may change the capacity.
/// The slot order is fixed.
class IMemoryBlock : public virtual IBase, public virtual ISerializable {
public:
    virtual void setCapacity(int bytes) = 0;
    /// Grows the capacity to at least bytes (exactly, no extra room).
    virtual void reserve(int bytes) = 0;
    virtual int getCapacity() const = 0;
    /// Bytes made available by growing are not zeroed; shrinking keeps the capacity.
    virtual void setSize(int bytes) = 0;
    virtual int getSize() const = 0;
    virtual void fill(uint8_t value) = 0;
    virtual const uint8_t* getData() const = 0;
    virtual uint8_t* getData() = 0;
    /// The block's bytes become a copy of [bytes, bytes + length).
    virtual void assign(const void* bytes, int length) = 0;
    /// The size difference when the sizes differ, else -1, 0 or 1 at the first
    /// differing byte (unsigned).
    virtual int compare(const IMemoryBlock* other) const = 0;
    virtual bool startsWith(const IMemoryBlock* other) const = 0;
    virtual void remove(int position, int length) = 0;
    virtual void append(const IMemoryBlock* other) = 0;
    virtual void append(const void* bytes, int length) = 0;
    /// Makes the bytes the block's own (a private copy of borrowed bytes).
    virtual void ensureOwned() = 0;
};

/// The memory block of an object, or null.
inline IMemoryBlock* castToMemoryBlock(IBase* object, bool followDelegates = true) {
    return interfaceCast<IMemoryBlock>(object, followDelegates);
}

} // namespace rilo

#endif
