#include <gtest/gtest.h>

#include <vector>

#include "rilo/CUnicodeTables.h"

using namespace rilo;

TEST(UnicodeTables, LowerCaseLookups) {
    struct Case {
        uint32_t c, lower;
    } cases[] = {
        {0x41, 0x61},     {0xC0, 0xE0},     {0x3A3, 0x3C3},   {0x212A, 0x6B},   {0x10400, 0x10428},
        {0x3F7, 0x3F8},   {0x24B6, 0x24D0}, {0x130, 0x69},    {0x1F88, 0x1F80}, {0x61, 0x61},
        {0xDF, 0xDF},     {0x1E9E, 0x1E9E}, {0x2C00, 0x2C00}, {0x10A0, 0x10A0}, {0x23A, 0x23A},
        {0x2FA1E, 0x2FA1E}, {0x110000, 0x110000}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xD800, 0xD800},
    };
    for (const Case& t : cases) EXPECT_EQ(t.lower, CUnicodeTables::toLower(t.c)) << std::hex << t.c;
}

TEST(UnicodeTables, UpperCaseLookups) {
    struct Case {
        uint32_t c, upper;
    } cases[] = {
        {0xFF, 0x178},    {0x3C2, 0x3A3},   {0x345, 0x399},   {0x1C5, 0x1C4},   {0xFF41, 0xFF21},
        {0x131, 0x49},    {0x61, 0x41},     {0xDF, 0xDF},     {0x2D00, 0x2D00}, {0x2C65, 0x2C65},
        {0x1E9E, 0x1E9E}, {0x2C00, 0x2C00}, {0x2FA1E, 0x2FA1E}, {0x110000, 0x110000},
        {0xFFFFFFFF, 0xFFFFFFFF}, {0x10428, 0x10400},
    };
    for (const Case& t : cases) EXPECT_EQ(t.upper, CUnicodeTables::toUpper(t.c)) << std::hex << t.c;
}

TEST(UnicodeTables, GlobalTablesShape) {
    const CUnicodeTables& t = CUnicodeTables::global();
    EXPECT_EQ(195102, t.codePointCount);
    // Blocks without mappings share the page of zeros.
    EXPECT_EQ(t.lowerPages[0x20000 >> 9], t.upperPages[0x20000 >> 9]);
    EXPECT_EQ(t.lowerPages[381], t.lowerPages[0x3000 >> 9]);
}

TEST(UnicodeTables, UnpackRuns) {
    struct Case {
        const char* name;
        std::vector<unsigned char> packed;
        int entryBytes;
        int entries;
        bool ok;
        std::vector<uint16_t> expectStart;
    } cases[] = {
        {"1-byte mix", {0x41, 0xC2, 0x07}, 1, 4, true, {0x41, 7, 7, 7}},
        {"2-byte long run", {0x81, 0x02, 0x12, 0x34}, 2, 323, true, {0x1234, 0x1234}},
        {"2-byte single", {0x12, 0x34, 0xC0, 0x00, 0x05}, 2, 2, true, {0x1234, 0x0005}},
        {"too few entries", {0x41, 0xC2, 0x07}, 1, 5, false, {}},
        {"too many entries", {0x41, 0xC2, 0x07}, 1, 3, false, {}},
        {"value missing", {0xC2}, 1, 3, false, {}},
        {"long count cut", {0x81}, 2, 323, false, {}},
        {"half a 2-byte value", {0x12}, 2, 1, false, {}},
        {"input left over", {0xC0, 0x01, 0x02}, 1, 1, false, {}},
        {"bad entry size", {0x01}, 3, 1, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> out(static_cast<size_t>(c.entries) + 1, 0xEEEE);
        bool ok = CUnicodeTables::unpack(c.packed.data(), static_cast<int>(c.packed.size()), c.entryBytes, out.data(),
                                         c.entries);
        EXPECT_EQ(c.ok, ok) << c.name;
        for (size_t i = 0; ok && i < c.expectStart.size(); ++i) EXPECT_EQ(c.expectStart[i], out[i]) << c.name;
        if (ok) {
            EXPECT_EQ(c.expectStart.back(), out[c.entries - 1]) << c.name;
            EXPECT_EQ(0xEEEE, out[c.entries]) << c.name;  // nothing past the end
        }
    }
}

TEST(UnicodeTables, LoadSignExtendsAndFailsClean) {
    // One page: entry 0x41 gets +32 (0x0020), entry 0x61 gets -32 (0x7FE0: bit 14 set, bit 15 ignored).
    // 10nnnnnn mmmmmmmm: 65 zeros (0x00-0x40); one entry 0x0020 (0x41); 11nnnnnn: 31 zeros;
    // one entry 0xFFE0 (0x61; bit 15 set and ignored, so -32); then 414 zeros.
    std::vector<unsigned char> deltas = {0x80, 0x00, 0x00, 0x00, 0x00, 0x20, 0xDE, 0x00, 0x00, 0xC0, 0xFF, 0xE0, 0x81, 0x5D, 0x00, 0x00};
    // 65 + 1 + 31 + 1 + (0x15D + 65 = 414) = 512
    std::vector<unsigned char> index = {0x00};
    CUnicodeTables t;
    ASSERT_TRUE(t.load(200, 1, deltas.data(), static_cast<int>(deltas.size()), index.data(), 1, index.data(), 1));
    EXPECT_EQ(200, t.codePointCount);
    EXPECT_EQ(0x61u, t.lower(0x41));
    EXPECT_EQ(0x41u, t.lower(0x61));
    EXPECT_EQ(0x42u, t.upper(0x42));
    EXPECT_EQ(300u, t.lower(300));  // outside the covered range
    // A page index naming a page that does not exist, or a short sequence: identity.
    std::vector<unsigned char> badIndex = {0x01};
    EXPECT_FALSE(t.load(200, 1, deltas.data(), static_cast<int>(deltas.size()), badIndex.data(), 1, index.data(), 1));
    EXPECT_EQ(0, t.codePointCount);
    EXPECT_EQ(0x41u, t.lower(0x41));
    EXPECT_FALSE(t.load(200, 1, deltas.data(), static_cast<int>(deltas.size()) - 1, index.data(), 1, index.data(), 1));
    EXPECT_EQ(0, t.codePointCount);
    EXPECT_EQ(0x61u, t.lower(0x61));
}
