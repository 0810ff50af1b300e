// CVariantMap under any mix of puts and removes, small and large (a block of a few
// entries, a tree beyond): the key order, the values, the references it holds.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "rilo/CJsonParser.h"
#include "rilo/CJsonPrinter.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/IArray.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"

#include "../support/textOf.h"

using namespace rilo;

namespace {

struct GeneralOrder {
    bool operator()(const String& a, const String& b) const { return a->compare(b.get(), 0, -1) < 0; }
};
typedef std::map<String, int64_t, GeneralOrder> Expected;

String wide(const std::wstring& units) { return makeWCharString(units.data(), static_cast<int>(units.size())); }

// Keys of every shape the comparison treats apart: short and long, sharing long
// prefixes, surrogates and units above them early and late, and code-page keys.
std::vector<String> mixedKeys(int count) {
    std::vector<String> keys;
    for (int i = 0; i < count; ++i) {
        std::wstring n = std::to_wstring(i);
        switch (i % 8) {
        case 0: keys.push_back(wide(L"key" + n)); break;
        case 1: keys.push_back(wide(L"a_shared_long_prefix_" + n)); break;
        case 2: keys.push_back(wide(L"k\xD83D\xDE00" + n)); break;          // a pair among the first units
        case 3: keys.push_back(wide(L"k\xFF21" + n)); break;                // above the surrogates
        case 4: keys.push_back(wide(L"key000000000000" L"\xD800" + n)); break; // a lone one, late
        case 5: keys.push_back(String(("key" + std::to_string(i)).c_str())); break;
        case 6: keys.push_back(wide(n)); break;
        default: keys.push_back(wide(std::wstring(1, static_cast<wchar_t>(L'a' + i % 26)) + std::wstring(1, L'\0') + n)); break;
        }
    }
    return keys;
}

// The map holds exactly the expected entries, in the expected order, wherever it is
// read: the key list, the lookups and the printer.
void expectSame(const CVariantMap& map, const Expected& expected, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(map.getCount(), static_cast<int>(expected.size()));
    P<IArray> keys = map.getKeys();
    ASSERT_EQ(keys->getCount(), static_cast<int>(expected.size()));
    int at = 0;
    std::wstring printed = L"{";
    for (const auto& entry : expected) {
        const IString* key = interfaceCast<IString>(keys->getAt(at++));
        ASSERT_NE(key, nullptr);
        ASSERT_EQ(key->compare(entry.first.get(), 0, -1), 0) << "key " << at - 1;
        ASSERT_EQ(map.getInt64(entry.first, -1), entry.second);
        ASSERT_TRUE(map.contains(entry.first));
        if (at > 1) printed += L",";
        printed += L"\"" + textOf(CJsonPrinter(false).escape(entry.first)) + L"\":" + std::to_wstring(entry.second);
    }
    printed += L"}";
    EXPECT_EQ(textOf(CJsonPrinter(false).print(&map)), printed);
}

// The number of objects of this class alive.
class CCountedValue : public CVariantInt64 {
public:
    explicit CCountedValue(int64_t value) : CVariantInt64(value) { ++alive; }
    ~CCountedValue() override { --alive; }
    static int alive;
};
int CCountedValue::alive = 0;

} // namespace

TEST(MapChanges, MixedPutsAndRemovesKeepTheOrder) {
    struct Case {
        int keys;
        int steps;
        int removeEvery; // one step in this many removes a key
    };
    const Case cases[] = {
        {10, 40, 3},     // stays a block
        {40, 200, 4},    // grows into a tree and shrinks round the limit
        {600, 3000, 3},  // a tree throughout most of the run
        {600, 3000, 2},  // shrinks to empty and grows again
    };
    for (const Case& c : cases) {
        std::vector<String> keys = mixedKeys(c.keys);
        std::mt19937 random(static_cast<unsigned>(c.keys * 31 + c.removeEvery));
        P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
        Expected expected;
        for (int step = 0; step < c.steps; ++step) {
            const String& key = keys[random() % keys.size()];
            if (random() % c.removeEvery == 0) {
                map->remove(key);
                expected.erase(key);
            } else {
                map->putInt64(key, step);
                expected[key] = step;
            }
            if (step % 97 == 0) expectSame(*map, expected, "case of " + std::to_string(c.keys) + " keys, step " + std::to_string(step));
        }
        expectSame(*map, expected, "case of " + std::to_string(c.keys) + " keys, at the end");
        // A copy is the same map, and so is what the parser makes of the printed text.
        P<CVariantMap> copy(interfaceCast<CVariantMap>(map->clone().get()));
        ASSERT_TRUE(copy);
        expectSame(*copy, expected, "clone");
        CJsonParser parser;
        P<CVariantMap> parsed(interfaceCast<CVariantMap>(parser.parse(CJsonPrinter(false).print(map.get())).get()));
        ASSERT_TRUE(parsed);
        expectSame(*parsed, expected, "parsed");
    }
}

TEST(MapChanges, ReplacedAndRemovedValuesLoseTheReference) {
    // Small (a block) and large (a tree): every value the map no longer holds dies.
    for (int size : {5, 300}) {
        SCOPED_TRACE(size);
        std::vector<String> keys = mixedKeys(size);
        {
            P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
            for (int i = 0; i < size; ++i) map->put(keys[i], adopt(new CCountedValue(i)).get());
            EXPECT_EQ(CCountedValue::alive, size);
            for (int i = 0; i < size; i += 2) map->put(keys[i], adopt(new CCountedValue(-i)).get());
            EXPECT_EQ(CCountedValue::alive, size);
            for (int i = 0; i < size; i += 2) EXPECT_EQ(map->getInt64(keys[i], 1), -i);
            for (int i = 1; i < size; i += 2) map->remove(keys[i]);
            EXPECT_EQ(CCountedValue::alive, (size + 1) / 2);
            map->remove(String::lit("absent"));
            EXPECT_EQ(map->getCount(), (size + 1) / 2);
        }
        EXPECT_EQ(CCountedValue::alive, 0);
    }
}

TEST(MapChanges, EqualKeysInAParsedObjectKeepTheLastValue) {
    struct Case {
        int members;    // distinct keys
        bool ascending; // written in key order
    };
    const Case cases[] = {{3, true}, {3, false}, {20, false}, {100, true}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + (c.ascending ? " ascending" : " descending"));
        // Each key twice, the second time with the value that must win.
        std::string text = "{";
        Expected expected;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < c.members; ++i) {
                int k = c.ascending ? i : c.members - 1 - i;
                char key[16];
                snprintf(key, sizeof key, "m%03d", k);
                if (text.size() > 1) text += ",";
                text += std::string("\"") + key + "\":" + std::to_string(pass * 1000 + k);
                expected[String(key)] = pass * 1000 + k;
            }
        }
        text += "}";
        CJsonParser parser;
        P<IVariant> parsed = parser.parse(makeUTF8String(text.data(), static_cast<int>(text.size())));
        CVariantMap* map = interfaceCast<CVariantMap>(parsed.get());
        ASSERT_NE(map, nullptr);
        expectSame(*map, expected, "parsed");
    }
}
