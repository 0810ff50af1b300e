// toString of maps and arrays is the text of joining each piece onto an empty string
// one by one: the same characters, the same UTF-8 bytes, whatever the pieces hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rilo/CVariantArray.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantNull.h"
#include "rilo/CVariantString.h"
#include "rilo/charEncodings.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

// The length is passed along, so the units go in as they are, lone surrogates included, and
// nothing depends on a terminating zero.
String wide(const std::wstring& units) { return makeWCharString(units.data(), static_cast<int>(units.size())); }

// The texts joined piece by piece, nested containers through their own toString.
String joined(const IVariant* variant) {
    // Starts from an empty string and not from a null one, so a container without entries also
    // gives a real string, as the test demands of toString.
    String text = String::empty();
    // The cast answers null for any other class, so each variant falls through to the first branch
    // that fits: map, array, and last the plain values.
    if (const CVariantMap* map = interfaceCast<CVariantMap>(variant)) {
        P<IArray> keys = map->getKeys();
        for (int i = 0; i < keys->getCount(); ++i) {
            String key(interfaceCast<IString>(keys->getAt(i)));
            P<IVariant> value = map->get(key);
            text += "Key: ";
            text += key;
            text += "\nValue: ";
            // A key can be stored with a null value. It is written as null, the same text that a
            // CVariantNull gives.
            text += value ? joined(value.get()) : String::lit("null");
            text += "\n";
        }
        return text;
    }
    if (const CVariantArray* array = interfaceCast<CVariantArray>(variant)) {
        for (int i = 0; i < array->getCount(); ++i) {
            // The separator goes before each element but the first, so none is left at the end.
            if (i > 0) text += ", ";
            P<IVariant> element = array->get(i);
            text += element ? joined(element.get()) : String::lit("null");
        }
        return text;
    }
    // Plain values end the recursion with their own toString. The pointer must not be null here;
    // the two callers above check that before they descend.
    return variant->toString();
}

// Takes the bytes by their stored size, so invalid sequences and zeros are compared as they are,
// without any decoding.
std::string bytesOf(const String& s) {
    return std::string(static_cast<const char*>(s->getData()), static_cast<size_t>(s->getSize()));
}

P<IVariant> text(const String& s) { return createObject<CVariantString>(__FILE__, __LINE__, s); }

} // namespace

TEST(VariantText, SameAsJoiningThePieces) {
    // Pieces of every encoding, with surrogate pairs, lone surrogates and bytes that
    // are no UTF-8; empty containers; nested ones at the start, the middle, the end.
    const char invalidUTF8[] = {'a', '\xC3', 'b', '\xFF', 0};
    // The last two entries look alike in the text but differ in kind: a null variant and no
    // variant at all. In the invalid string, \xC3 announces a second byte that the b does not
    // supply, and \xFF occurs nowhere in UTF-8.
    const std::vector<P<IVariant>> pieces = {
        text(wide(L"plain")),
        text(wide(L"pair \xD83D\xDE00 and lone \xD800 and \xDC01")),
        text(String("caf\xE9 code page")),
        text(makeUTF8String(invalidUTF8)),
        text(makeUTF8String("\xE2\x82\xAC euro")),
        text(String::empty()),
        text(String()),
        createObject<CVariantInt64>(__FILE__, __LINE__, -42),
        createObject<CVariantDouble>(__FILE__, __LINE__, 0.1234567),
        createObject<CVariantBoolean>(__FILE__, __LINE__, true),
        createObject<CVariantNull>(__FILE__, __LINE__),
        nullptr,
    };
    P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
    P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
    // The keys need conversion as well: a surrogate pair, a code page string, a lone surrogate and
    // the empty key.
    const std::vector<String> keys = {wide(L"k\xD83D\xDE00"), String("\xE9t\xE9"), wide(L"lone \xDBFF"), wide(L"")};
    for (size_t i = 0; i < pieces.size(); ++i) {
        array->add(pieces[i].get());
        // The first four pieces take the special keys, the other eight take key4 to key11. All
        // keys differ, so no piece replaces another.
        map->put(i < keys.size() ? keys[i] : wide(L"key" + std::to_wstring(i)), pieces[i].get());
    }
    P<CVariantMap> nested = createObject<CVariantMap>(__FILE__, __LINE__);
    // In key order these come out as array, empty array, empty map, map, which puts the full
    // containers at the two ends and the empty ones between them.
    nested->put(String::lit("array"), array.get());
    nested->put(String::lit("empty array"), createObject<CVariantArray>(__FILE__, __LINE__).get());
    nested->put(String::lit("empty map"), createObject<CVariantMap>(__FILE__, __LINE__).get());
    nested->put(String::lit("map"), map.get());
    P<CVariantArray> outer = createObject<CVariantArray>(__FILE__, __LINE__);
    outer->add(nested.get());
    // array and map are used again here and inside nested. Sharing is fine for toString as long as
    // no container ends up inside itself, since the walk would then never end.
    outer->add(array.get());
    outer->add(createObject<CVariantArray>(__FILE__, __LINE__).get());
    outer->add(map.get());
    P<CVariantMap> large = createObject<CVariantMap>(__FILE__, __LINE__);
    // All hundred entries hold the same outer, which makes a long text out of few objects.
    for (int i = 0; i < 100; ++i) large->put(wide(L"entry " + std::to_wstring(i)), outer.get());

    const std::vector<P<IVariant>> cases = {
        array, map, nested, outer, large,
        createObject<CVariantArray>(__FILE__, __LINE__), createObject<CVariantMap>(__FILE__, __LINE__),
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        String expected = joined(cases[i].get());
        String actual = cases[i]->toString();
        // The two empty containers at the end of the list matter here: their text is empty, but it
        // must not be a null string.
        EXPECT_FALSE(actual.isNull());
        // Equal characters alone would not do. The encoding, the character count and the raw bytes
        // are each compared, so a difference that a comparison by characters would hide still
        // shows.
        EXPECT_EQ(actual->getEncodingId(), expected->getEncodingId());
        EXPECT_EQ(actual->getEncodingId(), encodingIdUTF8);
        EXPECT_EQ(actual.length(), expected.length());
        EXPECT_EQ(bytesOf(actual), bytesOf(expected));
        EXPECT_EQ(actual->compare(expected.get(), 0, -1), 0);
    }
}
