#ifndef RILO_IMEMORYMANAGER_H
#define RILO_IMEMORYMANAGER_H

#include "rilo/IBase.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/P.h"

namespace rilo {

/// Hands out memory blocks whose buffers are recycled through per-size free lists.
class IMemoryManager : public virtual IBase {
public:
    /// A block whose size is size.
    virtual P<IMemoryBlock> allocate(int size) = 0;
    /// Deletes every cached block.
    virtual void freeCache() = 0;
    virtual unsigned int getCachedBytes() = 0;
};

} // namespace rilo

#endif
