#ifndef RILO_CMEMORYMANAGER_H
#define RILO_CMEMORYMANAGER_H

#include <vector>

#include "rilo/CObject.h"
#include "rilo/IMemoryManager.h"
#include "rilo/IMutex.h"
#include "rilo/P.h"

namespace rilo {

class CCachedMemoryBlock;

/// Recycles block buffers: bucket i serves sizes in [2^i, 2^(i+1)) (size 0 in bucket
/// 0) with buffers of 2^(i+1) bytes; a released block's buffer waits in its bucket's
/// free list for the next request. Larger requests get a plain CMemoryBlock.
/// Each free list has its own mutex; the cached byte count is interlocked.
class CMemoryManager : public IMemoryManager, public CObject {
public:
    /// At most 30 buckets: a larger count would overflow the buffer size of its last one.
    static const int MAX_BUCKETS = 30;

    explicit CMemoryManager(int bucketCount);
    ~CMemoryManager() override;

    P<IMemoryBlock> allocate(int size) override;
    void freeCache() override;
    /// 2^i for every block lying in free list i.
    unsigned int getCachedBytes() override;

    int getBucketCount() const { return static_cast<int>(m_buckets.size()); }

    /// Called by a cached block on its last release.
    void giveBack(CCachedMemoryBlock* block);

private:
    struct Bucket {
        P<IMutex> mutex;
        CCachedMemoryBlock* freeList;
    };

    std::vector<Bucket> m_buckets;
    volatile long m_cachedBytes;
    unsigned int m_limit;
};

} // namespace rilo

#endif
