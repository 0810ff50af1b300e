/*
 * Checks the variant types by themselves: their plain text, their clones, and how maps and arrays
 * store, replace and hand out values. Texts go through wide() so that they can be compared with
 * wide literals. Reference counts and pointer comparisons tell a shared object from a copied one.
 * That is how the tests show that put keeps the very object it is given while clone builds new
 * ones all the way down.
 */
#include <gtest/gtest.h>

#include <string>

#include "rilo/CArray.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt32.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantNull.h"
#include "rilo/CVariantString.h"
#include "rilo/CVariantUInt64.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"

using namespace rilo;

namespace {

std::wstring wide(const String& s) {
    std::wstring text;
    IString::Position p = IString::start();
    for (int i = s.length(); i > 0; --i) {
        uint32_t c = s->nextChar(p);
        // Values from 0x10000 up need two UTF-16 units: 0x10000 itself becomes 0xD800 followed by
        // 0xDC00, and smaller values go in as one unit.
        if (c >= 0x10000) {
            text += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(c);
        }
    }
    return text;
}

P<CVariantMap> newMap() { return createObject<CVariantMap>(__FILE__, __LINE__); }

} // namespace

TEST(Variant, ScalarTexts) {
    struct Case {
        P<IVariant> variant;
        const wchar_t* text;
    };
    const Case cases[] = {
        {createObject<CVariantBoolean>(__FILE__, __LINE__, true), L"true"},
        {createObject<CVariantBoolean>(__FILE__, __LINE__, false), L"false"},
        {createObject<CVariantInt64>(__FILE__, __LINE__, INT64_MIN), L"-9223372036854775808"},
        {createObject<CVariantInt64>(__FILE__, __LINE__, 42), L"42"},
        {createObject<CVariantInt32>(__FILE__, __LINE__, -7), L"-7"},
        {createObject<CVariantUInt64>(__FILE__, __LINE__, UINT64_MAX), L"18446744073709551615"},
        {createObject<CVariantDouble>(__FILE__, __LINE__, 2.0), L"2"},
        {createObject<CVariantDouble>(__FILE__, __LINE__, 0.1), L"0.1"},
        {createObject<CVariantString>(__FILE__, __LINE__, String(L"text")), L"text"},
        {createObject<CVariantNull>(__FILE__, __LINE__), L"null"},
    };
    // Each value is checked twice, itself and its clone. The clone must be another object of the
    // same class with the same text.
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, wide(c.variant->toString()));
        P<IVariant> copy = c.variant->clone();
        EXPECT_NE(c.variant.get(), copy.get());
        // typeid of the dereferenced pointer gives the class of the object behind the interface,
        // so a clone that came back as a different variant with equal text would be noticed.
        EXPECT_EQ(typeid(*c.variant.get()), typeid(*copy.get()));
        EXPECT_EQ(c.text, wide(copy->toString()));
    }
}

TEST(Variant, ArrayText) {
    P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
    // The plain text of an array has no brackets, so an empty one gives an empty string.
    EXPECT_EQ(L"", wide(array->toString()));
    array->add(createObject<CVariantInt64>(__FILE__, __LINE__, 1).get());
    array->add(createObject<CVariantString>(__FILE__, __LINE__, String("x")).get());
    array->add(createObject<CVariantNull>(__FILE__, __LINE__).get());
    // Strings stand without quotes, so the element "x" and a number cannot be told apart by their
    // looks. This text is for reading and is not JSON.
    EXPECT_EQ(L"1, x, null", wide(array->toString()));
    EXPECT_EQ(3, array->getCount());
    // The cast answers null for an object of another class, so a result other than null proves
    // that the string variant kept its type in the array.
    EXPECT_NE(nullptr, interfaceCast<CVariantString>(array->get(1).get()));
    P<IEnum> e = array->getEnum();
    EXPECT_EQ(3, e->getCount());
}

TEST(Variant, MapKeysComeInCodePointOrder) {
    P<CVariantMap> map = newMap();
    map->putInt64(String("b"), 1);
    map->putInt64(String("a"), 2);
    map->putInt64(String(L"B"), 3);
    P<IArray> keys = map->getKeys();
    ASSERT_EQ(3, keys->getCount());
    // The order goes by code point: B is 0x42 and comes before a, 0x61, where a dictionary order
    // would put it next to b.
    const wchar_t* expected[] = {L"B", L"a", L"b"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], wide(String(interfaceCast<IString>(keys->getAt(i)))));
    // Each entry ends with a line break, the last one included.
    EXPECT_EQ(L"Key: B\nValue: 3\nKey: a\nValue: 2\nKey: b\nValue: 1\n", wide(map->toString()));
    EXPECT_EQ(L"", wide(newMap()->toString()));
}

