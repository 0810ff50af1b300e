#ifndef RILO_CTHREADLOCALSTORAGEMANAGER_H
#define RILO_CTHREADLOCALSTORAGEMANAGER_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/ISimpleThreadLocalStorage.h"
#include "rilo/IThreadManager.h"
#include "rilo/P.h"

namespace rilo {

/// Keeps one record of entries per thread for the managed slots; the calling
/// thread's record is found through a simple slot of its own.
class CThreadLocalStorageManager : public CObject {
public:
    /// The id that means "the calling thread" for onThreadExit.
    static const uint64_t CURRENT_THREAD = ~static_cast<uint64_t>(0);

    CThreadLocalStorageManager();
    /// With a thread manager of the caller's choice (it supplies the thread ids).
    explicit CThreadLocalStorageManager(IThreadManager* threadManager);
    ~CThreadLocalStorageManager() override;

    int allocateSlot();
    void freeSlot(int index);
    void setValue(int index, void* value);
    void* getValue(int index);
    void setObject(int index, IBase* object);
    IBase* getObject(int index);
    /// Drops the thread's record (releasing its objects).
    void onThreadExit(uint64_t id);

    /// The number of slot indexes handed out (for diagnostics and tests).
    int getSlotCount();

private:
    struct Entry {
        void* value;
        IBase* object;
    };
    struct ThreadRecord {
        uint64_t threadId;
        int capacity;
        Entry* entries;
        ThreadRecord* next;
    };

    ThreadRecord* getThreadRecord(int index);
    static void freeThreadRecord(ThreadRecord* record);

    CThreadLocalStorageManager(const CThreadLocalStorageManager&) = delete;
    CThreadLocalStorageManager& operator=(const CThreadLocalStorageManager&) = delete;

    P<ISimpleThreadLocalStorage> m_slot;
    P<IMutex> m_mutex;
    P<IThreadManager> m_threadManager;
    ThreadRecord* m_records;
    int m_slotCount;
    unsigned char* m_freeMarks;
    int m_freeMarksSize;
};

/// The process-wide manager.
CThreadLocalStorageManager* getThreadLocalStorageManager();

} // namespace rilo

#endif
