// The UTF-16 encoding's own character count agrees with the general walk
// (getCharSize, and resync over what does not decode), surrogates of every kind included.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "rilo/charEncodings.h"

using namespace rilo;

namespace {

int walkedCount(const ICharEncoding* e, const void* data, int size, int pos) {
    int count = 0;
    if (pos < 0) pos = 0;
    while (pos < size) {
        int s = e->getCharSize(data, size, pos);
        if (s < 0) {
            pos = e->resync(data, size, pos);
            if (pos < 0) break;
            s = e->getCharSize(data, size, pos);
            if (s < 1) break;
        }
        ++count;
        pos += s;
    }
    return count;
}

} // namespace

TEST(UTF16CountChars, AgreesWithTheGeneralWalk) {
    const ICharEncoding* e = utf16Encoding();
    const uint16_t pool[] = {'a', 0, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint16_t> units(random() % 9);
        for (uint16_t& u : units) u = pool[random() % 9];
        int size = static_cast<int>(2 * units.size());
        int bytes = size - static_cast<int>(random() % 2); // an odd last byte too
        if (bytes < 0) bytes = 0;
        int start = units.empty() ? 0 : 2 * static_cast<int>(random() % units.size());
        EXPECT_EQ(e->countChars(units.data(), bytes, start), walkedCount(e, units.data(), bytes, start));
        EXPECT_EQ(e->countChars(units.data(), bytes, -3), walkedCount(e, units.data(), bytes, 0));
    }
}
