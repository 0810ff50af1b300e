/*
 * Tests enumerators as cursors over shared storage, and the multi enumerators that chain several
 * of them. Array enumerators do not copy elements: they follow later changes to the array and keep
 * its storage alive after the array itself is gone. The multi enumerators must add up counts, pass
 * over empty parts and refuse new parts once they are in use. Walking past the end is expected to
 * raise CEndOfEnumError throughout.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "rilo/CArray.h"
#include "rilo/CConstMultiEnum.h"
#include "rilo/CEmptyEnum.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CMultiEnum.h"
#include "rilo/createObject.h"

using namespace rilo;

namespace {

// Adds the items in order; an empty list gives an empty array, which the multi enumerator test
// uses as an empty part.
P<CArray> arrayOf(std::initializer_list<IBase*> items) {
    P<CArray> array = createObject<CArray>(__FILE__, __LINE__, 10);
    for (IBase* item : items) array->add(item);
    return array;
}

// Declared early because the tests call it; the definition follows at the end, in a second unnamed
// namespace block that is the same namespace within this source file.
std::string stdText(const String& s);

} // namespace

TEST(ArrayEnum, ForwardWalkEndAndReset) {
    P<CProbe> a = probe(1), b = probe(2);
    P<CArray> array = arrayOf({a.get(), b.get()});
    for (int kind = 0; kind < 2; ++kind) {
        // Kind 0 runs the mutable enumerator through its const interface, so both variants must
        // pass the same checks.
        P<IConstEnum> e = kind == 0 ? P<IConstEnum>(array->getEnum()) : array->getConstEnum();
        EXPECT_TRUE(e->hasMore());
        EXPECT_EQ(a.get(), e->next().get());
        EXPECT_EQ(b.get(), e->next().get());
        EXPECT_FALSE(e->hasMore());
        EXPECT_THROW(e->next(), CEndOfEnumError);
        // A failed next must not move the position or bring the enumerator back to life; only
        // reset makes it usable again.
        EXPECT_FALSE(e->hasMore());
        e->reset();
        EXPECT_EQ(a.get(), e->next().get());
    }
    P<IEnum> mutableEnum = array->getEnum();
    P<IBase> first = mutableEnum->nextMutable();
    EXPECT_EQ(a.get(), first.get());
    // The local handle, the array slot and first. The open enumerator adds no reference to the
    // element itself.
    EXPECT_EQ(3, a->refs());
}

TEST(ArrayEnum, ReverseYieldsBackwardsWithAConstantCount) {
    P<CProbe> a = probe(1), b = probe(2), c = probe(3);
    P<CArray> array = arrayOf({a.get(), b.get(), c.get()});
    for (int kind = 0; kind < 2; ++kind) {
        P<IConstEnum> e = kind == 0 ? P<IConstEnum>(array->getReverseEnum()) : array->getReverseConstEnum();
        EXPECT_EQ(3, e->getCount());
        // drain walks to the end, although only the first character is compared, so the count is
        // then checked on an exhausted enumerator: it is the total, not what remains.
        EXPECT_EQ("3", drain(e.get()).substr(0, 1));
        EXPECT_EQ(3, e->getCount());
        // For a reverse enumerator, reset goes back to the last element.
        e->reset();
        EXPECT_EQ("3 2 1", drain(e.get()));
        EXPECT_THROW(e->next(), CEndOfEnumError);
    }
}

TEST(ArrayEnum, SeesLaterChangesAndKeepsTheStorage) {
    P<CProbe> p[5] = {probe(0), probe(1), probe(2), probe(3), probe(4)};
    P<CArray> array = arrayOf({p[0].get(), p[1].get(), p[2].get(), p[3].get(), p[4].get()});
    P<IConstEnum> e = array->getConstEnum();
    e->next();
    e->next();
    EXPECT_EQ(5, e->getCount());
    // Two elements have been taken, so cutting the array to two puts the position exactly at the
    // new end.
    array->setCount(2);
    EXPECT_FALSE(e->hasMore());
    EXPECT_EQ(2, e->getCount());
    // The new element lands at index 2, where the enumerator stands, so the ended walk goes on
    // with it.
    array->add(p[4].get());
    EXPECT_TRUE(e->hasMore());
    EXPECT_EQ(p[4].get(), e->next().get());

    P<IConstEnum> survivor = array->getConstEnum();
    array = nullptr;
    // The array object is gone, but its storage lives on through the enumerators and is still
    // complete.
    EXPECT_EQ("0 1 4", drain(survivor.get()));
    survivor = nullptr;
    EXPECT_EQ(2, p[4]->refs());  // the first enumerator still holds the storage
    // Drops the last holder of the storage, which in turn releases its elements.
    e = nullptr;
    EXPECT_EQ(1, p[4]->refs());
}

TEST(ArrayEnum, ReversePastTheShrunkenArrayEndsTheEnumeration) {
    P<CProbe> p[4] = {probe(0), probe(1), probe(2), probe(3)};
    P<CArray> array = arrayOf({p[0].get(), p[1].get(), p[2].get(), p[3].get()});
    P<IEnum> e = array->getReverseEnum();
    // The enumerator was created for four elements, so its position now lies beyond the end.
    // Trimming shrinks the storage to one slot as well, so using the old position would read
    // outside it. The walk must end here, even though element 0 was not visited.
    array->setCount(1);
    array->trimToSize();
    EXPECT_EQ(1, array->getCapacity());
    EXPECT_FALSE(e->hasMore());
    EXPECT_THROW(e->nextMutable(), CEndOfEnumError);
    EXPECT_THROW(e->next(), CEndOfEnumError);
    e->reset();
    // reset takes its start from the current count, so the remaining element is found.
    EXPECT_EQ("0", drain(e.get()));
}

TEST(EmptyEnum, HasNothing) {
    P<CEmptyEnum> e = createObject<CEmptyEnum>(__FILE__, __LINE__);
    EXPECT_FALSE(e->hasMore());
    EXPECT_EQ(0, e->getCount());
    EXPECT_THROW(e->next(), CEndOfEnumError);
    // Both ways of fetching an item fail in the same manner.
    EXPECT_THROW(e->nextMutable(), CEndOfEnumError);
    e->reset();
    EXPECT_FALSE(e->hasMore());
}

TEST(MultiEnum, ConcatenatesAndSumsCounts) {
    P<CProbe> p[5] = {probe(0), probe(1), probe(2), probe(3), probe(4)};
    P<CArray> first = arrayOf({p[0].get(), p[1].get()});
    P<CArray> second = arrayOf({p[2].get(), p[3].get(), p[4].get()});
    P<CMultiEnum> multi = createObject<CMultiEnum>(__FILE__, __LINE__);
    multi->addEnum(first->getEnum().get());
    // Two empty parts in a row sit between the filled ones, so moving to the next part must be
    // repeated until one has items.
    multi->addEnum(createObject<CEmptyEnum>(__FILE__, __LINE__).get());
    // The temporary array is gone after this statement; its enumerator keeps what it needs.
    multi->addEnum(arrayOf({})->getEnum().get());
    multi->addEnum(second->getEnum().get());
    // 2 + 0 + 0 + 3, and the sum must stay 5 after the parts have been used up.
    EXPECT_EQ(5, multi->getCount());
    EXPECT_EQ("0 1 2 3 4", drain(multi.get()));
    EXPECT_EQ(5, multi->getCount());
    EXPECT_THROW(multi->nextMutable(), CEndOfEnumError);
    multi->reset();
    EXPECT_FALSE(multi->hasMore());  // the subs are not reset

    P<CConstMultiEnum> constMulti = createObject<CConstMultiEnum>(__FILE__, __LINE__);
    // Takes new enumerators, since those used above are exhausted. The second part runs in
    // reverse, so 2 3 4 is followed by 1 0.
    constMulti->addEnum(second->getConstEnum().get());
    constMulti->addEnum(first->getReverseConstEnum().get());
    EXPECT_EQ(5, constMulti->getCount());
    EXPECT_EQ("2 3 4 1 0", drain(constMulti.get()));
    EXPECT_THROW(constMulti->next(), CEndOfEnumError);
}

// A part that reports -1 makes the whole count -1, whether it comes first or later. Plain addition
// would turn 2, 3, -1 and 4 into 8, and -1 and 4 into 3, both of which look like real counts.
TEST(MultiEnum, AnUnknownCountStaysUnknown) {
    P<CProbe> a = probe(1);
    P<CMultiEnum> multi = createObject<CMultiEnum>(__FILE__, __LINE__);
    multi->addEnum(listEnum({a.get(), a.get()}, 2).get());
    multi->addEnum(listEnum({a.get(), a.get(), a.get()}, 3).get());
    P<CConstMultiEnum> constMulti = createObject<CConstMultiEnum>(__FILE__, __LINE__);
    constMulti->addEnum(listEnum({a.get()}, 2).get());
    constMulti->addEnum(listEnum({a.get()}, 3).get());
    constMulti->addEnum(listEnum({a.get()}, -1).get());
    constMulti->addEnum(listEnum({a.get()}, 4).get());
    EXPECT_EQ(5, multi->getCount());
    EXPECT_EQ(-1, constMulti->getCount());
    P<CMultiEnum> late = createObject<CMultiEnum>(__FILE__, __LINE__);
    late->addEnum(listEnum({}, -1).get());
    late->addEnum(listEnum({a.get()}, 4).get());
    EXPECT_EQ(-1, late->getCount());
    // Walking does not rely on the counts: the second part claims four items but holds one, and
    // one comes out.
    EXPECT_EQ("1", drain(late.get()));
}

// Each round makes one kind of call first and then expects addEnum to be refused. Adding parts
// later could make a count or an end already reported wrong.
TEST(MultiEnum, AddEnumAfterStartingIsRefused) {
    for (int op = 0; op < 4; ++op) {
        P<CMultiEnum> multi = createObject<CMultiEnum>(__FILE__, __LINE__);
        P<CConstMultiEnum> constMulti = createObject<CConstMultiEnum>(__FILE__, __LINE__);
        multi->addEnum(createObject<CEmptyEnum>(__FILE__, __LINE__).get());  // accepted before
        switch (op) {
        case 0: multi->getCount(); constMulti->getCount(); break;
        case 1: multi->hasMore(); constMulti->hasMore(); break;
        case 2: multi->reset(); constMulti->reset(); break;
        case 3:
            // A call that throws counts as a start too.
            EXPECT_THROW(multi->next(), CEndOfEnumError);
            EXPECT_THROW(constMulti->next(), CEndOfEnumError);
            break;
        }
        P<CEmptyEnum> sub = createObject<CEmptyEnum>(__FILE__, __LINE__);
        try {
            multi->addEnum(sub.get());
            // Reports the round if addEnum returns normally; the catch block is then not entered.
            FAIL() << op;
        } catch (const CInvalidObjectStateError& e) {
            EXPECT_EQ("No more sub enums can be added to a multi enum after one of its IEnum methods has been called.",
                      stdText(e.getDetail()));
            EXPECT_NE(std::string::npos, std::string(e.what()).find("rilo::CMultiEnum"));
        }
        try {
            constMulti->addEnum(sub.get());
            FAIL() << op;
        } catch (const CInvalidObjectStateError& e) {
            EXPECT_EQ(
                "No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called.",
                stdText(e.getDetail()));
        }
        // Neither refused call may keep a reference to the part.
        EXPECT_EQ(1, sub->getRefCount());
    }
}

namespace {

// Each character is cast to a single char, so the result is meant for plain ASCII text such as the
// messages compared above.
std::string stdText(const String& s) {
    std::string text;
    for (int i = 0; i < s.length(); ++i) text += static_cast<char>(s->charAt(i));
    return text;
}

} // namespace
