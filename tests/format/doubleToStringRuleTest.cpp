// doubleToString against its rule carried out the slow way: every precision from
// 6 to 17 in turn through the C runtime's printf in the "C" locale, until the text
// reads back to the same double.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <stdlib.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rilo/formatCLocale.h"
#include "rilo/numberText.h"
#include "../support/textOf.h"

using namespace rilo;

namespace {

std::wstring byTheRule(double value) {
    static _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
    char buffer[40];
    for (int digits = 6; digits <= 17; ++digits) {
        formatCLocale(buffer, sizeof buffer, "%.*g", digits, value);
        if (_strtod_l(buffer, nullptr, cLocale) == value) break;
    }
    return std::wstring(buffer, buffer + std::strlen(buffer));
}

double fromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Values of every shape the shortcut treats differently: short decimals, full
// precision, powers of two and ten, subnormals, integers about 2^53, values whose
// exact expansion is a tie at 16 or 17 digits, and the neighbours of all these.
std::vector<double> sampleValues() {
    std::mt19937_64 random(77);
    std::vector<double> values;
    for (int i = 0; i < 1500; ++i) {
        double v = fromBits(random());
        if (std::isfinite(v)) values.push_back(v);
    }
    for (int i = 0; i < 1500; ++i) {
        double scale = std::pow(10.0, static_cast<int>(random() % 40) - 20);
        values.push_back(static_cast<double>(random() % 100000) * scale);
        values.push_back(static_cast<double>(random() % 1000) / 1000.0);
        values.push_back(std::uniform_real_distribution<double>(-180, 180)(random));
    }
    for (int e = -1074; e <= 1023; e += 7) values.push_back(std::ldexp(1.0, e));
    for (int e = -323; e <= 308; e += 3) values.push_back(std::pow(10.0, e));
    for (int i = 0; i < 300; ++i) {
        values.push_back(fromBits(random() % (UINT64_C(1) << 52))); // subnormal
        double whole = static_cast<double>(UINT64_C(1000000000000000) + random() % UINT64_C(8000000000000000));
        values.push_back(whole + 0.25);
        values.push_back(whole / 4 + 0.25);
        values.push_back(whole / 8 + 0.125);
        values.push_back(std::ldexp(static_cast<double>(random() % (UINT64_C(1) << 53)), -static_cast<int>(random() % 80)));
    }
    values.push_back(1e15 + 0.25);
    values.push_back(2251799813685246.75);
    values.push_back(9007199254740993.0);
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::numeric_limits<double>::denorm_min());
    size_t count = values.size();
    for (size_t i = 0; i < count; ++i) {
        values.push_back(std::nextafter(values[i], 0.0));
        values.push_back(std::nextafter(values[i], std::numeric_limits<double>::infinity()));
        values.push_back(-values[i]);
    }
    return values;
}

} // namespace

TEST(DoubleToStringRule, MatchesTheShortestPrecisionThatReadsBack) {
    int mismatches = 0;
    for (double value : sampleValues()) {
        if (!std::isfinite(value)) continue;
        std::wstring expected = byTheRule(value);
        std::wstring written = textOf(doubleToString(value));
        if (written != expected && ++mismatches <= 20) {
            ADD_FAILURE() << testing::PrintToString(written) << " instead of " << testing::PrintToString(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}
