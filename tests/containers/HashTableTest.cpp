/*
 * Checks when TSimpleHashTable grows, how it orders its chains and when it takes or drops a hold
 * on its values. Layout tests store null values and compare the text that walk() builds from the
 * buckets, so they depend on the bucket being the key modulo the bucket count. Lifetime tests
 * store counted probes and read their reference counts instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "Probe.h"
#include "rilo/String.h"
#include "rilo/TSimpleHashTable.h"

using namespace rilo;

namespace {

typedef TSimpleHashTable<int, P<IBase>> IntTable;

/// The keys in walk order: buckets in increasing index, each chain from its head.
std::string walk(const IntTable& table) {
    std::string text;
    // A cleared table has zero buckets and a null bucket array, so the count must bound this loop.
    for (int i = 0; i < table.getBucketCount(); ++i) {
        for (IntTable::Node* node = table.getBuckets()[i]; node; node = node->next) {
            if (!text.empty()) text += " ";
            text += std::to_string(node->key);
        }
    }
    return text;
}

} // namespace

TEST(SimpleHashTable, EighthInsertionGrowsTenBucketsToTwenty) {
    IntTable table;
    EXPECT_EQ(0, table.getBucketCount());
    EXPECT_EQ(nullptr, table.find(1));
    table.put(0, nullptr);
    EXPECT_EQ(10, table.getBucketCount());
    for (int k = 1; k < 7; ++k) table.put(k, nullptr);
    EXPECT_EQ(10, table.getBucketCount());
    EXPECT_EQ(7, table.getEntryCount());
    table.put(7, nullptr);
    EXPECT_EQ(20, table.getBucketCount());
    EXPECT_EQ(8, table.getEntryCount());
    for (int k = 8; k < 16; ++k) table.put(k, nullptr);
    // Sixteen entries are too many for 20 buckets, as eight were for 10. Every key must still be
    // found although its bucket index may have changed.
    EXPECT_EQ(40, table.getBucketCount());
    for (int k = 0; k < 16; ++k) EXPECT_NE(nullptr, table.find(k)) << k;
}

TEST(SimpleHashTable, ChainsKeepTheLatestFirstUntilTheNextGrowth) {
    IntTable table;
    table.put(3, nullptr);
    table.put(13, nullptr);
    table.put(23, nullptr);
    // 3, 13 and 23 all fall into bucket 3 of 10, and a new node becomes the head of its chain.
    EXPECT_EQ("23 13 3", walk(table));
    for (int k : {0, 1, 2, 4}) table.put(k, nullptr);
    EXPECT_EQ("0 1 2 23 13 3 4", walk(table));
    table.put(5, nullptr);  // grows to 20 buckets: 3 and 23 share bucket 3, reversed
    EXPECT_EQ(20, table.getBucketCount());
    // Growth walks the old chain 23, 13, 3 and pushes each node onto the head of its new chain: 23
    // first, then 3 before it, while 13 goes to bucket 13.
    EXPECT_EQ("0 1 2 3 23 4 5 13", walk(table));
}

TEST(SimpleHashTable, PutOfAnExistingKeyReplacesOnlyTheValue) {
    P<CProbe> a = probe(1), b = probe(2);
    IntTable table;
    unsigned int hash = 0;
    table.put(42, a.get());
    IntTable::Node* node = table.find(42, &hash);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(42u, hash);
    EXPECT_EQ(2, a->refs());
    table.put(42, b.get());
    EXPECT_EQ(node, table.find(42));
    EXPECT_EQ(b.get(), node->value.get());
    EXPECT_EQ(1, a->refs());
    EXPECT_EQ(2, b->refs());
    EXPECT_EQ(1, table.getEntryCount());
}

TEST(SimpleHashTable, RemoveAndClear) {
    P<CProbe> a = probe(1);
    IntTable table;
    EXPECT_FALSE(table.remove(5));
    for (int k = 0; k < 30; ++k) table.put(k, a.get());
    EXPECT_EQ(31, a->refs());
    EXPECT_TRUE(table.remove(13));
    EXPECT_FALSE(table.remove(13));
    EXPECT_EQ(nullptr, table.find(13));
    EXPECT_NE(nullptr, table.find(12));
    EXPECT_EQ(29, table.getEntryCount());
    EXPECT_EQ(30, a->refs());
    // Drops the 29 remaining holds and the bucket array as well, so the next put() starts again at
    // 10 buckets, not at the grown size.
    table.clear();
    EXPECT_EQ(1, a->refs());
    EXPECT_EQ(0, table.getBucketCount());
    EXPECT_EQ(nullptr, table.getBuckets());
    table.put(1, nullptr);
    EXPECT_EQ(10, table.getBucketCount());
}

TEST(SimpleHashTable, DestructionReleasesValues) {
    bool gone = false;
    {
        IntTable table;
        // The temporary handle dies at the end of this statement, which leaves the table as the
        // only holder of the probe.
        table.put(1, probe(1, &gone).get());
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(SimpleHashTable, StringKeysCompareTheirTexts) {
    TSimpleHashTable<String, int> table;
    table.put(String("Width"), 5);
    table.put(String(L"Height"), 7);
    auto* node = table.find(String(L"Width"));  // another object, another encoding
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(5, node->value);
    EXPECT_EQ(nullptr, table.find(String("width")));
    EXPECT_EQ(nullptr, table.find(String("Widt")));
    table.put(String(L"Width"), 6);
    EXPECT_EQ(2, table.getEntryCount());
    EXPECT_EQ(6, table.find(String("Width"))->value);
    EXPECT_TRUE(table.remove(String("Height")));
    EXPECT_EQ(1, table.getEntryCount());
}
