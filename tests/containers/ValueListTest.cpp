/*
 * Tests CValueList, a map from names to boxed values with typed setters and converting getters. A
 * setter puts a box under a name and reports whether the name was new; a getter converts between
 * number types and otherwise returns the caller's default. Values are shared by reference, so
 * assign() and clone() copy the names but not the boxes. Several tests compare pointers for this
 * reason, to tell a shared value from an equal one. Names are read through an enumerator that
 * works on a snapshot and keeps its list alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "Probe.h"
#include "rilo/CArray.h"
#include "rilo/CBool.h"
#include "rilo/CCastError.h"
#include "rilo/CDouble.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CFloat.h"
#include "rilo/CInt.h"
#include "rilo/CInt64.h"
#include "rilo/CValueList.h"
#include "rilo/IURI.h"
#include "rilo/createObject.h"
#include "rilo/valueBoxes.h"

using namespace rilo;

namespace {

P<CValueList> list(bool caseSensitive) { return createObject<CValueList>(__FILE__, __LINE__, caseSensitive); }

std::string ascii(const String& s) {
    std::string text;
    // Narrows each character to one byte, so this suits ASCII texts only.
    for (int i = 0; i < s.length(); ++i) text += static_cast<char>(s->charAt(i));
    return text;
}

// Returns a set because the tests rely on no particular order. The enumerator does not know its
// length and reports -1, so the loop has to go by hasMore().
std::set<std::string> namesOf(IValueList* values) {
    std::set<std::string> names;
    P<IConstEnum> e = values->getNameEnum();
    EXPECT_EQ(-1, e->getCount());
    while (e->hasMore()) names.insert(ascii(String(interfaceCast<IString>(e->next().get()))));
    return names;
}

} // namespace

TEST(ValueList, CaseInsensitiveNamesKeepTheirFirstSpelling) {
    P<CValueList> values = list(false);
    EXPECT_FALSE(values->isCaseSensitive());
    EXPECT_TRUE(values->setInt(String("Width"), 5));
    // False means the name existed already. The value becomes 6, but the key keeps the spelling of
    // the first call.
    EXPECT_FALSE(values->setInt(String("WIDTH"), 6));
    EXPECT_EQ(std::set<std::string>{"Width"}, namesOf(values.get()));
    EXPECT_EQ(6, values->getInt(String("width"), 0));
    EXPECT_TRUE(values->hasValue(String(L"wIdTh")));
    EXPECT_TRUE(values->removeValue(String("WIDTH")));
    EXPECT_FALSE(values->hasValue(String("Width")));

    P<CValueList> exact = list(true);
    exact->setInt(String("Width"), 1);
    exact->setInt(String("width"), 2);
    EXPECT_EQ((std::set<std::string>{"Width", "width"}), namesOf(exact.get()));
    EXPECT_EQ(1, exact->getInt(String("Width"), 0));
    EXPECT_EQ(0, exact->getInt(String("WIDTH"), 0));
}

TEST(ValueList, ConvertingGetters) {
    P<CValueList> v = list(true);
    v->setDouble(String("d+"), 2.9);
    v->setDouble(String("d-"), -2.9);
    // Chosen so that the low 32 bits are 5: reading it as an int drops the upper half instead of
    // saturating, unlike the doubles further down.
    v->setInt64(String("big"), (int64_t(1) << 32) + 5);
    v->setString(String("text"), String("12"));
    v->setInt(String("int"), -7);
    v->setFloat(String("float"), 1.5f);
    v->setBool(String("bool"), true);
    // 2^53 is a power of two and converts to double without loss.
    v->setInt64(String("exact"), int64_t(1) << 53);
    v->setDouble(String("huge"), 1e300);
    v->setDouble(String("tiny"), -1e300);
    v->setDouble(String("nan"), std::numeric_limits<double>::quiet_NaN());
    v->setFloat(String("fhuge"), 3e38f);

    EXPECT_EQ(2, v->getInt(String("d+"), 0));
    // Truncates towards zero; rounding down would give -3.
    EXPECT_EQ(-2, v->getInt(String("d-"), 0));
    EXPECT_EQ(5, v->getInt(String("big"), 0));
    // A string is not parsed as a number, so even "12" gives the default.
    EXPECT_EQ(99, v->getInt(String("text"), 99));
    EXPECT_EQ(99, v->getInt(String("missing"), 99));
    EXPECT_EQ(1, v->getInt(String("float"), 0));
    // Bool and the number types do not convert into each other in either direction.
    EXPECT_EQ(99, v->getInt(String("bool"), 99));
    EXPECT_FALSE(v->getBool(String("int"), false));
    EXPECT_TRUE(v->getBool(String("bool"), false));
    EXPECT_EQ(-7, v->getInt64(String("int"), 0));
    EXPECT_EQ(-2, v->getInt64(String("d-"), 0));
    EXPECT_EQ(9007199254740992.0, v->getDouble(String("exact"), 0));
    EXPECT_EQ(-7.0, v->getDouble(String("int"), 0));
    EXPECT_EQ(1.5, v->getDouble(String("float"), 0));
    EXPECT_EQ(2.9f, v->getFloat(String("d+"), 0));
    EXPECT_EQ(-7.0f, v->getFloat(String("int"), 0));
    EXPECT_EQ(0.5f, v->getFloat(String("text"), 0.5f));

    // Outside the integer range: saturate; NaN gives 0.
    EXPECT_EQ(INT32_MAX, v->getInt(String("huge"), 0));
    EXPECT_EQ(INT32_MIN, v->getInt(String("tiny"), 0));
    // A stored NaN counts as a value, so the result is 0 and not the default 5.
    EXPECT_EQ(0, v->getInt(String("nan"), 5));
    EXPECT_EQ(INT64_MAX, v->getInt64(String("huge"), 0));
    EXPECT_EQ(INT64_MIN, v->getInt64(String("tiny"), 0));
    EXPECT_EQ(0, v->getInt64(String("nan"), 5));
    EXPECT_EQ(INT32_MAX, v->getInt(String("fhuge"), 0));
    // The fraction lies just above INT32_MAX, so both clamping and truncating must end at that
    // limit.
    EXPECT_EQ(INT32_MAX, saturatingToInt(2147483647.9));
    EXPECT_EQ(INT32_MIN, saturatingToInt(-2147483648.9));
    // Exactly -2^63, the lowest int64 and still in range.
    EXPECT_EQ(INT64_MIN, saturatingToInt64(-9223372036854775808.0));

    int out = 3;
    // Returns whether a value was converted, but writes the output in both cases, here the default
    // 4 over the 3.
    EXPECT_FALSE(getIntValue(&out, nullptr, 4));
    EXPECT_EQ(4, out);
    P<CInt> box = createObject<CInt>(__FILE__, __LINE__, 8);
    EXPECT_TRUE(getIntValue(&out, box.get(), 4));
    EXPECT_EQ(8, out);
    EXPECT_EQ(box.get(), castToInt(box.get()));
    EXPECT_EQ(nullptr, castToBool(box.get()));
}

TEST(ValueList, StringsAndNullValues) {
    P<CValueList> v = list(true);
    v->setInt(String("int"), 1);
    v->setString(String("empty"), String::empty());
    // A null string under a name reads as the default, while an empty string is a real value and
    // comes back as itself.
    v->setString(String("null"), String());
    EXPECT_EQ("fallback", ascii(v->getString(String("int"), String("fallback"))));
    EXPECT_TRUE(v->getString(String("empty"), String("fallback")).isEmpty());
    EXPECT_FALSE(v->getString(String("empty"), String("fallback")).isNull());
    EXPECT_EQ("fallback", ascii(v->getString(String("null"), String("fallback"))));

    String shared("shared text");
    v->setString(String("s"), shared);
    EXPECT_EQ(shared.get(), v->getString(String("s"), String()).get());  // shared, not copied

    EXPECT_TRUE(v->setValue(String("nothing"), nullptr));
    EXPECT_TRUE(v->hasValue(String("nothing")));
    EXPECT_EQ(nullptr, v->getValue(String("nothing")).get());
    // The result depends on the name being present, not on its value, so a stored null still
    // counts as an existing entry.
    EXPECT_FALSE(v->setValue(String("nothing"), nullptr));
}

TEST(ValueList, SettersStoreNewBoxesAndReleaseOldValues) {
    P<CValueList> v = list(true);
    P<CProbe> a = probe(1), b = probe(2);
    v->setObject(String("x"), a.get());
    EXPECT_EQ(2, a->refs());
    v->setObject(String("x"), b.get());
    EXPECT_EQ(1, a->refs());
    v->setInt(String("n"), 1);
    P<IBase> first = v->getValue(String("n"));
    // Stores a new box rather than changing the old one, so a value fetched earlier still reads 1.
    v->setInt(String("n"), 2);
    EXPECT_NE(first.get(), v->getValue(String("n")).get());
    EXPECT_EQ(1, castToInt(first.get())->get());
    v->clear();
    EXPECT_EQ(1, b->refs());
    EXPECT_FALSE(v->hasValue(String("n")));
}

TEST(ValueList, ValueListArrays) {
    P<CValueList> v = list(true);
    P<CValueList> inner = list(false);
    P<CProbe> odd = probe(3);
    P<CArray> given = createObject<CArray>(__FILE__, __LINE__, 10);
    given->add(inner.get());
    given->add(odd.get());
    given->add(nullptr);
    // Keeps lists in their positions and stores null in place of anything else, so the probe
    // becomes null and the count remains 3. The given array itself is not altered.
    v->setValueListArray(String("lists"), given);
    EXPECT_EQ(3, given->getCount());
    EXPECT_EQ(2, odd->refs());  // the given array only: not stored
    P<IArray> read = v->getValueListArray(String("lists"));
    ASSERT_EQ(3, read->getCount());
    // Going through IValueList selects the IBase address that the array holds for the list.
    EXPECT_EQ(static_cast<IBase*>(static_cast<IValueList*>(inner.get())), read->getAt(0));
    EXPECT_EQ(nullptr, read->getAt(1));
    read->add(nullptr);
    EXPECT_EQ(3, v->getValueListArray(String("lists"))->getCount());  // always a new array
    // A missing name gives an empty array, not null.
    EXPECT_EQ(0, v->getValueListArray(String("missing"))->getCount());

    v->setObject(String("raw"), given.get());
    // A plain array stored as an object does not fall back to an empty result; the type mismatch
    // throws.
    EXPECT_THROW(v->getValueListArray(String("raw")), CCastError);

    v->setObject(String("sub"), inner.get());
    EXPECT_EQ(inner.get(), v->getValueList(String("sub"), nullptr).get());
    EXPECT_EQ(nullptr, v->getValueList(String("raw"), nullptr).get());
    // For a single list, a value of another type gives the caller's default, without an exception.
    EXPECT_EQ(v.get(), v->getValueList(String("raw"), v.get()).get());
    EXPECT_EQ(nullptr, v->getURI(String("sub"), nullptr).get());
}

TEST(ValueList, AssignAndClone) {
    P<CValueList> source = list(true);
    source->setInt(String("a"), 1);
    source->setInt(String("A"), 2);
    for (bool flag : {true, false}) {
        P<CValueList> target = list(flag);
        target->setInt(String("old"), 0);
        // Takes over the source's case rule along with its entries and drops the old ones. With a
        // target that stayed case-insensitive, "a" and "A" would collapse into one name.
        target->assign(source.get());
        EXPECT_TRUE(target->isCaseSensitive());
        EXPECT_EQ((std::set<std::string>{"a", "A"}), namesOf(target.get()));
        EXPECT_EQ(source->getValue(String("A")).get(), target->getValue(String("A")).get());
    }
    // Clearing the target before reading the source would empty the list here.
    source->assign(source.get());  // itself: nothing changes
    EXPECT_EQ((std::set<std::string>{"a", "A"}), namesOf(source.get()));

    P<CValueList> loose = list(false);
    loose->setInt(String("Key"), 1);
    P<IValueList> copy = loose->clone();
    EXPECT_FALSE(copy->isCaseSensitive());
    EXPECT_EQ(1, copy->getInt(String("KEY"), 0));
    EXPECT_EQ(loose->getValue(String("key")).get(), copy->getValue(String("key")).get());
    copy->setInt(String("other"), 2);
    // After cloning, the two lists add and remove names independently, although they share the
    // value boxes.
    loose->removeValue(String("key"));
    EXPECT_FALSE(loose->hasValue(String("other")));
    EXPECT_TRUE(copy->hasValue(String("key")));
    EXPECT_EQ(1, static_cast<CValueList*>(copy.get())->getRefCount());
}

TEST(ValueList, NameEnumHoldsTheListAndASnapshot) {
    P<CValueList> v = list(true);
    for (int i = 0; i < 12; ++i) v->setInt(String(std::to_string(i).c_str()), i);
    P<IConstEnum> names = v->getNameEnum();
    EXPECT_EQ(2, v->getRefCount());
    // The 12 names were collected when the enumerator was created, so clearing the list does not
    // shorten the walk.
    v->clear();  // the snapshot is not disturbed
    int n = 0;
    while (names->hasMore()) {
        names->next();
        ++n;
    }
    EXPECT_EQ(12, n);
    EXPECT_THROW(names->next(), CEndOfEnumError);
    v->setInt(String("late"), 1);
    // Takes a fresh snapshot, which now contains just the name added after the clear.
    names->reset();
    EXPECT_EQ(std::string("late"), ascii(String(interfaceCast<IString>(names->next().get()))));
    EXPECT_FALSE(names->hasMore());
    // Valid after v is dropped only because the enumerator holds the list; releasing names ends
    // that.
    CValueList* raw = v.get();
    v = nullptr;
    EXPECT_EQ(1, raw->getRefCount());  // kept alive by the enumerator
    names = nullptr;
}
