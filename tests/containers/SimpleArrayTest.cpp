/*
 * Covers three related containers by watching the reference counts of probes. TSimpleArray leaves
 * old copies in slots past its count, TCleaningSimpleArray resets those slots, and TFrailArray
 * counts an entry only when asked to. Reading a slot past the count is deliberate in these tests
 * and stays within the capacity. The handle of the test itself accounts for one reference in each
 * expected number.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "rilo/PFrail.h"
#include "rilo/TCleaningSimpleArray.h"
#include "rilo/TFrailArray.h"
#include "rilo/TSimpleArray.h"
#include "rilo/createObject.h"

using namespace rilo;

namespace {

typedef TSimpleArray<P<IBase>> Plain;
typedef TCleaningSimpleArray<P<IBase>> Cleaning;

std::string itemsOf(const Plain& a) {
    std::string text;
    for (int i = 0; i < a.getCount(); ++i) {
        if (!text.empty()) text += " ";
        const CProbe* p = dynamic_cast<const CProbe*>(a[i].get());
        text += p ? std::to_string(p->value()) : "-";
    }
    return text;
}

} // namespace

TEST(SimpleArray, GrowsLinearlyByItsStep) {
    P<CProbe> a = probe(1);
    Plain array(10);
    EXPECT_EQ(0, array.getCapacity());
    EXPECT_EQ(nullptr, array.getItems());
    array.add(a.get());
    EXPECT_EQ(10, array.getCapacity());
    for (int i = 1; i < 10; ++i) array.add(a.get());
    EXPECT_EQ(10, array.getCapacity());
    array.add(a.get());
    EXPECT_EQ(20, array.getCapacity());
    EXPECT_EQ(11, array.getCount());
    // Eleven entries of the same probe plus the handle a.
    EXPECT_EQ(12, a->refs());

    P<Cleaning> cleaning = createObject<Cleaning>(__FILE__, __LINE__, 10);
    // Growth takes the larger of capacity + step and the needed count: max(0 + 10, 20) is 20, and
    // below max(20 + 10, 35) is 35.
    cleaning->setCount(20);
    EXPECT_EQ(20, cleaning->getCapacity());
    cleaning->setCount(35);  // the needed count beats capacity + step
    EXPECT_EQ(35, cleaning->getCapacity());
    // A step of zero or less is replaced by 10.
    EXPECT_EQ(10, createObject<Cleaning>(__FILE__, __LINE__, 0)->getGrowStep());
    EXPECT_EQ(10, createObject<Cleaning>(__FILE__, __LINE__, -3)->getGrowStep());
}

TEST(SimpleArray, SetCapacityZeroReleasesEveryElement) {
    P<CProbe> a = probe(1), b = probe(2);
    Plain array(10);
    array.add(a.get());
    array.add(b.get());
    array.remove(b.get());  // leaves a stale copy of b past the count
    EXPECT_EQ(2, b->refs());
    // Destroys the slots past the count too, which is what frees the stale copy of b.
    array.setCapacity(0);
    EXPECT_EQ(nullptr, array.getItems());
    EXPECT_EQ(0, array.getCapacity());
    EXPECT_EQ(0, array.getCount());
    EXPECT_EQ(1, a->refs());
    EXPECT_EQ(1, b->refs());
}

TEST(SimpleArray, PlainRemoveKeepsAStaleCopyCleaningResetsIt) {
    P<CProbe> a = probe(1), b = probe(2), c = probe(3);
    Plain plain(10);
    P<Cleaning> cleaning = createObject<Cleaning>(__FILE__, __LINE__, 10);
    for (CProbe* p : {a.get(), b.get(), c.get()}) {
        plain.add(p);
        cleaning->add(p);
    }
    // Removal shifts c from slot 2 to slot 1. The plain array leaves the source slot as it was, so
    // it holds c twice.
    EXPECT_TRUE(plain.remove(b.get()));
    EXPECT_TRUE(cleaning->remove(b.get()));
    EXPECT_EQ("1 3", itemsOf(plain));
    EXPECT_EQ(2, cleaning->getCount());
    EXPECT_EQ(c.get(), plain[2].get());           // stale slot still holds c
    EXPECT_EQ(nullptr, (*cleaning)[2].get());     // cleaned slot
    EXPECT_EQ(1 + 1 + 1 + 1, c->refs());          // test, plain x2, cleaning x1
    // Shifting c over b's slot released b in both arrays.
    EXPECT_EQ(1, b->refs());

    cleaning->removeAt(0);
    EXPECT_EQ(nullptr, (*cleaning)[1].get());
    EXPECT_EQ(2, a->refs());  // only the plain array's copy is left
    // Releases the elements but keeps the buffer for later use.
    cleaning->clear();
    EXPECT_EQ(3, c->refs());
    EXPECT_EQ(0, cleaning->getCount());
    EXPECT_EQ(10, cleaning->getCapacity());
}

TEST(SimpleArray, MoveTable) {
    struct Case {
        int to, from;
        const char* expected;
    };
    // The target index counts positions before the move and names the element to insert in front
    // of: moving index 0 to 2 puts 1 before 3 and gives "2 1 3", and 3 means the end.
    const Case cases[] = {{0, 2, "3 1 2"}, {2, 0, "2 1 3"}, {3, 0, "2 3 1"}, {1, 1, "1 2 3"}, {0, 1, "2 1 3"}};
    for (const Case& c : cases) {
        P<CProbe> p1 = probe(1), p2 = probe(2), p3 = probe(3);
        Plain plain(10);
        P<Cleaning> cleaning = createObject<Cleaning>(__FILE__, __LINE__, 10);
        for (CProbe* p : {p1.get(), p2.get(), p3.get()}) {
            plain.add(p);
            cleaning->add(p);
        }
        plain.move(c.to, c.from);
        cleaning->move(c.to, c.from);
        EXPECT_EQ(c.expected, itemsOf(plain)) << c.to << "<-" << c.from;
        EXPECT_EQ(c.expected, itemsOf(cleaning->getArray())) << c.to << "<-" << c.from;
        EXPECT_EQ(3, plain.getCount());
        // The cleaning array keeps one reference per element; the vacated slot is empty.
        EXPECT_EQ(nullptr, (*cleaning)[3].get());
        long total = p1->refs() + p2->refs() + p3->refs();
        // Three test handles, three references in each array and one stale copy in slot 3 of the
        // plain array, which even the move {1, 1} leaves behind.
        EXPECT_EQ(3 + 3 + 3 + 1, total) << "plain keeps one stale copy";
    }
}

TEST(SimpleArray, RemoveComparesPointersNotValues) {
    P<CProbe> a = probe(7), twin = probe(7);
    Plain array(10);
    array.add(a.get());
    // compareTo() would call these two equal, yet remove() looks for the identical object.
    EXPECT_FALSE(array.remove(twin.get()));
    EXPECT_EQ(1, array.getCount());
    EXPECT_TRUE(array.remove(a.get()));
    EXPECT_EQ(0, array.getCount());
}

TEST(SimpleArray, InsertGapAndMoveRange) {
    P<CProbe> p[5] = {probe(0), probe(1), probe(2), probe(3), probe(4)};
    Plain array(2);
    for (int i = 0; i < 3; ++i) array.add(p[i].get());
    // The third add() raised the capacity from 2 to 4. The gap's slots hold no promised value, so
    // they are filled before the array is read.
    array.insertGap(1, 2);
    EXPECT_EQ(5, array.getCount());
    EXPECT_EQ(6, array.getCapacity());  // max(4 + 2, 5)
    array[1] = p[3].get();
    array[2] = p[4].get();
    EXPECT_EQ("0 3 4 1 2", itemsOf(array));
    // Arguments are target, source and length. Slots 1 to 4 go to 0 to 3, and slot 4 keeps its old
    // 2 as a duplicate.
    array.moveRange(0, 1, 4);  // overlapping, downwards
    EXPECT_EQ("3 4 1 2 2", itemsOf(array));
    // Moving upwards must copy from the last slot backwards; copying forwards would overwrite each
    // source before it is read and fill the array with 3.
    array.moveRange(1, 0, 4);  // overlapping, upwards
    EXPECT_EQ("3 3 4 1 2", itemsOf(array));
}

TEST(FrailArray, FrailEntriesDoNotCountCountedOnesDo) {
    P<CProbe> a = probe(1), b = probe(2);
    TFrailArray<IComparable> listeners;
    listeners.add(a.get());
    EXPECT_EQ(1, a->refs());
    // holds() counts each addRef(), so 0 proves the entry never touched the probe, which a
    // balanced reference count alone would not.
    EXPECT_EQ(0, a->holds());
    listeners.add(b.get(), true);
    EXPECT_EQ(2, b->refs());
    EXPECT_EQ(2, listeners.getCount());
    // CProbe has several bases, so the cast picks the IComparable part whose address the array
    // stores.
    EXPECT_EQ(static_cast<IComparable*>(a.get()), listeners.getAt(0));
    EXPECT_FALSE(listeners.isCountedAt(0));
    EXPECT_TRUE(listeners.isCountedAt(1));
    EXPECT_TRUE(listeners.contains(b.get()));

    EXPECT_TRUE(listeners.remove(a.get()));
    EXPECT_FALSE(listeners.remove(a.get()));
    EXPECT_EQ(0, a->holds());
    EXPECT_EQ(0, a->releases());
    EXPECT_EQ(1, a->refs());
    EXPECT_TRUE(listeners.remove(b.get()));
    EXPECT_EQ(1, b->refs());
    EXPECT_EQ(0, listeners.getCount());
}

TEST(FrailArray, ClearAndDestructionReleaseCountedEntriesOnly) {
    P<CProbe> a = probe(1), b = probe(2);
    {
        TFrailArray<IComparable> listeners;
        listeners.add(a.get());
        listeners.add(b.get(), true);
        listeners.clear();
        EXPECT_EQ(1, b->refs());
        // Fills the emptied array again so that the destructor has one entry of each kind to deal
        // with.
        listeners.add(a.get());
        listeners.add(b.get(), true);
    }
    EXPECT_EQ(1, a->refs());
    EXPECT_EQ(0, a->releases());
    EXPECT_EQ(1, b->refs());
}

TEST(FrailArray, PFrailFromAPlainPointerNeverChangesTheCount) {
    P<CProbe> a = probe(1);
    {
        PFrail<IBase> frail(a.get());
        PFrail<IBase> copy = frail;
        // Lets go of the pointer in this handle only; the probe's own release() is not called, as
        // the counters below confirm.
        copy.release();
        EXPECT_EQ(nullptr, copy.get());
    }
    EXPECT_EQ(0, a->holds());
    EXPECT_EQ(0, a->releases());
}
