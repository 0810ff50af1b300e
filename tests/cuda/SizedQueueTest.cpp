/*
 * Exercises the counting semaphore and the bounded queue, first on one thread and then with
 * blocked and competing threads. A timeout of 0 asks for an answer at once, a positive one is a
 * wait in milliseconds, and -1 waits until the other side acts. The single-threaded tests fix
 * capacity, order and untouched out values; the threaded ones show that enqueue and dequeue wake
 * each other. The last test counts the calls a listener gets when the queue leaves its empty or
 * full state.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "cudaCommon/CSemaphore.h"
#include "cudaCommon/TSizedQueue.h"
#include "rilo/CObject.h"

using cudaCommon::TSizedQueue;

namespace {

typedef TSizedQueue<int, 32> IntQueue;

rilo::P<IntQueue> makeQueue() { return rilo::adopt(new IntQueue()); }

ULONGLONG now() { return GetTickCount64(); }

} // namespace

// Starts at 1 of at most 2. After one wait the count is 0, and three releases bring it to 2, not
// 3, so exactly two more waits succeed.
TEST(Semaphore, CountsUpToItsMaximum) {
    rilo::P<cudaCommon::CSemaphore> semaphore = cudaCommon::makeSemaphore(1, 2);
    EXPECT_TRUE(semaphore->wait(0));
    EXPECT_FALSE(semaphore->wait(0));
    semaphore->release();
    semaphore->release();
    semaphore->release();  // beyond the maximum: ignored
    EXPECT_TRUE(semaphore->wait(0));
    EXPECT_TRUE(semaphore->wait(0));
    EXPECT_FALSE(semaphore->wait(0));
}

TEST(Semaphore, TimedWaitExpires) {
    rilo::P<cudaCommon::CSemaphore> semaphore = cudaCommon::makeSemaphore(0, 1);
    ULONGLONG start = now();
    EXPECT_FALSE(semaphore->wait(60));
    // The bound lies below the 60 ms asked for because GetTickCount64 advances in steps of roughly
    // 10 to 16 ms, so a full wait can measure short.
    EXPECT_GE(now() - start, 45u);
}

TEST(SizedQueue, FullQueueRefusesWithoutWaiting) {
    rilo::P<IntQueue> queue = makeQueue();
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(queue->enqueue(i, 0)) << i;
    ULONGLONG start = now();
    EXPECT_FALSE(queue->enqueue(32, 0));
    EXPECT_LT(now() - start, 50u);
    int value = -1;
    // Taking out 0 frees one slot: 32 then fits and 33 is refused again.
    ASSERT_TRUE(queue->dequeue(value, 0));
    EXPECT_EQ(0, value);
    EXPECT_TRUE(queue->enqueue(32, 0));
    EXPECT_FALSE(queue->enqueue(33, 0));
}

TEST(SizedQueue, EmptyDequeueLeavesTheOutValue) {
    rilo::P<IntQueue> queue = makeQueue();
    int value = 1234;
    ULONGLONG start = now();
    EXPECT_FALSE(queue->dequeue(value, 0));
    EXPECT_EQ(1234, value);
    EXPECT_FALSE(queue->dequeue(value, 50));
    EXPECT_EQ(1234, value);
    // Covers the 50 ms wait, less some room for the coarse tick count.
    EXPECT_GE(now() - start, 35u);
}

// Sends 45 values through 32 slots, so slots must be reused. Each pass of the loop puts in i and
// takes out i - 5: the first returns 0, the last, with i = 44, returns 39. The final drain yields
// 40 to 44 and leaves next at 45.
TEST(SizedQueue, IndicesWrapAndOrderIsKept) {
    rilo::P<IntQueue> queue = makeQueue();
    // Keep a few values inside so head and tail wrap at different moments.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(queue->enqueue(i, 0));
    int next = 0;
    for (int i = 5; i < 45; ++i) {
        ASSERT_TRUE(queue->enqueue(i, 0));
        int value = -1;
        ASSERT_TRUE(queue->dequeue(value, 0));
        EXPECT_EQ(next++, value);
    }
    int value = -1;
    while (queue->dequeue(value, 0)) EXPECT_EQ(next++, value);
    EXPECT_EQ(45, next);
}

TEST(SizedQueue, ClearEmptiesAndFreesEverySlot) {
    rilo::P<IntQueue> queue = makeQueue();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(queue->enqueue(i, 0));
    // The result is false here with five values inside, and false again at the end of the test for
    // an empty queue.
    EXPECT_FALSE(queue->clear());
    int value = 77;
    EXPECT_FALSE(queue->dequeue(value, 0));
    EXPECT_EQ(77, value);
    // All 32 slots must be free again. If the five cleared values still counted, this loop would
    // stop after 27.
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(queue->enqueue(100 + i, 0)) << i;
    EXPECT_FALSE(queue->enqueue(200, 0));
    ASSERT_TRUE(queue->dequeue(value, 0));
    EXPECT_EQ(100, value);  // nothing of before the clear is left
    EXPECT_FALSE(makeQueue()->clear());
}

// The constructor argument 3 is the limit here, although the template argument is 32.
TEST(SizedQueue, CapacityIsTheConstructorArgument) {
    rilo::P<TSizedQueue<int, 32> > queue = rilo::adopt(new TSizedQueue<int, 32>(3));
    EXPECT_TRUE(queue->enqueue(1, 0));
    EXPECT_TRUE(queue->enqueue(2, 0));
    EXPECT_TRUE(queue->enqueue(3, 0));
    EXPECT_FALSE(queue->enqueue(4, 0));
}

// The pointer member is copied as a pointer: the dequeued item refers to the same target, whose
// value stays 5.
TEST(SizedQueue, ValuesOfAStructAreCopied) {
    struct Item {
        int* pointer;
        unsigned frame;
    };
    rilo::P<TSizedQueue<Item, 32> > queue = rilo::adopt(new TSizedQueue<Item, 32>());
    int target = 5;
    ASSERT_TRUE(queue->enqueue(Item{&target, 9}, 0));
    Item out{nullptr, 0};
    ASSERT_TRUE(queue->dequeue(out, 0));
    EXPECT_EQ(&target, out.pointer);
    EXPECT_EQ(9u, out.frame);
    EXPECT_EQ(5, target);
}

TEST(SizedQueue, BlockedDequeueWakesOnEnqueueFromAnotherThread) {
    rilo::P<IntQueue> queue = makeQueue();
    std::atomic<int> received(-1);
    std::atomic<bool> done(false);
    std::thread consumer([&] {
        int value = -1;
        if (queue->dequeue(value, -1)) received = value;
        done = true;
    });
    // Gives the consumer time to reach its wait. A consumer that starts late also leaves done
    // false, so a slow machine cannot fail the check.
    Sleep(150);
    EXPECT_FALSE(done.load());
    ASSERT_TRUE(queue->enqueue(42, 0));
    consumer.join();
    EXPECT_EQ(42, received.load());
}

// Mirror of the test above: a full queue holds the producer until 0 is taken out. The value 32
// then enters at the end, so 1 to 32 come out in order.
TEST(SizedQueue, BlockedEnqueueWakesOnDequeueFromAnotherThread) {
    rilo::P<IntQueue> queue = makeQueue();
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(queue->enqueue(i, 0));
    std::atomic<bool> done(false);
    std::atomic<bool> accepted(false);
    std::thread producer([&] {
        accepted = queue->enqueue(32, -1);
        done = true;
    });
    Sleep(150);
    EXPECT_FALSE(done.load());
    int value = -1;
    ASSERT_TRUE(queue->dequeue(value, 0));
    producer.join();
    EXPECT_TRUE(accepted.load());
    for (int expected = 1; expected <= 32; ++expected) {
        ASSERT_TRUE(queue->dequeue(value, 0));
        EXPECT_EQ(expected, value);
    }
}

TEST(SizedQueue, ProducersAndConsumersLoseNothing) {
    rilo::P<IntQueue> queue = makeQueue();
    const int perProducer = 2000;
    std::atomic<long long> sum(0);
    std::atomic<int> taken(0);
    std::vector<std::thread> threads;
    // p is captured by value because the loop variable changes while the threads already run.
    // Producer 0 sends 1 to 2000 and producer 1 sends 2001 to 4000.
    for (int p = 0; p < 2; ++p)
        threads.emplace_back([&, p] {
            for (int i = 1; i <= perProducer; ++i) queue->enqueue(p * perProducer + i, -1);
        });
    for (int c = 0; c < 2; ++c)
        threads.emplace_back([&] {
            int value;
            // A consumer draws a number before it waits. Just 4000 numbers lead to a dequeue, as
            // many as there are values, so no consumer is left blocked on an empty queue at the
            // end.
            while (taken.fetch_add(1) < 2 * perProducer) {
                queue->dequeue(value, -1);
                sum += value;
            }
        });
    for (std::thread& t : threads) t.join();
    // The values are 1 to 4000, so the sum must be 4000 * 4001 / 2 = 8002000. A lost value would
    // change it; the order among threads is not checked.
    const long long n = 2 * perProducer;
    EXPECT_EQ(n * (n + 1) / 2, sum.load());
    int value;
    EXPECT_FALSE(queue->dequeue(value, 0));
}

namespace {

// Counts the two notifications and remembers the sender. The sender is a plain pointer without a
// reference, meant for comparing identity.
class RecordingListener : public rilo::CObject, public cudaCommon::ISizedQueueListener {
public:
    void onQueueNotEmpty(rilo::IBase* queue) override {
        ++notEmpty;
        lastQueue = queue;
    }
    void onQueueNotFull(rilo::IBase* queue) override {
        ++notFull;
        lastQueue = queue;
    }
    int notEmpty = 0;
    int notFull = 0;
    rilo::IBase* lastQueue = nullptr;
};

} // namespace

// Capacity 2 makes both transitions easy to reach. Only the step from 0 to 1 value raises
// notEmpty, and only the step from 2 to 1 raises notFull; moving from 1 to 2 or from 1 to 0 tells
// the listener nothing.
TEST(SizedQueue, ListenerHearsOfEmptyAndFullTransitions) {
    rilo::P<TSizedQueue<int, 32> > queue = rilo::adopt(new TSizedQueue<int, 32>(2));
    rilo::P<RecordingListener> listener = rilo::adopt(new RecordingListener());
    queue->setListener(listener.get(), false);
    int value;
    ASSERT_TRUE(queue->enqueue(1, 0));  // empty -> not empty
    EXPECT_EQ(1, listener->notEmpty);
    // Compared as IBase pointers, since converting an object to one of its bases may change the
    // address.
    EXPECT_EQ(static_cast<rilo::IBase*>(queue.get()), listener->lastQueue);
    ASSERT_TRUE(queue->enqueue(2, 0));
    EXPECT_EQ(1, listener->notEmpty);
    EXPECT_EQ(0, listener->notFull);
    ASSERT_TRUE(queue->dequeue(value, 0));  // full -> not full
    EXPECT_EQ(1, listener->notFull);
    ASSERT_TRUE(queue->dequeue(value, 0));
    EXPECT_EQ(1, listener->notFull);
    ASSERT_TRUE(queue->enqueue(3, 0));
    ASSERT_TRUE(queue->enqueue(4, 0));
    EXPECT_EQ(2, listener->notEmpty);
    EXPECT_FALSE(queue->clear());  // not told
    EXPECT_EQ(2, listener->notEmpty);
    EXPECT_EQ(1, listener->notFull);
    // The listener is declared after the queue and so is released before it; detaching first ends
    // the link while both exist.
    queue->setListener(nullptr, false);
}
