#ifndef RILO_CMEMORYBLOCKBASE_H
#define RILO_CMEMORYBLOCKBASE_H

#include <cstdint>
#include <vector>

#include "rilo/CObject.h"
#include "rilo/IMemoryBlock.h"

namespace rilo {

/// The state and operations that every memory block shares; the buffer itself
/// (setCapacity) belongs to the subclass. Sizes, positions and
/// lengths are checked: a negative or out-of-range one raises CInvalidArgError.
class CMemoryBlockBase : public CObject, public IMemoryBlock {
public:
    ~CMemoryBlockBase() override;

    void reserve(int bytes) override;
    int getCapacity() const override;
    void setSize(int bytes) override;
    int getSize() const override;
    void fill(uint8_t value) override;
    const uint8_t* getData() const override;
    uint8_t* getData() override;
    int compare(const IMemoryBlock* other) const override;
    bool startsWith(const IMemoryBlock* other) const override;
    void remove(int position, int length) override;
    void append(const IMemoryBlock* other) override;
    void append(const void* bytes, int length) override;
    /// Bytes of the block's own buffer are copied away before the buffer may change.
    void assign(const void* bytes, int length) override;
    /// The buffer is always the block's own.
    void ensureOwned() override;

    /// The size, then the bytes.
    void serialize(ISerialWriter* writer) const override;
    /// False for a negative size (the block is unchanged); a reader's error leaves the
    /// block unchanged and passes on.
    bool deserialize(ISerialReader* reader) override;

protected:
    CMemoryBlockBase();

    /// Whether bytes point into this block's own buffer (they must be copied away
    /// before the buffer may be replaced).
    bool isOwnBytes(const void* bytes) const;
    /// bytes, or (when they are the block's own) a copy of them kept in own.
    const void* copiedIfOwn(const void* bytes, int length, std::vector<uint8_t>& own) const;
    void checkLength(int length, const char* method) const;

    uint8_t* m_data;
    int m_capacity;
    int m_size;
};

} // namespace rilo

#endif