TEST(Variant, MapPutReplacesAndGettersNeverConvert) {
    P<CVariantMap> map = newMap();
    P<IVariant> first = createObject<CVariantInt64>(__FILE__, __LINE__, 5);
    map->put(String("k"), first.get());
    // One reference is held by first and one by the map, so put stores the object itself and makes
    // no copy.
    EXPECT_EQ(2, dynamic_cast<CObject*>(first.get())->getRefCount());
    map->putInt64(String(L"k"), 6);
    // Replacing the value must give up the map's reference to the old one. The key is made from a
    // wide literal this time, and it still has to match the one made from a narrow literal.
    EXPECT_EQ(1, dynamic_cast<CObject*>(first.get())->getRefCount());
    EXPECT_EQ(1, map->getCount());
    EXPECT_EQ(L"Key: k\nValue: 6\n", wide(map->toString()));

    map->putBool(String("flag"), true);
    map->putDouble(String("d"), 1.5);
    map->putString(String("s"), String("text"));
    EXPECT_EQ(L"fallback", wide(map->getString(String("flag"), String("fallback"))));
    // The stored value is the integer 6. It would fit a double, but a getter answers the fallback
    // for any value that is not of its own type.
    EXPECT_EQ(-1.0, map->getDouble(String("k"), -1.0));
    EXPECT_EQ(-1, map->getInt64(String("d"), -1));
    EXPECT_EQ(6, map->getInt64(String("k"), -1));
    EXPECT_EQ(1.5, map->getDouble(String("d"), -1.0));
    EXPECT_TRUE(map->getBool(String("flag"), false));
    EXPECT_FALSE(map->getBool(String("s"), false));
    EXPECT_EQ(L"text", wide(map->getString(String("s"), String())));
    EXPECT_EQ(nullptr, map->getMap(String("s"), nullptr).get());
    // The fallback comes back as the same object, not as a copy of it.
    EXPECT_EQ(map.get(), map->getMap(String("s"), map.get()).get());
    EXPECT_TRUE(map->contains(String("s")));
    EXPECT_EQ(nullptr, map->get(String("none")).get());
    map->remove(String("s"));
    // Removing a key that is not there has no effect.
    map->remove(String("none"));
    EXPECT_FALSE(map->contains(String("s")));
    // Of the four entries k, flag, d and s, the last has been removed.
    EXPECT_EQ(3, map->getCount());
}

TEST(Variant, DeepCloneIsIndependent) {
    P<CVariantMap> inner = newMap();
    inner->putInt64(String("n"), 1);
    P<CVariantArray> list = createObject<CVariantArray>(__FILE__, __LINE__);
    // The same inner map sits in the list and, further down, directly in outer, so the clone has
    // to copy it in both places.
    list->add(inner.get());
    P<CVariantMap> outer = newMap();
    outer->put(String("inner"), inner.get());
    outer->put(String("list"), list.get());

    P<IVariant> copy = outer->clone();
    // copied is a bare pointer into the object that copy holds, so copy has to live as long as it
    // is used.
    CVariantMap* copied = interfaceCast<CVariantMap>(copy.get());
    ASSERT_NE(nullptr, copied);
    P<CVariantMap> copiedInner = copied->getMap(String("inner"), nullptr);
    ASSERT_NE(nullptr, copiedInner.get());
    EXPECT_NE(inner.get(), copiedInner.get());
    // The change goes into the clone; the original must keep 1 and must not gain the new key.
    copiedInner->putInt64(String("n"), 2);
    copiedInner->putBool(String("extra"), true);
    EXPECT_EQ(1, inner->getInt64(String("n"), 0));
    EXPECT_FALSE(inner->contains(String("extra")));
    P<IVariant> copiedList = copied->get(String("list"));
    CVariantArray* array = interfaceCast<CVariantArray>(copiedList.get());
    ASSERT_NE(nullptr, array);
    EXPECT_NE(list.get(), array);
    // The cast brings both sides to the same interface pointer type. The element of the copied
    // list must not be the original inner map either.
    EXPECT_NE(static_cast<IVariant*>(inner.get()), array->get(0).get());
    EXPECT_EQ(1, interfaceCast<CVariantMap>(list->get(0).get())->getInt64(String("n"), 0));
}
