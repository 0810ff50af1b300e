#ifndef RILO_CMEMORYBLOCK_H
#define RILO_CMEMORYBLOCK_H

#include "rilo/CMemoryBlockBase.h"

namespace rilo {

/// The plain heap-backed block; it always owns its buffer. Capacity changes are
/// exact: every setCapacity reallocates.
class CMemoryBlock : public CMemoryBlockBase {
public:
    /// size 0 allocates nothing; otherwise capacity = size, and the bytes are copied
    /// from initialBytes when given (else unspecified).
    explicit CMemoryBlock(int size = 0, const void* initialBytes = nullptr);
    ~CMemoryBlock() override;

    void setCapacity(int bytes) override;
};

} // namespace rilo

#endif
