#ifndef RILO_CCACHEDMEMORYBLOCK_H
#define RILO_CCACHEDMEMORYBLOCK_H

#include "rilo/CMemoryBlockBase.h"
#include "rilo/P.h"

namespace rilo {

class CMemoryManager;

/// A block whose buffer (2^(index+1) bytes) comes from a memory manager. On its last
/// release a block in use goes back to its manager's free list instead of being
/// destroyed; a block without a manager is destroyed as usual.
///
/// Its count is kept here rather than in CReferencable, because a cached block lies in
/// a free list with a count of 0 and comes back to life at 1.
class CCachedMemoryBlock : public CMemoryBlockBase {
public:
    CCachedMemoryBlock(CMemoryManager* manager, int size, int index);
    ~CCachedMemoryBlock() override;

    void addRef() const override;
    void release() const override;
    /// The block's own count (CReferencable's count is not used).
    long getUseCount() const { return m_uses; }

    /// Replaces the three buffer fields, nothing else.
    virtual void setBuffer(void* data, int capacity, int index);

    void setManager(CMemoryManager* manager);
    CMemoryManager* getManager() const { return m_manager.get(); }
    void setNext(CCachedMemoryBlock* next) { m_next = next; }
    CCachedMemoryBlock* getNext() const { return m_next; }
    int getIndex() const { return m_index; }

    /// Grows by exchanging buffers with a larger block of the manager; never shrinks.
    void setCapacity(int bytes) override;

private:
    friend class CMemoryManager;

    mutable volatile long m_uses;
    int m_index;
    P<CMemoryManager> m_manager;
    CCachedMemoryBlock* m_next;
};

} // namespace rilo

#endif
