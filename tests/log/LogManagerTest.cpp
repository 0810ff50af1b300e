/*
 * Checks how CLogManager filters messages and hands them to its listeners. Recording listeners
 * append a line per call to a journal, and the tests compare that journal with the expected lines,
 * so both the content and the order of calls count. A hook in the listener lets a test remove
 * listeners or throw in the middle of a delivery. The tests build their own managers, except the
 * last, which uses the shared one and has to take its listener out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CLogManager.h"

#include "../support/textOf.h"

using namespace rilo;

namespace {

// The lines in order of arrival, shared by the listeners of a test.
typedef std::vector<std::string> Journal;

/// A listener that writes "<name> <level> <category> <message> <a> <b>" into a journal.
class CRecordingLog : public CObject, public ILog {
public:
    CRecordingLog(const char* name, Journal* journal) : m_name(name), m_journal(journal) {}

    // The word "level" sets these lines apart from messages, whose second part is a number.
    void setCategoryLevel(const String& category, int level) override {
        m_journal->push_back(m_name + " level " + plain(category) + " " + std::to_string(level));
    }
    void setLevel(int) override { m_journal->push_back(m_name + " setLevel"); }
    int getLevel() override { return 0; }
    // A message "m" of level 1 in "cat" gives listener A the line "A 1 cat m -1 -1" when no
    // numbers were passed.
    void log(int level, const String& category, const String& message, int a, int b) override {
        m_journal->push_back(m_name + " " + std::to_string(level) + " " + plain(category) + " " + plain(message) +
                             " " + std::to_string(a) + " " + std::to_string(b));
        // Runs after the line is written, so the journal shows the delivery even when the hook
        // throws.
        if (onLog) onLog(this);
    }
    // The short forms write lines unlike those of log, so an expected journal of log lines also
    // proves that the manager turned its own short forms into plain log calls.
    void logDebug(const String&, const String&) override { m_journal->push_back(m_name + " logDebug"); }
    void logInfo(const String&, const String&) override { m_journal->push_back(m_name + " logInfo"); }
    void logWarning(const String&, const String&) override { m_journal->push_back(m_name + " logWarning"); }
    void logError(const String&, const String&) override { m_journal->push_back(m_name + " logError"); }
    void logException(const String&, const CException&) override { m_journal->push_back(m_name + " logException"); }

    // Called at the end of log; null means that the listener just records.
    void (*onLog)(CRecordingLog* self) = nullptr;
    // A raw pointer on purpose of ownership: the manager holds its listeners, and a counted
    // reference back would form a cycle.
    ILogManager* manager = nullptr;
    // The category the hooks pass to removeListener; it must be the one the removed listener was
    // registered under.
    String category;
    ILog* other = nullptr;  // the listener that removeOther takes out

private:
    std::string m_name;
    // Not owned. The journal has to exist whenever the listener is called.
    Journal* m_journal;
};

// The returned pointer holds the one reference, so a listener passed straight to addListener lives
// on through the manager alone.
P<CRecordingLog> listener(const char* name, Journal* journal) {
    return P<CRecordingLog>(new CRecordingLog(name, journal), adoptRef);
}

} // namespace

TEST(LogManager, DefaultMinimumLevelFiltersDebug) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    manager->addListener(String::lit("cat"), listener("A", &journal));
    manager->addListener(String(), listener("ALL", &journal));
    EXPECT_EQ(1, manager->getLevel());
    struct Case { int minimum; int level; bool delivered; };
    // A message passes when its level is at least the minimum. Negative numbers follow the same
    // comparison: with a minimum of -5, level -1 is delivered.
    const Case cases[] = {{1, 0, false}, {1, 1, true}, {1, 3, true}, {2, 1, false}, {2, 2, true},
                          {0, 0, true},  {3, 2, false}, {-5, -1, true}, {4, 3, false}};
    for (const Case& c : cases) {
        journal.clear();
        manager->setLevel(c.minimum);
        EXPECT_EQ(c.minimum, manager->getLevel());
        manager->log(c.level, String::lit("cat"), String::lit("m"), 1, 2);
        // Two lines for a delivered message: one from the listener of "cat", one from the listener
        // registered with a null category, which hears every category.
        EXPECT_EQ(c.delivered ? 2u : 0u, journal.size()) << c.minimum << " " << c.level;
    }
    // The minimum is the manager's own: listeners hear nothing of it.
    for (const std::string& line : journal) EXPECT_EQ(std::string::npos, line.find("setLevel"));
}

TEST(LogManager, ConvenienceFormsUseTheirLevelsAndMinusOne) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    // The default minimum of 1 would swallow the debug message, which has level 0.
    manager->setLevel(0);
    Journal journal;
    manager->addListener(String::lit("c"), listener("A", &journal));
    manager->logDebug(String::lit("c"), String::lit("d"));
    manager->logInfo(String::lit("c"), String::lit("i"));
    manager->logWarning(String::lit("c"), String::lit("w"));
    manager->logError(String::lit("c"), String::lit("e"));
    // An exception is logged as an error, level 3, with its message as the text; its name "Named"
    // does not appear.
    manager->logException(String::lit("c"), CError(String::lit("broken"), String::lit("Named")));
    manager->log(2, String::lit("c"), String::lit("x"), 7, 8);
    const Journal expected = {"A 0 c d -1 -1", "A 1 c i -1 -1", "A 2 c w -1 -1",
                              "A 3 c e -1 -1", "A 3 c broken -1 -1", "A 2 c x 7 8"};
    EXPECT_EQ(expected, journal);
}

// Listeners of the category come before those for all categories, and neither group runs in order
// of registration. In "cat" the first one stays in front and later ones go right behind it: A,
// then A B, then A C B. In the group for all categories a new one goes to the front: D, then E D.
TEST(LogManager, CategoryAndAllCategoryOrder) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    manager->addListener(String(), listener("D", &journal));
    manager->addListener(String::lit("cat"), listener("A", &journal));
    manager->addListener(String::lit("cat"), listener("B", &journal));
    // An empty category means the same as the null one used for D.
    manager->addListener(String::empty(), listener("E", &journal));
    manager->addListener(String::lit("cat"), listener("C", &journal));
    manager->addListener(String::lit("other"), listener("O", &journal));
    struct Case { const char* category; Journal expected; };
    const Case cases[] = {
        {"cat", {"A 1 cat m -1 -1", "C 1 cat m -1 -1", "B 1 cat m -1 -1", "E 1 cat m -1 -1", "D 1 cat m -1 -1"}},
        {"other", {"O 1 other m -1 -1", "E 1 other m -1 -1", "D 1 other m -1 -1"}},
        {"Cat", {"E 1 Cat m -1 -1", "D 1 Cat m -1 -1"}}, // categories are case-sensitive
        {"none", {"E 1 none m -1 -1", "D 1 none m -1 -1"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        manager->logInfo(String(c.category), String::lit("m"));
        EXPECT_EQ(c.expected, journal) << c.category;
    }
}

TEST(LogManager, SameListenerTwiceIsCalledTwice) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    P<CRecordingLog> a = listener("A", &journal);
    manager->addListener(String::lit("c"), a);
    manager->addListener(String::lit("c"), a);
    manager->logInfo(String::lit("c"), String::lit("m"));
    EXPECT_EQ(2u, journal.size());
    manager->removeListener(String::lit("c"), a.get());
    journal.clear();
    manager->logInfo(String::lit("c"), String::lit("m"));
    EXPECT_EQ(1u, journal.size()); // one registration removed
}

TEST(LogManager, RemoveListenerTable) {
    Journal journal;
    struct Case { const char* removeCategory; const char* removeName; Journal expected; };
    // The third column is the order of calls after the removal. Without one it would be A, C, B,
    // E, D, so a row that expects exactly this checks that nothing was removed.
    const Case cases[] = {
        {"cat", "A", {"C", "B", "E", "D"}}, // head of a category list
        {"cat", "C", {"A", "B", "E", "D"}}, // middle
        {"cat", "B", {"A", "C", "E", "D"}}, // tail
        {"", "E", {"A", "C", "B", "D"}},    // head of the all-category list
        {"", "D", {"A", "C", "B", "E"}},    // tail of the all-category list
        {"cat", "D", {"A", "C", "B", "E", "D"}}, // registered elsewhere: nothing
        {"nope", "A", {"A", "C", "B", "E", "D"}}, // no such category: nothing
        {"", "A", {"A", "C", "B", "E", "D"}},
    };
    for (const Case& c : cases) {
        // A new manager for each row, since a removal would otherwise carry over into the next.
        P<CLogManager> manager(new CLogManager(), adoptRef);
        P<CRecordingLog> logs[] = {listener("A", &journal), listener("B", &journal), listener("C", &journal),
                                   listener("D", &journal), listener("E", &journal)};
        manager->addListener(String::lit("cat"), logs[0]);
        manager->addListener(String::lit("cat"), logs[1]);
        manager->addListener(String::lit("cat"), logs[2]);
        manager->addListener(String(), logs[3]);
        manager->addListener(String(), logs[4]);
        // Turns the letter into an index: 'C' - 'A' is 2, the third listener. The array must
        // therefore stay in alphabetical order.
        manager->removeListener(String(c.removeCategory), logs[c.removeName[0] - 'A'].get());
        journal.clear();
        manager->logInfo(String::lit("cat"), String::lit("m"));
        Journal names;
        // The first character is enough, because the names here are single letters.
        for (const std::string& line : journal) names.push_back(line.substr(0, 1));
        EXPECT_EQ(c.expected, names) << c.removeCategory << "/" << c.removeName;
    }
}

TEST(LogManager, RemovingTheOnlyListenerRemovesTheCategory) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    P<CRecordingLog> a = listener("A", &journal);
    P<CRecordingLog> b = listener("B", &journal);
    manager->addListener(String::lit("c"), a);
    manager->removeListener(String::lit("c"), a.get());
    // The count of one is the local pointer a.
    EXPECT_EQ(1, a->getRefCount()); // the manager let go of it
    // The category starts afresh after its last listener has gone, so B is now first and A comes
    // behind it.
    manager->addListener(String::lit("c"), b);
    manager->addListener(String::lit("c"), a);
    manager->logInfo(String::lit("c"), String::lit("m"));
    const Journal expected = {"B 1 c m -1 -1", "A 1 c m -1 -1"};
    EXPECT_EQ(expected, journal);
}

// Setting a category's level is passed on, not filtered: 0 lies below the minimum of 1 and still
// arrives. It goes to the listeners of "c" and to those for all categories, but not to X, and the
// manager's own minimum stays as it was.
TEST(LogManager, SetCategoryLevelReachesListenersBelowTheMinimum) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    manager->addListener(String::lit("c"), listener("A", &journal));
    manager->addListener(String(), listener("D", &journal));
    manager->addListener(String::lit("x"), listener("X", &journal));
    manager->setCategoryLevel(String::lit("c"), 0);
    const Journal expected = {"A level c 0", "D level c 0"};
    EXPECT_EQ(expected, journal);
    EXPECT_EQ(1, manager->getLevel());
}

namespace {
// Calls back into the manager from within log, on the same thread, so delivery must allow
// removeListener while a round is running.
void removeSelf(CRecordingLog* self) {
    self->manager->removeListener(self->category, self);
}
} // namespace

// Removing itself drops the manager's reference while the listener's own log is still running, so
// the round has to keep the listener alive until that call returns. The first message reaches A,
// B, E and D; A and D leave during it, and the second reaches B and E.
TEST(LogManager, ListenerRemovingItselfWhileDelivered) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    {
        P<CRecordingLog> a = listener("A", &journal);
        a->onLog = &removeSelf;
        a->manager = manager.get();
        a->category = String::lit("c");
        manager->addListener(String::lit("c"), a);
        P<CRecordingLog> d = listener("D", &journal);
        d->onLog = &removeSelf;
        d->manager = manager.get();
        // D is registered for all categories, so it has to be removed under the null category.
        d->category = String();
        manager->addListener(String(), d);
    } // only the manager holds them now
    manager->addListener(String::lit("c"), listener("B", &journal));
    manager->addListener(String(), listener("E", &journal));
    manager->logInfo(String::lit("c"), String::lit("1"));
    manager->logInfo(String::lit("c"), String::lit("2"));
    const Journal expected = {"A 1 c 1 -1 -1", "B 1 c 1 -1 -1", "E 1 c 1 -1 -1", "D 1 c 1 -1 -1",
                              "B 1 c 2 -1 -1", "E 1 c 2 -1 -1"};
    EXPECT_EQ(expected, journal);
}

namespace {
void removeOther(CRecordingLog* self) {
    if (self->other) self->manager->removeListener(self->category, self->other);
    // Cleared after the first removal. The second message calls this hook again, and by then the
    // pointer would lead to a listener that no longer exists.
    self->other = nullptr;
}
} // namespace

TEST(LogManager, ListenerRemovingAnotherWhileDelivered) {
    // The removed listener is held only by the manager: the round in progress still
    // reaches it, the next one does not.
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    P<CRecordingLog> a = listener("A", &journal);
    {
        P<CRecordingLog> b = listener("B", &journal);
        a->onLog = &removeOther;
        a->manager = manager.get();
        a->category = String::lit("c");
        // Valid beyond the inner block because the manager holds B until the hook removes it.
        a->other = b.get();
        manager->addListener(String::lit("c"), a);
        manager->addListener(String::lit("c"), b);
    }
    manager->addListener(String(), listener("E", &journal));
    manager->logInfo(String::lit("c"), String::lit("1"));
    manager->logInfo(String::lit("c"), String::lit("2"));
    const Journal expected = {"A 1 c 1 -1 -1", "B 1 c 1 -1 -1", "E 1 c 1 -1 -1", "A 1 c 2 -1 -1",
                              "E 1 c 2 -1 -1"};
    EXPECT_EQ(expected, journal);
}

namespace {
void throwFromListener(CRecordingLog*) {
    throw CError(String::lit("listener failed"), String());
}
} // namespace

TEST(LogManager, ListenerExceptionPropagatesAndStopsDelivery) {
    P<CLogManager> manager(new CLogManager(), adoptRef);
    Journal journal;
    P<CRecordingLog> a = listener("A", &journal);
    a->onLog = &throwFromListener;
    manager->addListener(String::lit("c"), a);
    manager->addListener(String(), listener("D", &journal));
    // A belongs to the category and is called before D. Its line is written before the hook
    // throws, and D is not reached, which leaves one line.
    EXPECT_THROW(manager->logInfo(String::lit("c"), String::lit("m")), CError);
    EXPECT_EQ(1u, journal.size());
    // With the hook gone, the same listener records normally, and both A and D must be reached.
    a->onLog = nullptr;
    journal.clear();
    manager->logInfo(String::lit("c"), String::lit("m")); // the mutex was released
    EXPECT_EQ(2u, journal.size());
}

TEST(LogManager, SingletonDefaults) {
    ILogManager* manager = getLogManager();
    ASSERT_TRUE(manager != nullptr);
    // Repeated calls give the same object.
    EXPECT_EQ(manager, getLogManager());
    // Holds as long as no earlier test in the process has changed the shared manager's level.
    EXPECT_EQ(1, manager->getLevel());
    Journal journal;
    P<CRecordingLog> a = listener("A", &journal);
    manager->addListener(String::lit("test.log"), a);
    manager->logDebug(String::lit("test.log"), String::lit("hidden"));
    manager->logInfo(String::lit("test.log"), String::lit("shown"));
    // The shared manager outlives this test, while the journal is a local. A listener left behind
    // would write into a journal that is gone.
    manager->removeListener(String::lit("test.log"), a.get());
    const Journal expected = {"A 1 test.log shown -1 -1"};
    EXPECT_EQ(expected, journal);
}
