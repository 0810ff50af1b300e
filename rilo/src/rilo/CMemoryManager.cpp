#include "rilo/CMemoryManager.h"

#include <windows.h>

#include "rilo/CCachedMemoryBlock.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMutexLock.h"
#include "rilo/CReferencable.h"
#include "rilo/IMutexFactory.h"
#include "rilo/createObject.h"

namespace rilo {

namespace {

/// floor(log2(size)); 0 for size 0; 31 for a negative size (never a bucket).
int bucketIndexOf(int size) {
    unsigned int bits = static_cast<unsigned int>(size);
    int index = 0;
    while (bits >>= 1) ++index;
    return index;
}

} // namespace

CMemoryManager::CMemoryManager(int bucketCount) : m_cachedBytes(0), m_limit(0xFFFFFFFFu) {
    if (bucketCount > MAX_BUCKETS) bucketCount = MAX_BUCKETS;
    if (bucketCount < 0) bucketCount = 0;
    m_buckets.resize(static_cast<size_t>(bucketCount));
    for (Bucket& bucket : m_buckets) {
        bucket.mutex = createMutex();
        bucket.freeList = nullptr;
    }
}

CMemoryManager::~CMemoryManager() { freeCache(); }

P<IMemoryBlock> CMemoryManager::allocate(int size) {
    int index = bucketIndexOf(size);
    if (index >= getBucketCount()) return createObject<CMemoryBlock>(__FILE__, __LINE__, size, nullptr);
    Bucket& bucket = m_buckets[static_cast<size_t>(index)];
    {
        CMutexLock lock(bucket.mutex);
        if (CCachedMemoryBlock* block = bucket.freeList) {
            P<IMemoryBlock> reused(block); // its count goes from 0 to 1
            bucket.freeList = block->getNext();
            block->setNext(nullptr);
            block->setSize(size);
            block->setManager(this);
            InterlockedExchangeAdd(&m_cachedBytes, -(1L << index));
            return reused;
        }
    }
    return P<IMemoryBlock>(new CCachedMemoryBlock(this, size, index), adoptRef);
}

void CMemoryManager::giveBack(CCachedMemoryBlock* block) {
    // The block's reference to this manager goes below; hold one for the duration.
    P<CMemoryManager> keep(this);
    int index = block->getIndex();
    {
        Bucket& bucket = m_buckets[static_cast<size_t>(index)];
        CMutexLock lock(bucket.mutex);
        block->setNext(bucket.freeList);
        bucket.freeList = block;
        block->setManager(nullptr);
    }
    long total = InterlockedExchangeAdd(&m_cachedBytes, 1L << index) + (1L << index);
    if (static_cast<unsigned long>(total) > m_limit) freeCache();
}

void CMemoryManager::freeCache() {
    for (size_t i = 0; i < m_buckets.size(); ++i) {
        Bucket& bucket = m_buckets[i];
        CMutexLock lock(bucket.mutex);
        long freed = 0;
        CCachedMemoryBlock* block = bucket.freeList;
        bucket.freeList = nullptr;
        while (block) {
            CCachedMemoryBlock* next = block->getNext();
            block->m_uses = CReferencable::DYING_COUNT;
            delete block;
            ++freed;
            block = next;
        }
        if (freed) InterlockedExchangeAdd(&m_cachedBytes, -(freed << i));
    }
}

unsigned int CMemoryManager::getCachedBytes() { return static_cast<unsigned int>(m_cachedBytes); }

} // namespace rilo
