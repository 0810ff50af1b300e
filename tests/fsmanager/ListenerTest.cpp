/*
 * Drives a CFileSystemManager holding two recording file systems, A and B, with listeners that
 * write into the same log, and compares that log with the exact calls expected. A volume event
 * starts at fire() on a file system, reaches the manager, which listens there itself, and goes on
 * from the manager to the listeners in its list. Event tests clear the log after their set-up,
 * since adding a listener also leaves entries in it. Order counts in the comparisons, so a changed
 * calling order fails a test as a missing call does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CFileSystemManager.h"

#include "fsStandIns.h"

using namespace rilo;
using namespace fstest;

namespace {

// The log is declared first so that it is destroyed last: the file systems and listeners write to
// it through raw pointers.
struct Fixture {
    Log log;
    P<CRecordingFileSystem> a = adopt(new CRecordingFileSystem("A", &log, {"alpha"}));
    P<CRecordingFileSystem> b = adopt(new CRecordingFileSystem("B", &log, {"beta"}));
    P<CFileSystemManager> manager = adopt(new CFileSystemManager());
    Fixture() {
        // The order matters: B, registered last, is expected ahead of A in the logs below.
        manager->registerFileSystem(a.get());
        manager->registerFileSystem(b.get());
    }
    P<CRecordingListener> listener(const char* name) { return adopt(new CRecordingListener(name, &log)); }
};

// Runs the steps on one manager, each building on the list the step before left. After three adds
// the list is one, two, one, yet each file system holds the manager just once; only the first add
// and the last removal reach A and B.
TEST(FileSystemManagerListeners, SubscribeExactlyWhileListened) {
    Fixture f;
    P<CRecordingListener> one = f.listener("one");
    P<CRecordingListener> two = f.listener("two");
    P<IFileSystemVolumeListener> twoCounted = two;
    struct Step {
        const char* what;
        std::function<void()> run;
        Log calls;
        int listening;  // entries the manager holds with each file system
    } steps[] = {
        {"first add", [&] { f.manager->addVolumeListener(one.get()); }, {"B.addVolumeListener frail", "A.addVolumeListener frail"}, 1},
        {"second add, counted", [&] { f.manager->addVolumeListener(twoCounted); }, {}, 1},
        {"first add again", [&] { f.manager->addVolumeListener(one.get()); }, {}, 1},
        {"remove one entry", [&] { f.manager->removeVolumeListener(one.get()); }, {}, 1},
        {"remove the other one entry", [&] { f.manager->removeVolumeListener(one.get()); }, {}, 1},
        {"remove a stranger", [&] { f.manager->removeVolumeListener(one.get()); }, {}, 1},
        {"remove the last", [&] { f.manager->removeVolumeListener(two.get()); }, {"B.removeVolumeListener", "A.removeVolumeListener"}, 0},
        {"remove from the empty list", [&] { f.manager->removeVolumeListener(two.get()); }, {}, 0},
        {"add after emptying", [&] { f.manager->addVolumeListener(two.get()); }, {"B.addVolumeListener frail", "A.addVolumeListener frail"}, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each step is compared with its own calls only, while the listener counts carry over.
        f.log.clear();
        s.run();
        EXPECT_EQ(s.calls, f.log);
        EXPECT_EQ(s.listening, f.a->listenerCount());
        EXPECT_EQ(s.listening, f.b->listenerCount());
    }
}

// The inner block drops the test's only counted pointer, so the event at the end can reach the
// listener only if the manager's entry keeps it alive.
TEST(FileSystemManagerListeners, CountedEntriesHoldTheirListener) {
    Fixture f;
    CRecordingListener* raw = new CRecordingListener("held", &f.log);
    {
        P<IFileSystemVolumeListener> counted = adopt<IFileSystemVolumeListener>(raw);
        f.manager->addVolumeListener(counted);
    }
    P<IURI> root = uri("alpha:/");
    f.log.clear();
    f.a->fire(true, root.get());
    EXPECT_EQ((Log{"held.added alpha:/"}), f.log);
    // This drops the last reference, so raw must not be used after it.
    f.manager->removeVolumeListener(raw);
}

TEST(FileSystemManagerListeners, RegisteringAndUnregisteringFollowTheList) {
    Fixture f;
    P<CRecordingFileSystem> c = adopt(new CRecordingFileSystem("C", &f.log, {"gamma"}));
    f.manager->registerFileSystem(c.get());
    // With no listener in the list, a new file system is not subscribed to.
    EXPECT_EQ(Log{}, f.log);
    f.manager->unregisterFileSystem(c.get());
    // Told to drop the manager whether or not it was listening.
    EXPECT_EQ((Log{"C.removeVolumeListener"}), f.log);

    P<CRecordingListener> l = f.listener("l");
    f.manager->addVolumeListener(l.get());
    f.log.clear();
    f.manager->registerFileSystem(c.get());
    // Now that l listens, registering subscribes at once, and only C is called.
    EXPECT_EQ((Log{"C.addVolumeListener frail"}), f.log);
    EXPECT_EQ(1, c->listenerCount());
    f.manager->unregisterFileSystem(c.get());
    EXPECT_EQ(0, c->listenerCount());
    f.log.clear();
    f.manager->unregisterFileSystem(c.get());
    // C is no longer registered, so a second unregister doesn't reach it.
    EXPECT_EQ(Log{}, f.log);
    // The entry for l is frail and l is destroyed before the fixture, so it has to come off the
    // list here.
    f.manager->removeVolumeListener(l.get());
}

// The list is one, two, one, and a listener added twice is told twice. The event from A carries a
// beta: root to show that the root is passed on as given, whichever file system fires.
TEST(FileSystemManagerListeners, FanOutLastAddedFirstAsTheManager) {
    Fixture f;
    P<CRecordingListener> one = f.listener("one");
    P<CRecordingListener> two = f.listener("two");
    f.manager->addVolumeListener(one.get());
    f.manager->addVolumeListener(two.get());
    f.manager->addVolumeListener(one.get());
    P<IURI> root = uri("beta:/volume/");
    f.log.clear();
    f.b->fire(true, root.get());
    f.a->fire(false, root.get());
    EXPECT_EQ((Log{"one.added beta:/volume/", "two.added beta:/volume/", "one.added beta:/volume/",
                   "one.removed beta:/volume/", "two.removed beta:/volume/", "one.removed beta:/volume/"}),
              f.log);
    // Listeners see the manager as reporter, not A or B. The cast gives the address of its
    // IFileSystem part, which is the pointer they were handed.
    EXPECT_EQ(static_cast<IFileSystem*>(f.manager.get()), two->lastReporter);
    EXPECT_EQ(root.get(), two->lastRoot);
    f.manager->removeVolumeListener(one.get());
    // Each call takes off one entry, and one was added twice.
    f.manager->removeVolumeListener(one.get());
    f.manager->removeVolumeListener(two.get());
}

TEST(FileSystemManagerListeners, AListenerMayRemoveListenersWhileTold) {
    Fixture f;
    P<CRecordingListener> first = f.listener("first");
    P<CRecordingListener> second = f.listener("second");
    P<CRecordingListener> third = f.listener("third");
    f.manager->addVolumeListener(first.get());
    f.manager->addVolumeListener(second.get());
    f.manager->addVolumeListener(P<IFileSystemVolumeListener>(third));
    // Told first, it removes itself and the listener told last.
    third->hook = [&] {
        f.manager->removeVolumeListener(third.get());
        f.manager->removeVolumeListener(first.get());
    };
    P<IURI> root = uri("alpha:/");
    f.log.clear();
    f.a->fire(true, root.get());
    // The round keeps to the list it started with: first is still told although third's hook has
    // just removed it. The next event shows the removals, with second alone left.
    EXPECT_EQ((Log{"third.added alpha:/", "second.added alpha:/", "first.added alpha:/"}), f.log);
    f.log.clear();
    f.a->fire(true, root.get());
    EXPECT_EQ((Log{"second.added alpha:/"}), f.log);
    f.manager->removeVolumeListener(second.get());
}

TEST(FileSystemManagerListeners, AFailingListenerIsSkipped) {
    Fixture f;
    P<CRecordingListener> calm = f.listener("calm");
    P<CRecordingListener> failing = f.listener("failing");
    failing->hook = [] { throw CError(String("listener failed")); };
    f.manager->addVolumeListener(calm.get());
    // Added last, the failing listener is told first, so calm is heard only if the manager goes on
    // after the error.
    f.manager->addVolumeListener(failing.get());
    P<IURI> root = uri("alpha:/");
    f.log.clear();
    EXPECT_NO_THROW(f.a->fire(false, root.get()));
    // The failing listener appears too, because it logs before its hook throws.
    EXPECT_EQ((Log{"failing.removed alpha:/", "calm.removed alpha:/"}), f.log);
    f.manager->removeVolumeListener(calm.get());
    f.manager->removeVolumeListener(failing.get());
}

TEST(FileSystemManagerListeners, NullListenersAreRefused) {
    Fixture f;
    // The cast picks the raw-pointer overload; the next line tries the counted one with an empty
    // pointer.
    EXPECT_THROW(f.manager->addVolumeListener(static_cast<IFileSystemVolumeListener*>(nullptr)), CInvalidArgError);
    EXPECT_THROW(f.manager->addVolumeListener(P<IFileSystemVolumeListener>()), CInvalidArgError);
    EXPECT_THROW(f.manager->registerFileSystem(nullptr), CInvalidArgError);
    EXPECT_EQ(Log{}, f.log);
}

} // namespace
