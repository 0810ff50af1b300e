// The per-item time of the variant containers' operations at 2,000 and at 100,000
// items, and the ratio of the two (1 when the cost grows with the count alone), plus
// the ratio of puts in random key order to puts in ascending order at 100,000.
//   bench_variants [small] [large]

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rilo/CJsonValueStore.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/IConstEnum.h"
#include "rilo/IEnum.h"
#include "rilo/ISystem.h"
#include "rilo/IURI.h"
#include "rilo/IValueStore.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/createObject.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

typedef std::chrono::steady_clock Clock;

/// The keys "key<number>" of the numbers, made in that order (UTF-16, as the parser makes them).
std::vector<String> keysFor(const std::vector<int>& numbers) {
    std::vector<String> keys;
    keys.reserve(numbers.size());
    for (int number : numbers) {
        wchar_t text[16];
        int length = swprintf(text, 16, L"key%06d", number);
        keys.push_back(makeWCharString(text, length));
    }
    return keys;
}

std::vector<int> numbersTo(int n) {
    std::vector<int> numbers(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) numbers[static_cast<size_t>(i)] = i;
    return numbers;
}

/// n keys "key000000" ... in ascending order.
std::vector<String> keysOf(int n) { return keysFor(numbersTo(n)); }

/// The same n keys in a random order, each made just before the next, as a parser or a
/// caller makes a key right before it uses it: the key strings lie in memory in the order
/// they are used, so only the map's own work depends on the order of the keys.
std::vector<String> shuffledKeysOf(int n) {
    std::vector<int> numbers = numbersTo(n);
    std::mt19937 random(20261229);
    std::shuffle(numbers.begin(), numbers.end(), random);
    return keysFor(numbers);
}

P<CVariantMap> mapOf(const std::vector<String>& keys) {
    P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
    for (size_t i = 0; i < keys.size(); ++i) map->putInt64(keys[i], static_cast<int64_t>(i));
    return map;
}

P<CVariantArray> arrayOf(int n) {
    P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
    for (int i = 0; i < n; ++i) array->add(createObject<CVariantInt64>(__FILE__, __LINE__, i).get());
    return array;
}

/// One measured run: prepare (not timed) gives the work (timed); whatever the two
/// leave behind is dropped after the clock stopped.
typedef std::function<std::function<void()>(int n)> Row;

/// The best of several runs in seconds per item: at least five runs and a second
/// (at 100,000 items the memory's waits vary from run to run on a shared machine,
/// and three runs gave minima up to a third apart).
double perItem(const Row& row, int n) {
    double best = 1e30, total = 0;
    for (int run = 0; run < 200 && (run < 5 || total < 1.0); ++run) {
        std::function<void()> work = row(n);
        Clock::time_point start = Clock::now();
        work();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        work = nullptr;
        best = std::min(best, seconds);
        total += seconds;
    }
    return best / n;
}

struct Figures {
    double small;
    double large;
};

/// target: the row is one of those whose ratio should stay at 3 or below; the others
/// (lookups alone) are shown for comparison, and bound by the memory's latency.
Figures report(const char* what, const Row& row, int small, int large, bool target = true) {
    Figures f = {perItem(row, small), perItem(row, large)};
    std::printf("%-38s %10.1f ns %10.1f ns   ratio %5.2f%s\n", what, f.small * 1e9, f.large * 1e9, f.large / f.small,
                target ? "" : "   (no target)");
    std::fflush(stdout);
    return f;
}

/// A JSON store over a file that does not exist (so it starts empty and writes
/// nothing), with n values of which every tenth is a sub-store.
P<IValueStore> storeOf(int n) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + L"bench_variants_never_written.json";
    P<IURI> uri = getSystem()->fromNativePath(String(path.c_str()));
    P<IValueStore> store = adopt<IValueStore>(new CJsonValueStore(uri.get(), VALUESTORE_READ | VALUESTORE_WRITE));
    std::vector<String> keys = keysOf(n);
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) {
            store->openSubStore(keys[static_cast<size_t>(i)], VALUESTORE_READ | VALUESTORE_WRITE);
        } else {
            store->storeInt(keys[static_cast<size_t>(i)], i);
        }
    }
    return store;
}

} // namespace

