#ifndef CUDACOMMON_TSIZEDQUEUE_H
#define CUDACOMMON_TSIZEDQUEUE_H

#include <cstdint>

#include "cudaCommon/CSemaphore.h"
#include "cudaCommon/ISizedQueueListener.h"
#include "rilo/CMutexLock.h"
#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/IMutexFactory.h"
#include "rilo/P.h"
#include "rilo/PFrail.h"

namespace cudaCommon {

/// A bounded blocking ring buffer of values of T, safe for any number of producers and
/// consumers. Blocking happens only in the semaphore waits, outside the lock; values
/// leave in the order they entered. Values are copied; pointed-to objects are not owned.
template <class T, uint32_t DefaultCapacity = 32>
class TSizedQueue : public rilo::CObject {
public:
    explicit TSizedQueue(uint32_t capacity = DefaultCapacity)
        : m_items(new T[capacity]()),
          m_lock(rilo::createMutex()),
          m_freeSlots(makeSemaphore(static_cast<int32_t>(capacity), static_cast<int32_t>(capacity))),
          m_filledSlots(makeSemaphore(0, static_cast<int32_t>(capacity))),
          m_capacity(capacity),
          m_count(0),
          m_head(0),
          m_tail(0) {}

    ~TSizedQueue() override { delete[] m_items; }

    /// Waits up to timeout ms (-1: without limit, 0: not at all) for a free slot.
    virtual bool enqueue(const T& value, int timeout) {
        if (!m_freeSlots->wait(static_cast<uint32_t>(timeout))) return false;
        uint32_t oldCount;
        rilo::PFrail<ISizedQueueListener> listener;
        {
            rilo::CMutexLock lock(m_lock);
            m_items[m_tail] = value;
            if (++m_tail == m_capacity) m_tail = 0;
            oldCount = m_count++;
            m_filledSlots->release();
            listener = m_listener;
        }
        if (listener && oldCount == 0) listener->onQueueNotEmpty(this);
        return true;
    }

    /// Waits up to timeout ms for a value; on failure out is left as it was.
    virtual bool dequeue(T& out, int timeout) {
        if (!m_filledSlots->wait(static_cast<uint32_t>(timeout))) return false;
        uint32_t oldCount;
        rilo::PFrail<ISizedQueueListener> listener;
        {
            rilo::CMutexLock lock(m_lock);
            out = m_items[m_head];
            if (++m_head == m_capacity) m_head = 0;
            oldCount = m_count--;
            m_freeSlots->release();
            listener = m_listener;
        }
        if (listener && oldCount == m_capacity) listener->onQueueNotFull(this);
        return true;
    }

    /// Drops every value held, without looking at it or telling the listener.
    /// Always answers false.
    virtual bool clear() {
        while (m_filledSlots->wait(0)) {
            rilo::CMutexLock lock(m_lock);
            if (++m_head == m_capacity) m_head = 0;
            --m_count;
            m_freeSlots->release();
        }
        return false;
    }

    /// Attaches (or with null detaches) the state listener; counted says whether the
    /// queue keeps the listener alive.
    void setListener(ISizedQueueListener* listener, bool counted) {
        rilo::PFrail<ISizedQueueListener> next(listener, counted);
        rilo::CMutexLock lock(m_lock);
        m_listener = next;
    }

    TSizedQueue(const TSizedQueue&) = delete;
    TSizedQueue& operator=(const TSizedQueue&) = delete;

private:
    T* m_items;
    rilo::P<rilo::IMutex> m_lock;
    rilo::P<CSemaphore> m_freeSlots;
    rilo::P<CSemaphore> m_filledSlots;
    uint32_t m_capacity;
    uint32_t m_count;
    uint32_t m_head;
    uint32_t m_tail;
    rilo::PFrail<ISizedQueueListener> m_listener;
};

} // namespace cudaCommon

#endif
