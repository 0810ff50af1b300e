#include <windows.h>

#include <gtest/gtest.h>

#include "ThreadTestSupport.h"
#include "rilo/CThreadLocalStorage.h"
#include "rilo/CThreadLocalStorageManager.h"
#include "rilo/ISignalFactory.h"
#include "rilo/ISimpleThreadLocalStorageFactory.h"
#include "rilo/IThreadManager.h"

using namespace rilo;
using threadtests::CTracked;
using threadtests::waitForCount;

namespace {

/// Runs one step on a thread of the thread manager and joins it.
class CStep : public CObject {
public:
    typedef void (*Body)(CStep* step);
    CStep(Body body, IThreadLocalStorage* storage) : m_body(body), m_storage(storage), m_value(nullptr), m_object(nullptr) {}
    void run() { m_body(this); }

    Body m_body;
    IThreadLocalStorage* m_storage;
    void* m_value;
    IBase* m_object;
    volatile LONG m_destroyed = 0;
};

void runOnThread(CStep* step) {
    P<IThread> thread = getThreadManager()->createThread(ThreadCallback::member<CStep, &CStep::run>(step));
    thread->join(0);
}

DWORD WINAPI rawThreadBody(void* argument) {
    static_cast<CStep*>(argument)->run();
    return 0;
}

} // namespace

TEST(SimpleThreadLocalStorage, ValuesArePerThread) {
    P<ISimpleThreadLocalStorage> slot = getSimpleThreadLocalStorageFactory()->createStorage();
    int mine = 1;
    EXPECT_EQ(nullptr, slot->getValue());
    slot->setValue(&mine);
    EXPECT_EQ(&mine, slot->getValue());
    struct Other {
        ISimpleThreadLocalStorage* slot;
        void* seen;
        static DWORD WINAPI run(void* self) {
            Other* o = static_cast<Other*>(self);
            o->seen = o->slot->getValue();
            int theirs = 2;
            o->slot->setValue(&theirs);
            o->slot->setValue(nullptr);
            return 0;
        }
    } other = {slot.get(), &mine};
    HANDLE thread = CreateThread(nullptr, 0, &Other::run, &other, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(nullptr, other.seen);
    EXPECT_EQ(&mine, slot->getValue());
}

TEST(ThreadLocalStorage, GetOnAThreadThatStoredNothingGivesNull) {
    P<CThreadLocalStorage> storage(new CThreadLocalStorage(), adoptRef);
    CStep step([](CStep* s) {
        s->m_value = s->m_storage->getValue();
        s->m_object = s->m_storage->getObject();
    }, storage.get());
    step.m_value = &step;
    step.m_object = &step;
    runOnThread(&step);
    EXPECT_EQ(nullptr, step.m_value);
    EXPECT_EQ(nullptr, step.m_object);
}

TEST(ThreadLocalStorage, ValuesAndObjectsArePerThread) {
    P<CThreadLocalStorage> storage(new CThreadLocalStorage(), adoptRef);
    volatile LONG destroyed = 0;
    P<CTracked> mine(new CTracked(&destroyed), adoptRef);
    int value = 7;
    storage->setValue(&value);
    storage->setObject(mine.get());
    EXPECT_EQ(2, mine->getRefCount());
    CStep step([](CStep* s) {
        s->m_value = s->m_storage->getValue();
        s->m_object = s->m_storage->getObject();
    }, storage.get());
    runOnThread(&step);
    EXPECT_EQ(nullptr, step.m_value);
    EXPECT_EQ(nullptr, step.m_object);
    EXPECT_EQ(&value, storage->getValue());
    EXPECT_EQ(static_cast<IBase*>(mine.get()), storage->getObject());
    storage->setObject(nullptr);
    EXPECT_EQ(1, mine->getRefCount());
    storage->setValue(nullptr);
}

namespace {
volatile LONG g_threadObjectDestroyed = 0;
} // namespace

TEST(ThreadLocalStorage, ObjectsAreReleasedAtThreadEnd) {
    P<CThreadLocalStorage> storage(new CThreadLocalStorage(), adoptRef);
    g_threadObjectDestroyed = 0;
    CStep step([](CStep* s) {
        P<CTracked> object(new CTracked(&g_threadObjectDestroyed), adoptRef);
        s->m_storage->setObject(object.get());
        s->m_storage->setValue(s);
        // The shared slot too: its object goes at the same time.
        P<CTracked> second(new CTracked(&g_threadObjectDestroyed), adoptRef);
        getSharedThreadLocalStorage()->setObject(second.get());
    }, storage.get());
    runOnThread(&step);
    // The record is dropped before the finished signal is set, so join sees it done.
    EXPECT_EQ(2, g_threadObjectDestroyed);
}

TEST(ThreadLocalStorage, AThreadEndReportClearsTheCallersSlot) {
    CThreadLocalStorageManager* manager = getThreadLocalStorageManager();
    P<CThreadLocalStorage> storage(new CThreadLocalStorage(), adoptRef);
    volatile LONG destroyed = 0;
    CStep step([](CStep* s) {
        volatile LONG* counter = reinterpret_cast<volatile LONG*>(s->m_value);
        P<CTracked> object(new CTracked(counter), adoptRef);
        s->m_storage->setObject(object.get());
        getThreadLocalStorageManager()->onThreadExit(CThreadLocalStorageManager::CURRENT_THREAD);
        // The record is gone and the slot no longer points at it.
        s->m_object = s->m_storage->getObject();
        // Storing again starts a fresh record, dropped at the real end.
        P<CTracked> again(new CTracked(counter), adoptRef);
        s->m_storage->setObject(again.get());
    }, storage.get());
    step.m_value = const_cast<LONG*>(&destroyed);
    step.m_object = &step;
    runOnThread(&step);
    EXPECT_EQ(nullptr, step.m_object);
    EXPECT_EQ(2, destroyed);
    (void)manager;
}

TEST(ThreadLocalStorage, ThreadsNotMadeByTheManagerKeepTheirRecordUntilReported) {
    P<CThreadLocalStorage> storage(new CThreadLocalStorage(), adoptRef);
    volatile LONG destroyed = 0;
    CStep step([](CStep* s) {
        P<CTracked> object(new CTracked(reinterpret_cast<volatile LONG*>(s->m_value)), adoptRef);
        s->m_storage->setObject(object.get());
    }, storage.get());
    step.m_value = const_cast<LONG*>(&destroyed);
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, &rawThreadBody, &step, 0, &id);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(0, destroyed);
    getThreadLocalStorageManager()->onThreadExit(id);
    EXPECT_EQ(1, destroyed);
}

