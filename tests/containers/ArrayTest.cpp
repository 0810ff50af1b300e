/*
 * Checks the mutable array by comparing two things after each group of operations: the contents,
 * which valuesOf renders as text with "-" for a null slot, and the reference counts of the probes.
 * Many tests start from a Fixture holding probes 1, 2 and 3, with 8 and 9 kept outside as material
 * to insert. Because the tests hold their own handles, an element that has left the array shows a
 * count of 1, and every extra reference can be traced to a slot. Index errors, short sources and
 * sorting are covered too, and the last test repeats the basics through WArray.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "Probe.h"
#include "rilo/CArray.h"
#include "rilo/CCastError.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/WArray.h"
#include "rilo/createObject.h"

using namespace rilo;

namespace {

// After construction a, b and c each have two references, the handle here and one array slot,
// while x and y have one. The expected counts in the tests build on these numbers, so adding a
// handle here would shift them.
struct Fixture {
    P<CProbe> a = probe(1), b = probe(2), c = probe(3), x = probe(8), y = probe(9);
    P<CArray> array = createObject<CArray>(__FILE__, __LINE__, 10);
    Fixture() {
        array->add(a.get());
        array->add(b.get());
        array->add(c.get());
    }
    // Builds a new [8, 9] array on each call. While the result is alive it adds one reference to
    // both x and y.
    P<CArray> xy() {
        P<CArray> source = createObject<CArray>(__FILE__, __LINE__, 10);
        source->add(x.get());
        source->add(y.get());
        return source;
    }
};

} // namespace

// A step of 0 or -5 behaves like 10: ten adds fill the first block exactly, and the eleventh takes
// the capacity to 20. A positive step is used as given, so one add with step 3 reserves 3 slots.
TEST(Array, GrowStepAtMostZeroMeansTen) {
    for (int step : {0, -5, 10}) {
        P<CArray> array = createObject<CArray>(__FILE__, __LINE__, step);
        P<CProbe> p = probe(1);
        // The same probe is added repeatedly, which works because the array accepts duplicates.
        for (int i = 0; i < 10; ++i) array->add(p.get());
        EXPECT_EQ(10, array->getCapacity());
        array->add(p.get());
        EXPECT_EQ(20, array->getCapacity());
    }
    P<CArray> three = createObject<CArray>(__FILE__, __LINE__, 3);
    three->add(nullptr);
    EXPECT_EQ(3, three->getCapacity());
}

TEST(Array, InsertAllAtFromEverySourceKind) {
    // The four kinds are an array, its enumerator, an enumerator that reports -1 as its count, and
    // insertion before an element. Since b sits at index 1, the last must give the same result as
    // the three index-based calls.
    for (int kind = 0; kind < 4; ++kind) {
        Fixture f;
        P<CArray> source = f.xy();
        switch (kind) {
        case 0: f.array->insertAllAt(1, source.get()); break;
        case 1: f.array->insertAllAt(1, source->getEnum().get()); break;
        case 2: f.array->insertAllAt(1, listEnum({f.x.get(), f.y.get()}, -1).get()); break;
        case 3: f.array->insertAllBefore(f.b.get(), source.get()); break;
        }
        EXPECT_EQ("1 8 9 2 3", valuesOf(f.array.get())) << kind;
        EXPECT_EQ(3, f.x->refs()) << kind;  // test, source, array (the list enum is gone)
    }
    Fixture f;
    // Index -1 means append, so 8 and 9 land behind 3.
    f.array->insertAllAt(-1, f.xy().get());
    EXPECT_EQ("1 2 3 8 9", valuesOf(f.array.get()));
    Fixture g;
    // x is not in the array, so there is no position to insert before and the items go to the end.
    g.array->insertAllBefore(g.x.get(), listEnum({g.y.get()}, 1).get());
    EXPECT_EQ("1 2 3 9", valuesOf(g.array.get()));
    // With a count of -1 the items have to be taken until the source ends. The null among them is
    // stored as an element and is not treated as the end.
    g.array->addAll(listEnum({g.x.get(), nullptr}, -1).get());
    g.array->addAll(g.xy().get());
    EXPECT_EQ("1 2 3 9 8 - 8 9", valuesOf(g.array.get()));
}

// An enumerator reads the live storage, so without a copy the insertion would shift or extend the
// very elements still being read. Inserting [1, 2, 3] into itself at 1 must give 1, then 1 2 3,
// then the old tail 2 3.
TEST(Array, SelfAsSourceIsCopiedFirst) {
    {
        Fixture f;
        f.array->insertAllAt(1, f.array.get());
        EXPECT_EQ("1 1 2 3 2 3", valuesOf(f.array.get()));
    }
    {
        Fixture f;
        f.array->insertAllAt(1, f.array->getEnum().get());
        EXPECT_EQ("1 1 2 3 2 3", valuesOf(f.array.get()));
    }
    {
        Fixture f;
        // c is at index 2, so the reversed copy 3 2 1 goes between 2 and the final 3.
        f.array->insertAllBefore(f.c.get(), f.array->getReverseEnum().get());
        EXPECT_EQ("1 2 3 2 1 3", valuesOf(f.array.get()));
    }
    {
        Fixture f;
        f.array->addAll(f.array.get());
        // The second call copies the array as it stands after the first, so the size goes from 3
        // to 6 to 12.
        f.array->addAll(f.array->getEnum().get());
        EXPECT_EQ("1 2 3 1 2 3 1 2 3 1 2 3", valuesOf(f.array.get()));
    }
    {
        Fixture f;
        // Removing while walking the live storage would skip elements as later ones move down; the
        // copy makes sure that all three go.
        f.array->removeAll(f.array->getEnum().get());
        EXPECT_EQ("", valuesOf(f.array.get()));
        EXPECT_EQ(1, f.a->refs());
    }
    {
        Fixture f;
        f.array->removeAll(f.array.get());
        EXPECT_EQ("", valuesOf(f.array.get()));
        EXPECT_EQ(1, f.b->refs());
    }
}

// Room is made for the announced count before the items arrive. A source that claims 3 but
// delivers one leaves 8 and two nulls behind, and its CEndOfEnumError reaches the caller without
// the insertion being undone.
TEST(Array, ASourceShortOfItsCountLeavesNullsAndPassesTheError) {
    Fixture f;
    EXPECT_THROW(f.array->addAll(listEnum({f.x.get()}, 3).get()), CEndOfEnumError);
    EXPECT_EQ("1 2 3 8 - -", valuesOf(f.array.get()));
    Fixture g;
    EXPECT_THROW(g.array->insertAllAt(1, listEnum({g.x.get()}, 2).get()), CEndOfEnumError);
    EXPECT_EQ("1 8 - 2 3", valuesOf(g.array.get()));
    // The fixture's handle and one slot: moving the tail to open the gap must not leave a second
    // reference to b.
    EXPECT_EQ(2, g.b->refs());
}

TEST(Array, InsertBeforeAndPutAt) {
    struct Case {
        std::function<void(Fixture&)> act;
        const char* expected;
    };
    // An absent anchor means append, and a repeated one means its first occurrence. putAt moves an
    // element that is already present and inserts one that is not. move takes the destination
    // first and the source second. Destinations count positions before the element is taken out:
    // in [1, 2, 3], move(3, 0) puts 1 behind 3 and gives 2 3 1.
    const Case cases[] = {
        {[](Fixture& f) { f.array->insertBefore(f.x.get(), f.y.get()); }, "1 2 3 9"},
        {[](Fixture& f) { f.array->insertBefore(f.b.get(), f.x.get()); }, "1 8 2 3"},
        {[](Fixture& f) { f.array->add(f.b.get()); f.array->insertBefore(f.b.get(), f.x.get()); }, "1 8 2 3 2"},
        {[](Fixture& f) { f.array->putAt(0, f.c.get()); }, "3 1 2"},
        {[](Fixture& f) { f.array->putAt(-1, f.a.get()); }, "2 3 1"},
        {[](Fixture& f) { f.array->putAt(3, f.a.get()); }, "2 3 1"},
        {[](Fixture& f) { f.array->putAt(1, f.x.get()); }, "1 8 2 3"},
        {[](Fixture& f) { f.array->putAt(-1, f.x.get()); }, "1 2 3 8"},
        {[](Fixture& f) { f.array->insertAt(0, f.x.get()); }, "8 1 2 3"},
        {[](Fixture& f) { f.array->insertAt(-1, nullptr); }, "1 2 3 -"},
        {[](Fixture& f) { f.array->move(0, 2); }, "3 1 2"},
        {[](Fixture& f) { f.array->move(3, 0); }, "2 3 1"},
        {[](Fixture& f) { f.array->setAt(1, f.y.get()); }, "1 9 3"},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.act(f);
        EXPECT_EQ(c.expected, valuesOf(f.array.get()));
        // One reference per occurrence: the storage keeps no stale copies.
        long inArray = 0;
        // Null slots hold no reference, so they are left out of the sum.
        for (int i = 0; i < f.array->getCount(); ++i) inArray += f.array->getAt(i) ? 1 : 0;
        long total = f.a->refs() + f.b->refs() + f.c->refs() + f.x->refs() + f.y->refs();
        // The five fixture handles plus one per occupied slot. For "1 8 2 3 2" that is 5 + 5 = 10;
        // a higher total would point to a reference left in an unused slot.
        EXPECT_EQ(5 + inArray, total) << c.expected;
    }
}

TEST(Array, RemoveByIdentity) {
    Fixture f;
    // Has the same value as b but is a different object, so a search by value would wrongly find
    // it.
    P<CProbe> twin = probe(2);
    f.array->add(f.b.get());
    EXPECT_FALSE(f.array->remove(twin.get()));
    // Takes out the first occurrence only: 1 2 3 2 becomes 1 3 2, and b is still found at index 2.
    EXPECT_TRUE(f.array->remove(f.b.get()));
    EXPECT_EQ("1 3 2", valuesOf(f.array.get()));
    EXPECT_TRUE(f.array->contains(f.b.get()));
    EXPECT_FALSE(f.array->contains(twin.get()));
    EXPECT_EQ(2, f.array->indexOf(f.b.get()));
    EXPECT_EQ(-1, f.array->indexOf(f.a.get(), 1));
    // A start index equal to the count or far beyond it just finds nothing; a negative one is an
    // error, as the index test below shows.
    EXPECT_EQ(-1, f.array->indexOf(f.a.get(), 3));
    EXPECT_EQ(-1, f.array->indexOf(f.a.get(), 30));

    Fixture g;
    g.array->add(g.b.get());  // [A, B, C, B]
    P<CArray> bb = createObject<CArray>(__FILE__, __LINE__, 10);
    bb->add(g.b.get());
    bb->add(g.b.get());
    // Each item of the source removes one occurrence, so b must be listed twice to remove both
    // copies.
    g.array->removeAll(bb.get());
    EXPECT_EQ("1 3", valuesOf(g.array.get()));
    g.array->add(g.b.get());
    g.array->add(g.b.get());
    g.array->removeAll(bb->getEnum().get());
    EXPECT_EQ("1 3", valuesOf(g.array.get()));
    // The fixture's handle and the two slots of bb; g.array no longer holds b.
    EXPECT_EQ(3, g.b->refs());
}

TEST(Array, SetCountGrowsWithNullsAndReleasesAtOnce) {
    Fixture f;
    // Vacates the slot that held 3, so that growing again shows it was cleared and the old element
    // does not come back.
    f.array->removeAt(2);
    f.array->setCount(5);
    EXPECT_EQ("1 2 - - -", valuesOf(f.array.get()));
    f.array->setCount(1);
    EXPECT_EQ("1", valuesOf(f.array.get()));
    // Shrinking drops the references of the cut-off slots immediately, although the capacity may
    // stay.
    EXPECT_EQ(1, f.b->refs());
    EXPECT_EQ(2, f.a->refs());
    f.array->clear();
    EXPECT_TRUE(f.array->isEmpty());
    EXPECT_EQ(1, f.a->refs());
    f.array->add(f.a.get());
    f.array->removeAll();
    EXPECT_EQ(0, f.array->getCount());
    EXPECT_EQ(1, f.a->refs());
    f.array->add(f.a.get());
    f.array->trimToSize();
    EXPECT_EQ(1, f.array->getCapacity());
}

TEST(Array, IndexArgumentsOutOfRangeRaiseInvalidArg) {
    // With three elements, insertion points and the destination of move may go up to 3, while
    // reads, removals and the source of move stop at 2. The -1 shorthand for the end is refused by
    // removeAt, getAt and move. The cast to const selects the const overload of getAt.
    const std::vector<std::function<void(CArray*, IBase*)>> calls = {
        [](CArray* a, IBase*) { a->removeAt(3); },
        [](CArray* a, IBase*) { a->removeAt(-1); },
        [](CArray* a, IBase*) { a->getAt(3); },
        [](CArray* a, IBase*) { static_cast<const CArray*>(a)->getAt(-1); },
        [](CArray* a, IBase* e) { a->setAt(3, e); },
        [](CArray* a, IBase* e) { a->insertAt(4, e); },
        [](CArray* a, IBase* e) { a->insertAt(-2, e); },
        [](CArray* a, IBase*) { a->insertAllAt(4, a); },
        [](CArray* a, IBase*) { a->insertAllAt(-2, a->getEnum().get()); },
        [](CArray* a, IBase* e) { a->putAt(4, e); },
        [](CArray* a, IBase* e) { a->putAt(-3, e); },
        [](CArray* a, IBase*) { a->move(4, 0); },
        [](CArray* a, IBase*) { a->move(0, 3); },
        [](CArray* a, IBase*) { a->move(-1, 0); },
        [](CArray* a, IBase* e) { a->indexOf(e, -1); },
        [](CArray* a, IBase*) { a->setCount(-1); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        Fixture f;
        EXPECT_THROW(calls[i](f.array.get(), f.x.get()), CInvalidArgError) << i;
        // A rejected call must leave the contents unchanged and keep no reference to the element
        // passed in.
        EXPECT_EQ("1 2 3", valuesOf(f.array.get())) << i;
        EXPECT_EQ(1, f.x->refs()) << i;
    }
    Fixture f;
    try {
        f.array->removeAt(7);
        // Reached only if removeAt does not throw; FAIL then ends the test.
        FAIL();
    } catch (const CInvalidArgError& e) {
        // The message must end with the name of the offending argument and also mention the
        // method, in quotes.
        EXPECT_EQ("index", std::string(e.what()).substr(std::string(e.what()).size() - 5));
        EXPECT_NE(std::string::npos, std::string(e.what()).find("'removeAt'"));
    }
}

TEST(Array, SortByTheElementsOwnOrder) {
    Fixture f;
    f.array->insertAt(1, nullptr);  // [1, null, 2, 3] shuffled below
    f.array->move(0, 3);             // [3, 1, null, 2]
    f.array->sort(true);
    // Null sorts below every element, so it comes first in ascending order and last in descending
    // order.
    EXPECT_EQ("- 1 2 3", valuesOf(f.array.get()));
    f.array->sort(false);
    EXPECT_EQ("3 2 1 -", valuesOf(f.array.get()));
    EXPECT_EQ(2, f.a->refs());

    P<CArray> plain = createObject<CArray>(__FILE__, __LINE__, 10);
    P<CPlain> odd = adopt(new CPlain);
    plain->add(odd.get());
    plain->add(f.a.get());
    EXPECT_THROW(plain->sort(true), CCastError);
    // Relies on the failed sort having left odd at index 0, so that this replaces the probe.
    // Ordering an element against null does not need a cast, so the same CPlain no longer makes
    // the sort fail.
    plain->setAt(1, nullptr);
    EXPECT_NO_THROW(plain->sort(true));
    EXPECT_EQ(nullptr, plain->getAt(0));
    EXPECT_EQ(odd.get(), plain->getAt(1));
}

namespace {

// Returns a positive number when b is larger, which puts larger values first: 3 against 8 gives 5.
// Both elements must be non-null probes, as the cast results are used unchecked. userData must
// point to an int, which counts the calls.
int byValueDescending(const P<IBase>& a, const P<IBase>& b, void* userData) {
    ++*static_cast<int*>(userData);
    int va = dynamic_cast<const CProbe*>(a.get())->value();
    int vb = dynamic_cast<const CProbe*>(b.get())->value();
    return vb - va;
}

} // namespace

TEST(Array, RandomSortsMatchTheStandardSortAndKeepCounts) {
    // The fixed seed makes each run produce the same arrays, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 60; ++round) {
        int n = static_cast<int>(random() % 40);
        std::vector<P<CProbe>> probes;
        std::vector<int> values;
        P<CArray> array = createObject<CArray>(__FILE__, __LINE__, 10);
        for (int i = 0; i < n; ++i) {
            // Only 25 distinct values for up to 39 elements, so equal elements occur often.
            int v = static_cast<int>(random() % 25);
            probes.push_back(probe(v));
            values.push_back(v);
            array->add(probes.back().get());
        }
        bool ascending = round % 3 != 2;
        if (round % 3 == 0) {
            array->sort(true);
        } else if (round % 3 == 1) {
            int calls = 0;
            array->sort(byValueDescending, &calls);
            std::reverse(values.begin(), values.end());
            ascending = false;
            // With fewer than two elements there is nothing to compare, so the comparator need not
            // be called.
            if (n >= 2) {
                EXPECT_GT(calls, 0);
            }
        } else {
            array->sort(false);
        }
        std::sort(values.begin(), values.end());
        if (!ascending) std::reverse(values.begin(), values.end());
        for (int i = 0; i < n; ++i) {
            // Compares values and not objects, because the test sets no order among equal
            // elements.
            EXPECT_EQ(values[static_cast<size_t>(i)], dynamic_cast<CProbe*>(array->getAt(i))->value());
        }
        // One reference from the vector and one from the array: sorting must neither lose nor
        // duplicate any.
        for (const P<CProbe>& p : probes) EXPECT_EQ(2, p->refs());
    }
}

TEST(Array, WArrayForwardsToItsArray) {
    P<CProbe> a = probe(1);
    WArray holder;
    holder.add(a.get());
    holder.add(nullptr);
    EXPECT_EQ(2, holder.getCount());
    P<IEnum> e = holder.getEnum();
    EXPECT_EQ(2, e->getCount());
    EXPECT_EQ(a.get(), e->nextMutable().get());
    EXPECT_EQ(0, holder.indexOf(a.get()));
    holder.clear();
    EXPECT_TRUE(holder.isEmpty());
    // The enumerator e is still alive here, yet it keeps no element of its own: clearing the array
    // releases the probe.
    EXPECT_EQ(1, a->refs());
}