int main(int argc, char** argv) {
    int small = argc > 1 ? std::atoi(argv[1]) : 2000;
    int large = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (small <= 0) small = 2000;
    if (large <= small) large = 100000;
    std::printf("%-38s %13d %13d\n", "per item at", small, large);

    Figures random = report("map putInt64, random key order", [](int n) {
        auto keys = std::make_shared<std::vector<String>>(shuffledKeysOf(n));
        auto map = std::make_shared<P<CVariantMap>>(createObject<CVariantMap>(__FILE__, __LINE__));
        return [keys, map] {
            for (size_t i = 0; i < keys->size(); ++i) (*map)->putInt64((*keys)[i], static_cast<int64_t>(i));
        };
    }, small, large);
    Figures ascending = report("map putInt64, ascending keys", [](int n) {
        auto keys = std::make_shared<std::vector<String>>(keysOf(n));
        auto map = std::make_shared<P<CVariantMap>>(createObject<CVariantMap>(__FILE__, __LINE__));
        return [keys, map] {
            for (size_t i = 0; i < keys->size(); ++i) (*map)->putInt64((*keys)[i], static_cast<int64_t>(i));
        };
    }, small, large);
    report("map put replacing, random key order", [](int n) {
        auto keys = std::make_shared<std::vector<String>>(shuffledKeysOf(n));
        auto map = std::make_shared<P<CVariantMap>>(mapOf(*keys));
        auto value = std::make_shared<P<IVariant>>(createObject<CVariantInt64>(__FILE__, __LINE__, 7));
        return [keys, map, value] {
            for (const String& key : *keys) (*map)->put(key, value->get());
        };
    }, small, large, false);
    report("map remove, random key order", [](int n) {
        std::vector<String> ordered = keysOf(n);
        auto map = std::make_shared<P<CVariantMap>>(mapOf(ordered));
        auto keys = std::make_shared<std::vector<String>>(shuffledKeysOf(n));
        return [keys, map] {
            for (const String& key : *keys) (*map)->remove(key);
        };
    }, small, large);
    report("map remove, ascending keys", [](int n) {
        auto map = std::make_shared<P<CVariantMap>>(mapOf(keysOf(n)));
        auto keys = std::make_shared<std::vector<String>>(keysOf(n));
        return [keys, map] {
            for (const String& key : *keys) (*map)->remove(key);
        };
    }, small, large);
    report("map get, random key order", [](int n) {
        std::vector<String> ordered = keysOf(n);
        auto map = std::make_shared<P<CVariantMap>>(mapOf(ordered));
        auto keys = std::make_shared<std::vector<String>>(shuffledKeysOf(n));
        return [keys, map] {
            int64_t sum = 0;
            for (const String& key : *keys) sum += (*map)->getInt64(key, 0);
            if (sum < 0) std::printf("?");
        };
    }, small, large, false);
    report("map put, remove, getKeys by turns", [](int n) {
        // A store's way: a change, then the names read in order. Ten reads in all.
        auto keys = std::make_shared<std::vector<String>>(shuffledKeysOf(n));
        auto map = std::make_shared<P<CVariantMap>>(createObject<CVariantMap>(__FILE__, __LINE__));
        return [keys, map] {
            size_t n = keys->size();
            for (size_t i = 0; i < n; ++i) {
                (*map)->putInt64((*keys)[i], static_cast<int64_t>(i));
                if (i % 3 == 2) (*map)->remove((*keys)[i - 1]);
                if (i % (n / 10) == 0) (*map)->getKeys();
            }
        };
    }, small, large);
    report("CVariantMap::toString", [](int n) {
        auto map = std::make_shared<P<CVariantMap>>(mapOf(keysOf(n)));
        return [map] { (*map)->toString(); };
    }, small, large);
    report("CVariantArray::toString", [](int n) {
        auto array = std::make_shared<P<CVariantArray>>(arrayOf(n));
        return [array] { (*array)->toString(); };
    }, small, large);
    report("CVariantMap::getKeys", [](int n) {
        auto map = std::make_shared<P<CVariantMap>>(mapOf(keysOf(n)));
        return [map] { (*map)->getKeys(); };
    }, small, large);
    report("CVariantArray::getEnum, first", [](int n) {
        auto array = std::make_shared<P<CVariantArray>>(arrayOf(n));
        return [array] { (*array)->getEnum(); };
    }, small, large);
    report("JSON store getValueNames", [](int n) {
        auto store = std::make_shared<P<IValueStore>>(storeOf(n));
        return [store] { (*store)->getValueNames(); };
    }, small, large);
    report("JSON store getSubStoreNames", [](int n) {
        auto store = std::make_shared<P<IValueStore>>(storeOf(n));
        return [store] { (*store)->getSubStoreNames(); };
    }, small, large);

    std::printf("random / ascending puts at %d: %.2f\n", large, random.large / ascending.large);
    return 0;
}
