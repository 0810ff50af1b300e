// The parser builds each object and array at its final size: the result is the
// same as putting the entries one by one (in any key order, with repeated keys)
// and adding the elements one by one.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rilo/CInvalidArgError.h"
#include "rilo/CJsonParser.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/IArray.h"
#include "rilo/IEnum.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"
#include "textOf.h"

using namespace rilo;

namespace {

// The parser is gone when this returns, so the tree must not depend on it.
P<IVariant> parse(const std::wstring& text) {
    CJsonParser parser;
    return parser.parse(makeWCharString(text.data(), static_cast<int>(text.size())));
}

// Returns the keys in the map's own order, so comparing two results checks the order as well as
// the set of keys.
std::vector<std::wstring> keysOf(const CVariantMap* map) {
    std::vector<std::wstring> keys;
    P<IArray> order = map->getKeys();
    for (int i = 0; i < order->getCount(); ++i) {
        keys.push_back(textOf(String(P<IString>(interfaceCast<IString>(order->getAt(i))))));
    }
    return keys;
}

} // namespace

TEST(BuiltWhole, ObjectsInAnyKeyOrderAreTheMapsOfOneByOnePuts) {
    std::vector<std::wstring> many;
    // 7919 and 1000 share no factor, so the 300 keys are distinct yet out of order: k0, k919, k838
    // and so on.
    for (int i = 0; i < 300; ++i) many.push_back(L"k" + std::to_wstring(i * 7919 % 1000));
    std::vector<std::wstring> shuffled = many;
    // The fixed seed gives the same order on each run with the same library.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(39));
    std::vector<std::wstring> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::wstring> reversed(sorted.rbegin(), sorted.rend());
    // Besides empty, sorted and reversed input, some rows repeat keys. In b, a, b, a, c the values
    // are the positions 0 to 4, so the map must end with a = 3, b = 2 and c = 4.
    const std::vector<std::vector<std::wstring>> orders = {
        {},           {L"a"},        {L"a", L"b", L"c"}, {L"c", L"b", L"a"}, {L"b", L"a", L"b", L"a", L"c"},
        {L"x", L"x"}, {L"", L"\x00e9", L"Z", L"z"},     sorted,             reversed, shuffled,
    };
    for (const std::vector<std::wstring>& keys : orders) {
        std::wstring text = L"{";
        P<CVariantMap> expected = createObject<CVariantMap>(__FILE__, __LINE__);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i) text += L", ";
            text += L"\"" + keys[i] + L"\": " + std::to_wstring(i);
            // The reference map gets the same keys and values through single puts, in the order in
            // which the text lists them.
            expected->putInt64(makeWCharString(keys[i].data(), static_cast<int>(keys[i].size())),
                               static_cast<int64_t>(i));
        }
        text += L"}";
        // Shortened because the rows with 300 keys give long texts.
        SCOPED_TRACE(textOf(makeWCharString(text.data(), static_cast<int>(text.size()))).substr(0, 60));
        P<IVariant> tree = parse(text);
        const CVariantMap* map = interfaceCast<CVariantMap>(tree.get());
        ASSERT_NE(nullptr, map);
        EXPECT_EQ(expected->getCount(), map->getCount());
        std::vector<std::wstring> order = keysOf(map);
        EXPECT_EQ(keysOf(expected.get()), order);
        for (const std::wstring& key : order) {
            String name = makeWCharString(key.data(), static_cast<int>(key.size()));
            // The two defaults differ on purpose: with equal ones, a key that neither map finds
            // would pass as a match.
            EXPECT_EQ(expected->getInt64(name, -1), map->getInt64(name, -2));  // the last value of a key
        }
        // The map goes on taking puts and removals in order.
        P<CVariantMap> changed = interfaceCast<CVariantMap>(tree.get());
        // These changes hit a map that was built in one go, so its storage must still accept an
        // insertion and a removal. In rows without the key "a" the removal finds nothing and must
        // leave the order alone.
        changed->putInt64(String("aa"), 5);
        changed->remove(String("a"));
        expected->putInt64(String("aa"), 5);
        expected->remove(String("a"));
        EXPECT_EQ(keysOf(expected.get()), keysOf(changed.get()));
    }
}

TEST(BuiltWhole, ArraysEnumerateGrowAndRefuseBadIndexes) {
    P<IVariant> tree = parse(L"[[], [1], [1, 2, 3]]");
    P<CVariantArray> outer = interfaceCast<CVariantArray>(tree.get());
    ASSERT_NE(nullptr, outer.get());
    ASSERT_EQ(3, outer->getCount());
    for (int n = 0; n < 3; ++n) {
        P<CVariantArray> inner = interfaceCast<CVariantArray>(outer->get(n).get());
        ASSERT_NE(nullptr, inner.get());
        // The inner arrays hold 0, 1 and 3 elements, so the last one breaks the pattern of count
        // equal to index.
        int expectedCount = n == 2 ? 3 : n;
        EXPECT_EQ(expectedCount, inner->getCount());
        // The first enumerator makes the list enumerators walk; later additions reach it.
        P<IEnum> first = inner->getEnum();
        EXPECT_EQ(expectedCount, first->getCount());
        // The array was created at its final size, so this addition has to make it grow, even from
        // zero elements.
        inner->add(createObject<CVariantInt64>(__FILE__, __LINE__, 10).get());
        P<IEnum> after = inner->getEnum();
        std::vector<int64_t> seen;
        while (after->hasMore()) seen.push_back(interfaceCast<CVariantInt64>(after->next().get())->get());
        // Must stop the test on a mismatch, because the loop below indexes seen by position.
        ASSERT_EQ(static_cast<size_t>(expectedCount + 1), seen.size());
        for (int i = 0; i <= expectedCount; ++i) {
            EXPECT_EQ(seen[static_cast<size_t>(i)], interfaceCast<CVariantInt64>(inner->get(i).get())->get());
        }
        EXPECT_EQ(10, seen.back());
        // After the addition the valid indexes run from 0 to expectedCount. For the array of three
        // that means 0 to 3, and 4 is the first one refused.
        EXPECT_THROW(inner->get(expectedCount + 1), CInvalidArgError);
        EXPECT_THROW(inner->get(-1), CInvalidArgError);
    }
}
