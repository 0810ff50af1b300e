/*
 * Runs the array of const elements through the same kind of checks as the mutable one: growth,
 * bulk insertion, removal, the array as its own source, sorting and index errors. Arrays are
 * mostly built with constArrayOf and compared as text through valuesOf. Many arrays live in inner
 * blocks, so that the reference counts checked after the blocks show whether the arrays gave
 * everything back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "rilo/CArray.h"
#include "rilo/CCastError.h"
#include "rilo/CConstArray.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/WConstArray.h"
#include "rilo/createObject.h"

using namespace rilo;

namespace {

// Adds the items in order, keeping duplicates. Each non-null item gains one reference per
// occurrence for as long as the array lives.
P<CConstArray> constArrayOf(std::initializer_list<const IBase*> items) {
    P<CConstArray> array = createObject<CConstArray>(__FILE__, __LINE__);
    for (const IBase* item : items) array->add(item);
    return array;
}

} // namespace

TEST(ConstArray, StartsEmptyAndGrowsByTen) {
    P<CConstArray> array = createObject<CConstArray>(__FILE__, __LINE__);
    EXPECT_EQ(0, array->getCount());
    // Taken while the array is empty: even then there is a usable enumerator, with count 0.
    P<IConstEnum> e = array->getConstEnum();
    EXPECT_FALSE(e->hasMore());
    EXPECT_EQ(0, e->getCount());
    P<CProbe> a = probe(1);
    for (int i = 0; i < 10; ++i) array->add(a.get());
    EXPECT_EQ(10, array->getCapacity());
    array->add(a.get());
    // No step is passed at creation; the capacity grows in tens, so the eleventh element leads to
    // 20.
    EXPECT_EQ(20, array->getCapacity());
    // Eleven slots plus the local handle.
    EXPECT_EQ(12, a->refs());
}

TEST(ConstArray, InsertsFromEverySourceKind) {
    P<CProbe> a = probe(1), b = probe(2), x = probe(8), y = probe(9);
    {
        P<CConstArray> array = constArrayOf({a.get()});
        // A mutable array is accepted as a source for a const one.
        P<CArray> source = createObject<CArray>(__FILE__, __LINE__, 10);
        source->add(x.get());
        array->insertAllAt(0, source.get());
        EXPECT_EQ("8 1", valuesOf(array.get()));
    }
    // Declared outside the blocks because several of them use it as a source.
    P<CConstArray> xy = constArrayOf({x.get(), y.get()});
    {
        P<CConstArray> array = constArrayOf({a.get(), b.get()});
        array->insertAllBefore(b.get(), xy.get());
        EXPECT_EQ("1 8 9 2", valuesOf(array.get()));
    }
    {
        P<CConstArray> array = constArrayOf({a.get(), b.get()});
        // y is not in the array, so both items are appended.
        array->insertAllBefore(y.get(), xy.get());
        EXPECT_EQ("1 2 8 9", valuesOf(array.get()));
    }
    {
        P<CConstArray> array = constArrayOf({a.get(), b.get()});
        // Gives 1 8 9 2. The next two calls append, one from a source of unknown count (-1) and
        // one from a source with an exact count.
        array->insertAllAt(1, xy->getConstEnum().get());
        array->insertAllAt(-1, listEnum({x.get()}, -1).get());
        array->addAll(listEnum({y.get()}, 1).get());
        EXPECT_EQ("1 8 9 2 8 9", valuesOf(array.get()));
        // The six elements are copied before the gap opens: 1, then the whole old content, then
        // the old tail 8 9 2 8 9, twelve in all.
        array->insertAllAt(1, array.get());
        EXPECT_EQ("1 1 8 9 2 8 9 8 9 2 8 9", valuesOf(array.get()));
    }
    {
        P<CConstArray> array = constArrayOf({a.get()});
        // The source promises three items and has one. The slots already made stay as nulls and
        // the error reaches the caller.
        EXPECT_THROW(array->addAll(listEnum({x.get()}, 3).get()), CEndOfEnumError);
        EXPECT_EQ("1 8 - -", valuesOf(array.get()));
    }
    // The handle and the slot in xy; the arrays in the blocks have released theirs, including the
    // one whose addAll failed.
    EXPECT_EQ(2, x->refs());
}

TEST(ConstArray, RemoveAllTakesOneOccurrencePerElement) {
    P<CProbe> a = probe(1), b = probe(2);
    P<CConstArray> array = constArrayOf({a.get(), b.get(), a.get()});
    P<CConstArray> aa = constArrayOf({a.get(), a.get()});
    // The source lists a twice, so both copies go: 1 2 1 becomes 2.
    array->removeAll(aa->getConstEnum().get());
    EXPECT_EQ("2", valuesOf(array.get()));
    array->removeAll(array->getConstEnum().get());
    EXPECT_TRUE(array->isEmpty());
    // The local handle and the two slots of aa, which removal leaves untouched.
    EXPECT_EQ(3, a->refs());
}

// The source is the array or its own live enumerator in each block, so the items have to be copied
// before anything moves. Inserting before c, at index 2, gives 1 2, then the copy 1 2 3, then 3.
TEST(ConstArray, SelfAsSourceIsCopiedFirst) {
    P<CProbe> a = probe(1), b = probe(2), c = probe(3);
    {
        P<CConstArray> array = constArrayOf({a.get(), b.get(), c.get()});
        array->insertAllAt(1, array->getConstEnum().get());
        EXPECT_EQ("1 1 2 3 2 3", valuesOf(array.get()));
    }
    {
        P<CConstArray> array = constArrayOf({a.get(), b.get(), c.get()});
        array->insertAllBefore(c.get(), array.get());
        EXPECT_EQ("1 2 1 2 3 3", valuesOf(array.get()));
    }
    {
        P<CConstArray> array = constArrayOf({a.get(), b.get(), c.get()});
        array->insertAllBefore(b.get(), array->getConstEnum().get());
        // Doubles the six elements left by the line above; the source must be read as it was
        // before the append, or the walk would keep meeting the elements it adds.
        array->addAll(array->getConstEnum().get());
        EXPECT_EQ("1 1 2 3 2 3 1 1 2 3 2 3", valuesOf(array.get()));
    }
    {
        P<CConstArray> array = constArrayOf({a.get(), b.get(), c.get()});
        array->removeAll(array->getConstEnum().get());
        EXPECT_TRUE(array->isEmpty());
    }
    EXPECT_EQ(1, a->refs());
    EXPECT_EQ(1, b->refs());
    EXPECT_EQ(1, c->refs());
}

TEST(ConstArray, PositionsSearchesAndSorting) {
    P<CProbe> a = probe(1), b = probe(2), c = probe(3);
    P<CConstArray> array = constArrayOf({a.get(), b.get(), c.get()});
    // The element is already present, so it is moved and not added again: -1 takes it to the end,
    // and 0 brings it back to the front.
    array->putAt(-1, a.get());
    EXPECT_EQ("2 3 1", valuesOf(array.get()));
    array->putAt(0, a.get());
    EXPECT_EQ("1 2 3", valuesOf(array.get()));
    // Destination first, source second: the element at index 2 goes to the front.
    array->move(0, 2);
    EXPECT_EQ("3 1 2", valuesOf(array.get()));
    array->insertBefore(a.get(), nullptr);
    EXPECT_EQ("3 - 1 2", valuesOf(array.get()));
    EXPECT_EQ(2, array->indexOf(a.get()));
    // c is at index 0, so a search starting at 1 does not find it.
    EXPECT_EQ(-1, array->indexOf(c.get(), 1));
    EXPECT_TRUE(array->contains(nullptr));
    array->sort(true);
    EXPECT_EQ("- 1 2 3", valuesOf(array.get()));
    array->sort(false);
    EXPECT_EQ("3 2 1 -", valuesOf(array.get()));
    // The comparator below reads both of its arguments without a null check, so the null has to go
    // first.
    array->remove(nullptr);
    // The unary plus turns the lambda into a plain function pointer, which works only because it
    // captures nothing. x minus y sorts upwards, so 1 against 3 gives -2 and 1 comes first.
    array->sort(+[](const PC<IBase>& x, const PC<IBase>& y, void*) {
        return dynamic_cast<const CProbe*>(x.get())->value() - dynamic_cast<const CProbe*>(y.get())->value();
    }, nullptr);
    EXPECT_EQ("1 2 3", valuesOf(array.get()));
    array->setCount(1);
    // Shrinking to one element releases b at once; only the local handle remains.
    EXPECT_EQ(1, b->refs());
    array->removeAll();
    EXPECT_EQ(1, a->refs());

    P<CPlain> odd = adopt(new CPlain);
    // Two non-null elements force a comparison, and CPlain cannot be cast to what the natural
    // order needs.
    P<CConstArray> mixed = constArrayOf({odd.get(), a.get()});
    EXPECT_THROW(mixed->sort(true), CCastError);
}

TEST(ConstArray, IndexArgumentsOutOfRangeRaiseInvalidArg) {
    // The array holds one element, so index 1 is already out of range for reading, removing and
    // the source of move, while insertion would still accept it and fails from 2. setAt has no -1
    // shorthand.
    const std::vector<std::function<void(CConstArray*)>> calls = {
        [](CConstArray* a) { a->removeAt(1); },
        [](CConstArray* a) { a->getAt(1); },
        [](CConstArray* a) { a->setAt(-1, nullptr); },
        [](CConstArray* a) { a->insertAt(2, nullptr); },
        [](CConstArray* a) { a->insertAllAt(2, a); },
        [](CConstArray* a) { a->putAt(5, nullptr); },
        [](CConstArray* a) { a->move(0, 1); },
        [](CConstArray* a) { a->indexOf(nullptr, -4); },
        [](CConstArray* a) { a->setCount(-2); },
    };
    P<CProbe> a = probe(1);
    for (size_t i = 0; i < calls.size(); ++i) {
        // A new array per call, so a call that wrongly changed its array would not affect the
        // following cases.
        P<CConstArray> array = constArrayOf({a.get()});
        EXPECT_THROW(calls[i](array.get()), CInvalidArgError) << i;
        EXPECT_EQ("1", valuesOf(array.get())) << i;
    }
}

TEST(ConstArray, WConstArrayForwardsToItsArray) {
    P<CProbe> a = probe(1);
    WConstArray holder;
    holder.add(a.get());
    EXPECT_EQ(1, holder.getCount());
    EXPECT_EQ(a.get(), holder.getAt(0));
    EXPECT_EQ(a.get(), holder.getConstEnum()->next().get());
    // Also shows that the holder owns the element through its array: removing the slot leaves just
    // the local reference.
    holder.removeAt(0);
    EXPECT_EQ(1, a->refs());
}
