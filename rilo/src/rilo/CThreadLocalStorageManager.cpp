/*
 * Gives any number of indexed slots to each thread while using one simple thread-local slot, which
 * points to the thread's own record of entries. The records are also linked in a list guarded by
 * the mutex, so that freeing an index, the end of a thread and the destructor can reach the
 * records of other threads. An entry holds a plain pointer, which is not owned, and an object, on
 * which it holds a reference.
 */
#include "rilo/CThreadLocalStorageManager.h"

#include <cstring>

#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/ISimpleThreadLocalStorageFactory.h"
#include "rilo/globalInstance.h"

namespace rilo {

CThreadLocalStorageManager::CThreadLocalStorageManager() : CThreadLocalStorageManager(getThreadManager()) {}

CThreadLocalStorageManager::CThreadLocalStorageManager(IThreadManager* threadManager)
    : m_slot(getSimpleThreadLocalStorageFactory()->createStorage()),
      m_mutex(createMutex()),
      m_threadManager(threadManager),
      m_records(nullptr),
      m_slotCount(0),
      m_freeMarks(nullptr),
      m_freeMarksSize(0) {}

CThreadLocalStorageManager::~CThreadLocalStorageManager() {
    while (m_records) {
        ThreadRecord* record = m_records;
        m_records = record->next;
        freeThreadRecord(record);
    }
    delete[] m_freeMarks;
    m_freeMarks = nullptr;
    m_threadManager = nullptr;
    m_mutex = nullptr;
    m_slot = nullptr;
}

// Gives up the references held by the entries. Callers unlink the record from the list first, so
// no other thread can find it while it is being destroyed.
void CThreadLocalStorageManager::freeThreadRecord(ThreadRecord* record) {
    for (int i = 0; i < record->capacity; ++i) {
        if (record->entries[i].object) record->entries[i].object->release();
    }
    delete[] record->entries;
    delete record;
}

CThreadLocalStorageManager::ThreadRecord* CThreadLocalStorageManager::getThreadRecord(int index) {
    // No lock is needed for this lookup, since the slot yields the calling thread's own record.
    ThreadRecord* record = static_cast<ThreadRecord*>(m_slot->getValue());
    if (!record) {
        record = new ThreadRecord();
        record->threadId = m_threadManager->getCurrentThreadId();
        record->capacity = 0;
        record->entries = nullptr;
        record->next = nullptr;
        ThreadRecord* stale = nullptr;
        {
            CMutexLock lock(m_mutex);
            // A record left by an earlier thread with the same id whose end was not reported.
            for (ThreadRecord** link = &m_records; *link; link = &(*link)->next) {
                if ((*link)->threadId == record->threadId) {
                    stale = *link;
                    *link = stale->next;
                    break;
                }
            }
            record->next = m_records;
            m_records = record;
            m_slot->setValue(record);
        }
        // Released outside the lock: an object's destructor may use thread-local storage.
        if (stale) freeThreadRecord(stale);
    }
    if (index >= record->capacity) {
        // Another thread may be clearing an index in this record through freeSlot, so entries and
        // capacity must change under the lock.
        CMutexLock lock(m_mutex);
        // Grows to all allocated slots at once: with 5 slots and index 2 the array gets 5 entries,
        // which spares a new copy for each later index.
        int capacity = m_slotCount > index ? m_slotCount : index + 1;
        Entry* entries = new Entry[capacity];
        for (int i = 0; i < capacity; ++i) {
            if (i < record->capacity) {
                // The references move along with the pointers, so the old array is deleted without
                // releasing anything.
                entries[i] = record->entries[i];
            } else {
                entries[i].value = nullptr;
                entries[i].object = nullptr;
            }
        }
        delete[] record->entries;
        record->entries = entries;
        record->capacity = capacity;
    }
    return record;
}

int CThreadLocalStorageManager::allocateSlot() {
    CMutexLock lock(m_mutex);
    // Indexes are handed out at the top; a gap left by a freed slot is not filled until the count
    // has dropped below it.
    return m_slotCount++;
}

int CThreadLocalStorageManager::getSlotCount() {
    CMutexLock lock(m_mutex);
    return m_slotCount;
}

void CThreadLocalStorageManager::freeSlot(int index) {
    if (index < 0) return;
    IBase** released = nullptr;
    int releasedCount = 0;
    {
        CMutexLock lock(m_mutex);
        int recordCount = 0;
        for (ThreadRecord* record = m_records; record; record = record->next) ++recordCount;
        // A record has at most one object under this index, so the number of records is room
        // enough.
        released = new IBase*[recordCount > 0 ? recordCount : 1];
        for (ThreadRecord* record = m_records; record; record = record->next) {
            if (record->capacity > index) {
                if (record->entries[index].object) released[releasedCount++] = record->entries[index].object;
                // Every thread's entry is cleared, because the index may be handed out again and
                // the new user must not see old values.
                record->entries[index].value = nullptr;
                record->entries[index].object = nullptr;
            }
        }
        // Freeing the top index also takes back marked ones below it. With 5 slots of which 2 and
        // 3 are marked, freeing 4 lowers the count to 2. Marks are cleared on the way, as these
        // indexes can be used anew.
        if (index == m_slotCount - 1) {
            m_slotCount = index;
            while (m_slotCount > 0 && m_slotCount - 1 < m_freeMarksSize && m_freeMarks[m_slotCount - 1]) {
                m_freeMarks[m_slotCount - 1] = 0;
                --m_slotCount;
            }
        } else if (index < m_slotCount) {
            if (index >= m_freeMarksSize) {
                int size = m_slotCount;
                unsigned char* marks = new unsigned char[size];
                // The new part must start as zero, or slots still in use would count as freed.
                std::memset(marks, 0, size);
                if (m_freeMarksSize > 0) std::memcpy(marks, m_freeMarks, m_freeMarksSize);
                delete[] m_freeMarks;
                m_freeMarks = marks;
                m_freeMarksSize = size;
            }
            m_freeMarks[index] = 1;
        }
    }
    // Released outside the lock, for the same reason as in getThreadRecord.
    for (int i = 0; i < releasedCount; ++i) released[i]->release();
    delete[] released;
}

void CThreadLocalStorageManager::setValue(int index, void* value) {
    getThreadRecord(index)->entries[index].value = value;
}

void* CThreadLocalStorageManager::getValue(int index) {
    ThreadRecord* record = static_cast<ThreadRecord*>(m_slot->getValue());
    // Reading never creates a record: a thread that has stored nothing gets null.
    if (!record || index < 0 || index >= record->capacity) return nullptr;
    return record->entries[index].value;
}

void CThreadLocalStorageManager::setObject(int index, IBase* object) {
    ThreadRecord* record = getThreadRecord(index);
    // The new reference is taken before the old one is dropped, so storing the same object again
    // cannot destroy it. The entry is updated before the release, since a destructor run by it may
    // look at this slot.
    if (object) object->addRef();
    IBase* old = record->entries[index].object;
    record->entries[index].object = object;
    if (old) old->release();
}

IBase* CThreadLocalStorageManager::getObject(int index) {
    ThreadRecord* record = static_cast<ThreadRecord*>(m_slot->getValue());
    if (!record || index < 0 || index >= record->capacity) return nullptr;
    return record->entries[index].object;
}

// Drops the record of the given thread, if there is one. It is unlinked under the lock but freed
// after it, because releasing the objects may lead back into this class.
void CThreadLocalStorageManager::onThreadExit(uint64_t id) {
    if (id == CURRENT_THREAD) id = m_threadManager->getCurrentThreadId();
    ThreadRecord* found = nullptr;
    {
        CMutexLock lock(m_mutex);
        for (ThreadRecord** link = &m_records; *link; link = &(*link)->next) {
            if ((*link)->threadId == id) {
                found = *link;
                *link = found->next;
                break;
            }
        }
        // The calling thread's slot must not keep pointing at a record that is dropped.
        if (found && m_slot->getValue() == found) m_slot->setValue(nullptr);
    }
    if (found) freeThreadRecord(found);
}

CThreadLocalStorageManager* getThreadLocalStorageManager() {
    return globalInstance<CThreadLocalStorageManager, CThreadLocalStorageManager>().get();
}

} // namespace rilo
