// CVariantMap orders its keys exactly as IString::compare does, for UTF-16 keys
// around the surrogates too (where unit order and code-point order part).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/IArray.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

// The reference order. std::map takes two keys as one when neither is less, so compare also
// decides which keys are duplicates.
struct GeneralOrder {
    bool operator()(const String& a, const String& b) const { return a->compare(b.get(), 0, -1) < 0; }
};

// Converts first, since a key may be in a code page; getSize counts bytes, two to a unit.
std::wstring unitsOf(const IString* s) {
    String wide = toWCharString(String(P<IString>(const_cast<IString*>(s))));
    const wchar_t* units = static_cast<const wchar_t*>(wide->getData());
    return std::wstring(units, units + wide->getSize() / 2);
}

String wide(const std::wstring& units) { return makeWCharString(units.data(), static_cast<int>(units.size())); }

} // namespace

TEST(MapKeyOrder, SameAsTheStringComparison) {
    const std::wstring a = L"a";
    // U+E000 and U+1F600 show where the orders part: by units 0xE000 is above 0xD83D, by code
    // points it is below the pair.
    const std::vector<String> keys = {
        wide(L"b"),          wide(L"B"),          wide(L""),           wide(L"ab"),
        wide(a + L"\xE000"), wide(a + L"\xFFFF"), wide(a + L"\xD83D\xDE00"), wide(a + L"\xD800\xDC00"),
        wide(a + L"\xD800"), wide(a + L"\xD800" L"b"), wide(a + L"\xDC00"), wide(a + L"\xDBFF\xDFFF"),
        wide(L"a"),          wide(L"\x00e9"),     wide(L"\xD83D\xDE00"), wide(L"\xFFFD"),
        String("ab"),        String("abc"),       wide(L"\xD800"),     wide(L"a\xD83D\xDE00" L"c"),
    };
    P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
    std::map<String, int, GeneralOrder> expected;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The value is the key's index, so a lookup tells which of several equal keys was put
        // last.
        map->putInt64(keys[i], static_cast<int64_t>(i));
        expected[keys[i]] = static_cast<int>(i);  // an equal key replaces the value, keeps the key
    }
    P<IArray> order = map->getKeys();
    // Measured against the reference map, not the key list, as equal keys merge. Stopping here
    // also keeps getAt within range below.
    ASSERT_EQ(order->getCount(), static_cast<int>(expected.size()));
    int at = 0;
    for (const auto& entry : expected) {
        const IString* key = interfaceCast<IString>(order->getAt(at++));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(unitsOf(key), unitsOf(entry.first.get()));
        // No index is negative, so the default of -1 cannot pass for a stored value.
        EXPECT_EQ(map->getInt64(entry.first, -1), entry.second);
    }
}