TEST(ThreadLocalStorage, FreeingASlotClearsItInEveryRecord) {
    volatile LONG destroyed = 0;
    P<CThreadLocalStorage> storage(new CThreadLocalStorage(), adoptRef);
    int index = storage->getSlotIndex();
    P<CTracked> object(new CTracked(&destroyed), adoptRef);
    storage->setObject(object.get());
    int value = 3;
    storage->setValue(&value);
    object = nullptr;
    EXPECT_EQ(0, destroyed);
    storage = nullptr; // frees the slot
    EXPECT_EQ(1, destroyed);
    // A later slot with the same index starts at null.
    P<CThreadLocalStorage> next(new CThreadLocalStorage(), adoptRef);
    EXPECT_EQ(index, next->getSlotIndex());
    EXPECT_EQ(nullptr, next->getValue());
    EXPECT_EQ(nullptr, next->getObject());
}

TEST(ThreadLocalStorageManager, SlotNumbering) {
    // A manager of its own, so the shared one's slots do not count.
    P<CThreadLocalStorageManager> manager(new CThreadLocalStorageManager(), adoptRef);
    EXPECT_EQ(0, manager->allocateSlot());
    EXPECT_EQ(1, manager->allocateSlot());
    EXPECT_EQ(2, manager->allocateSlot());
    struct Step { bool allocate; int index; int countAfter; };
    const Step steps[] = {
        {false, 1, 3}, // below the highest: marked
        {false, 2, 1}, // the highest: down past the marked 1, to slot 0 in use
        {true, 1, 2},  // handed out again by raising the count
        {false, 1, 1}, // now the highest: down to 1, slot 0 stays
        {true, 1, 2},
        {true, 2, 3},
        {false, 0, 3}, // lowest marked
        {false, 2, 2},
        {false, 1, 0}, // down through the marked slot 0
        {true, 0, 1},
    };
    for (const Step& s : steps) {
        if (s.allocate) {
            EXPECT_EQ(s.index, manager->allocateSlot());
        } else {
            manager->freeSlot(s.index);
        }
        EXPECT_EQ(s.countAfter, manager->getSlotCount()) << (s.allocate ? "allocate " : "free ") << s.index;
    }
}

