/*
 * Tests a pool that hands out buffers by power-of-two buckets and takes them back when the last
 * handle is dropped. Bucket k serves buffers of 2^(k+1) bytes, and a request past the last bucket
 * gets a plain block that the pool does not keep. Blocks in use hold their manager, blocks lying
 * in the cache do not, so the manager lives as long as a handle to it or to a pooled block.
 * getCachedBytes() counts 2^k for a cached buffer of bucket k, which is half its capacity, and the
 * expected sums below use that measure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "rilo/CCachedMemoryBlock.h"
#include "rilo/CCastError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMemoryManager.h"
#include "rilo/createObject.h"

using namespace rilo;

namespace {

bool isCached(const P<IMemoryBlock>& block) { return dynamic_cast<CCachedMemoryBlock*>(block.get()) != nullptr; }

} // namespace

TEST(MemoryManager, BucketsGiveBuffersOfTheNextPowerOfTwo) {
    P<CMemoryManager> manager = createObject<CMemoryManager>(__FILE__, __LINE__, 30);
    struct Case {
        int size;
        int capacity;
    };
    // The capacity is strictly larger than the size: 7 fits into 8, but 8 already needs 16.
    const Case cases[] = {{0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 8}, {7, 8}, {8, 16}, {1000, 1024}, {1024, 2048}};
    for (const Case& c : cases) {
        P<IMemoryBlock> block = manager->allocate(c.size);
        EXPECT_TRUE(isCached(block)) << c.size;
        EXPECT_EQ(c.size, block->getSize()) << c.size;
        EXPECT_EQ(c.capacity, block->getCapacity()) << c.size;
    }
    // Past the last bucket a plain block of exactly the size is returned.
    P<CMemoryManager> small = createObject<CMemoryManager>(__FILE__, __LINE__, 4);
    // Four buckets end at 16 bytes, so 15 is the largest size that still gets a pooled block.
    P<IMemoryBlock> last = small->allocate(15);
    EXPECT_TRUE(isCached(last));
    EXPECT_EQ(16, last->getCapacity());
    P<IMemoryBlock> plain = small->allocate(16);
    EXPECT_FALSE(isCached(plain));
    EXPECT_EQ(16, plain->getCapacity());
    plain = nullptr;
    EXPECT_EQ(0u, small->getCachedBytes());
}

TEST(MemoryManager, BucketCountIsCappedAtThirty) {
    // The 30th bucket serves 2^30 bytes; one more would need 2^31, which an int cannot hold.
    EXPECT_EQ(30, createObject<CMemoryManager>(__FILE__, __LINE__, 31)->getBucketCount());
    EXPECT_EQ(30, createObject<CMemoryManager>(__FILE__, __LINE__, 1000)->getBucketCount());
    P<CMemoryManager> none = createObject<CMemoryManager>(__FILE__, __LINE__, 0);
    // Without buckets even size 0 falls through to a plain block.
    EXPECT_FALSE(isCached(none->allocate(0)));
}

TEST(MemoryManager, ReleasedBlocksAreReused) {
    P<CMemoryManager> manager = createObject<CMemoryManager>(__FILE__, __LINE__, 30);
    P<IMemoryBlock> block = manager->allocate(5);
    std::memcpy(block->getData(), "abcde", 5);
    IMemoryBlock* first = block.get();
    // One hold is the test's handle, the other belongs to the block in use.
    EXPECT_EQ(2, manager->getRefCount());
    block = nullptr;
    // The 8-byte buffer of bucket 2 counts as 4.
    EXPECT_EQ(4u, manager->getCachedBytes());
    EXPECT_EQ(1, manager->getRefCount());  // a cached block does not hold its manager

    P<IMemoryBlock> again = manager->allocate(6);
    // Sizes 5 and 6 share bucket 2, so the same block object comes back with a new size and its
    // old bytes.
    EXPECT_EQ(first, again.get());
    EXPECT_EQ(6, again->getSize());
    EXPECT_EQ(0, std::memcmp(again->getData(), "abcde", 5));  // whatever the last user left
    EXPECT_EQ(0u, manager->getCachedBytes());
    EXPECT_EQ(1, dynamic_cast<CCachedMemoryBlock*>(again.get())->getUseCount());

    P<IMemoryBlock> other = manager->allocate(100);
    again = nullptr;
    other = nullptr;
    // The 128-byte buffer for size 100 lies in bucket 6 and counts as 64.
    EXPECT_EQ(4u + 64u, manager->getCachedBytes());
    manager->freeCache();
    EXPECT_EQ(0u, manager->getCachedBytes());
    EXPECT_NE(nullptr, manager->allocate(6).get());
}

TEST(MemoryManager, GrowingExchangesBuffersThroughTheManager) {
    P<CMemoryManager> manager = createObject<CMemoryManager>(__FILE__, __LINE__, 30);
    P<IMemoryBlock> block = manager->allocate(10);
    std::memcpy(block->getData(), "0123456789", 10);
    // The block object stays the same while its buffer is swapped for one from the bucket that
    // fits 100; the 10 bytes in use move along.
    block->setCapacity(100);
    EXPECT_EQ(128, block->getCapacity());
    EXPECT_EQ(10, block->getSize());
    EXPECT_EQ(0, std::memcmp(block->getData(), "0123456789", 10));
    EXPECT_EQ(8u, manager->getCachedBytes());  // the old 16-byte buffer lies in bucket 3
    block->setCapacity(4);                     // never shrinks
    EXPECT_EQ(128, block->getCapacity());
    EXPECT_EQ(4, block->getSize());

    block->assign("0123456789", 10);
    // The block is its own source here, so its bytes must be read before the size changes.
    block->append(block.get());
    EXPECT_EQ(20, block->getSize());
    EXPECT_EQ(0, std::memcmp(block->getData(), "01234567890123456789", 20));
    block->setSize(200);  // grows again: bucket 7
    EXPECT_EQ(256, block->getCapacity());
    EXPECT_EQ(0, std::memcmp(block->getData(), "01234567890123456789", 20));
    // The outgrown 128-byte buffer adds 64 to the 8 already cached.
    EXPECT_EQ(8u + 64u, manager->getCachedBytes());

    P<CMemoryManager> small = createObject<CMemoryManager>(__FILE__, __LINE__, 4);
    P<IMemoryBlock> last = small->allocate(3);
    // 40 bytes lie past the four buckets, so no pooled buffer can be exchanged; the block must
    // come out of the exception unchanged.
    EXPECT_THROW(last->setCapacity(40), CCastError);
    EXPECT_EQ(4, last->getCapacity());
    EXPECT_EQ(3, last->getSize());
}

TEST(MemoryManager, FourThreadsAllocateAndRelease) {
    P<CMemoryManager> manager = createObject<CMemoryManager>(__FILE__, __LINE__, 30);
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The index t is captured by value because the loop goes on changing it. Manager and
        // counter are captured by reference, so the threads must be joined before either leaves
        // scope.
        threads.emplace_back([&manager, &failures, t] {
            std::vector<P<IMemoryBlock>> held;
            for (int i = 0; i < 3000; ++i) {
                int size = (i * 7 + t * 13) % 300;
                P<IMemoryBlock> block = manager->allocate(size);
                if (block->getSize() != size || block->getCapacity() <= size) ++failures;
                if (size > 0) std::memset(block->getData(), t, static_cast<size_t>(size));
                // Keeping every third block, at most 20 at a time, mixes long-lived blocks with
                // ones that go back to the pool at once.
                if (i % 3 == 0) held.push_back(block);
                if (held.size() > 20) held.erase(held.begin());
                // Each thread fills its blocks with its own number, so a buffer handed to two
                // threads at the same time shows up as a foreign byte.
                for (int k = 0; k < size; ++k) {
                    if (block->getData()[k] != t) {
                        ++failures;
                        break;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_GT(manager->getCachedBytes(), 0u);
    // The threads' vectors are gone after the joins, so no block holds the manager any more.
    EXPECT_EQ(1, manager->getRefCount());
    manager->freeCache();
    EXPECT_EQ(0u, manager->getCachedBytes());
}

TEST(MemoryManager, LivesWhileItsBlocksAreHeld) {
    P<IMemoryBlock> first, second;
    {
        P<CMemoryManager> manager = createObject<CMemoryManager>(__FILE__, __LINE__, 30);
        first = manager->allocate(20);
        second = manager->allocate(20);
        P<IMemoryBlock> cached = manager->allocate(3);
        cached = nullptr;
        EXPECT_EQ(2u, manager->getCachedBytes());
        // The local handle and the two blocks in use; the cached third block adds nothing.
        EXPECT_EQ(3, manager->getRefCount());
    }
    // A raw pointer that stays valid only while first or second is held; it must not be used after
    // both are released.
    CMemoryManager* manager = dynamic_cast<CCachedMemoryBlock*>(first.get())->getManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(2, manager->getRefCount());
    first = nullptr;
    EXPECT_EQ(1, manager->getRefCount());
    EXPECT_EQ(2u + 16u, manager->getCachedBytes());
    second = nullptr;  // the last holder: the manager dies and deletes its cached blocks
}