TEST(ThreadLocalStorageManager, OwnManagerDropsRecordsAtDestruction) {
    volatile LONG destroyed = 0;
    P<CThreadLocalStorageManager> manager(new CThreadLocalStorageManager(), adoptRef);
    int slot = manager->allocateSlot();
    P<CTracked> object(new CTracked(&destroyed), adoptRef);
    manager->setObject(slot, object.get());
    EXPECT_EQ(static_cast<IBase*>(object.get()), manager->getObject(slot));
    object = nullptr;
    EXPECT_EQ(0, destroyed);
    manager = nullptr;
    EXPECT_EQ(1, destroyed);
}

TEST(ThreadLocalStorage, SharedSlotIsOneSingleton) {
    EXPECT_TRUE(getSharedThreadLocalStorage() != nullptr);
    EXPECT_EQ(getSharedThreadLocalStorage(), getSharedThreadLocalStorage());
}

namespace {

/// A thread manager whose every thread has the same id, as after an id reuse.
class CFixedIdThreadManager : public CObject, public IThreadManager {
public:
    P<IThread> createThread(const ThreadCallback&) override { return P<IThread>(); }
    void yield(bool) override {}
    void sleep(unsigned) override {}
    uint64_t getCurrentThreadId() override { return 4711; }
    bool isMainThread() override { return false; }
};

struct ReuseStep {
    CThreadLocalStorageManager* manager;
    int slot;
    volatile LONG* destroyed;
    LONG destroyedBefore;
    LONG destroyedAfter;
    void* valueSeen;
    static DWORD WINAPI leave(void* self) {
        ReuseStep* s = static_cast<ReuseStep*>(self);
        P<CTracked> object(new CTracked(s->destroyed), adoptRef);
        s->manager->setObject(s->slot, object.get());
        return 0; // ends without reporting: its record stays
    }
    static DWORD WINAPI reuse(void* self) {
        ReuseStep* s = static_cast<ReuseStep*>(self);
        s->destroyedBefore = *s->destroyed;
        s->valueSeen = s->manager->getValue(s->slot);
        int value = 1;
        s->manager->setValue(s->slot, &value); // drops the old record of the same id
        s->destroyedAfter = *s->destroyed;
        s->manager->onThreadExit(CThreadLocalStorageManager::CURRENT_THREAD);
        return 0;
    }
};

void runRaw(LPTHREAD_START_ROUTINE body, void* argument) {
    HANDLE thread = CreateThread(nullptr, 0, body, argument, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

} // namespace

TEST(ThreadLocalStorageManager, AReusedThreadIdDropsTheOldRecord) {
    P<CFixedIdThreadManager> ids(new CFixedIdThreadManager(), adoptRef);
    P<CThreadLocalStorageManager> manager(new CThreadLocalStorageManager(ids.get()), adoptRef);
    volatile LONG destroyed = 0;
    ReuseStep step = {manager.get(), manager->allocateSlot(), &destroyed, -1, -1, &step};
    runRaw(&ReuseStep::leave, &step);
    EXPECT_EQ(0, destroyed);
    runRaw(&ReuseStep::reuse, &step);
    EXPECT_EQ(0, step.destroyedBefore);
    EXPECT_EQ(nullptr, step.valueSeen); // a get makes no record and sees nothing
    EXPECT_EQ(1, step.destroyedAfter);
}
