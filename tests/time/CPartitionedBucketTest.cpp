#include <gtest/gtest.h>

#include "rilo/CArray.h"
#include "rilo/CObject.h"
#include "rilo/CPartitionedBucket.h"

using namespace rilo;

namespace {

class Item : public CObject {};

P<IBase> item() {
    return P<IBase>(new Item(), adoptRef);
}

int countOf(IConstEnum* e) {
    int n = 0;
    while (e->hasMore()) {
        e->next();
        ++n;
    }
    return n;
}

P<IConstEnum> enumOf(std::initializer_list<IBase*> elements) {
    P<CArray> array(new CArray(), adoptRef);
    for (IBase* e : elements) array->add(e);
    return array->getConstEnum();
}

} // namespace

TEST(CPartitionedBucket, KeysIgnoreCase) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    P<IBase> a = item();
    bucket->add(String::lit("Video"), a.get());
    EXPECT_EQ(bucket->getCount(String::lit("video")), 1);
    EXPECT_TRUE(bucket->contains(String::lit("VIDEO"), a.get()));
    EXPECT_FALSE(bucket->contains(String::lit("audio"), a.get()));
    EXPECT_TRUE(bucket->contains(String(), a.get()));
    EXPECT_EQ(bucket->getCount(String()), 1);
}

TEST(CPartitionedBucket, EmptyPartitionStaysButCountsEmpty) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    P<IBase> a = item();
    bucket->add(String::lit("k"), a.get());
    EXPECT_FALSE(bucket->isEmpty(String()));
    EXPECT_TRUE(bucket->remove(String::lit("K"), a.get()));
    EXPECT_TRUE(bucket->isEmpty(String()));
    EXPECT_TRUE(bucket->isEmpty(String::lit("k")));
    EXPECT_FALSE(bucket->remove(String::lit("k"), a.get()));
    EXPECT_FALSE(bucket->remove(String::lit("never"), a.get()));
}

TEST(CPartitionedBucket, UnusedKeyEnumeratesNothing) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    P<IEnum> e = bucket->getEnum(String::lit("never"));
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->hasMore());
    P<IConstEnum> c = bucket->getConstEnum(String::lit("never"));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->hasMore());
    EXPECT_EQ(bucket->getCount(String::lit("never")), 0);
}

TEST(CPartitionedBucket, ClearOneOrAll) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    P<IBase> a = item(), b = item(), c = item();
    bucket->add(String::lit("one"), a.get());
    bucket->add(String::lit("two"), b.get());
    bucket->add(String::lit("two"), c.get());
    EXPECT_EQ(bucket->getCount(String()), 3);
    bucket->clear(String::lit("ONE"));
    EXPECT_EQ(bucket->getCount(String::lit("one")), 0);
    EXPECT_EQ(bucket->getCount(String::lit("two")), 2);
    EXPECT_EQ(bucket->getCount(String()), 2);
    bucket->clear(String());
    EXPECT_EQ(bucket->getCount(String()), 0);
    EXPECT_TRUE(bucket->isEmpty(String()));
}

TEST(CPartitionedBucket, RemoveFromEveryPartition) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    P<IBase> a = item(), b = item();
    bucket->add(String::lit("x"), a.get());
    bucket->add(String::lit("y"), a.get());
    bucket->add(String::lit("y"), b.get());
    EXPECT_TRUE(bucket->remove(String(), a.get()));
    EXPECT_FALSE(bucket->contains(String::lit("x"), a.get()));
    EXPECT_FALSE(bucket->contains(String::lit("y"), a.get()));
    EXPECT_TRUE(bucket->contains(String::lit("y"), b.get()));
    EXPECT_FALSE(bucket->remove(String(), a.get()));
}

TEST(CPartitionedBucket, AllPartitionEnumerationsAndBulkOperations) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    P<IBase> a = item(), b = item(), c = item();
    bucket->addAll(String::lit("x"), enumOf({a.get(), b.get(), a.get()}).get());
    bucket->add(String::lit("y"), c.get());
    EXPECT_EQ(bucket->getCount(String::lit("x")), 3);
    EXPECT_EQ(countOf(bucket->getEnum(String()).get()), 4);
    EXPECT_EQ(countOf(bucket->getConstEnum(String()).get()), 4);
    EXPECT_EQ(countOf(bucket->getConstEnum(String::lit("X")).get()), 3);
    // One occurrence per element taken.
    bucket->removeAll(String::lit("x"), enumOf({a.get()}).get());
    EXPECT_EQ(bucket->getCount(String::lit("x")), 2);
    EXPECT_TRUE(bucket->contains(String::lit("x"), a.get()));
    bucket->removeAll(String(), enumOf({a.get(), c.get()}).get());
    EXPECT_EQ(bucket->getCount(String()), 1);
    EXPECT_TRUE(bucket->contains(String::lit("x"), b.get()));
    bucket->trimToSize(String());
    bucket->trimToSize(String::lit("x"));
    EXPECT_EQ(bucket->getCount(String()), 1);
}

TEST(CPartitionedBucket, NullKeyHasAPartitionOfItsOwn) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    P<IBase> a = item(), b = item();
    bucket->add(String(), a.get());
    bucket->add(String::lit(""), b.get());
    EXPECT_EQ(bucket->getCount(String::lit("")), 1);
    EXPECT_TRUE(bucket->contains(String::lit(""), b.get()));
    EXPECT_FALSE(bucket->contains(String::lit(""), a.get()));
    EXPECT_EQ(bucket->getCount(String()), 2);
    EXPECT_TRUE(bucket->contains(String(), a.get()));
    EXPECT_EQ(countOf(bucket->getEnum(String()).get()), 2);
    EXPECT_TRUE(bucket->remove(String(), a.get()));
    EXPECT_EQ(bucket->getCount(String()), 1);
}

TEST(CPartitionedBucket, TextDescription) {
    P<IPartitionedBucket> bucket(new CPartitionedBucket(), adoptRef);
    String text;
    bucket->toString(text);
    EXPECT_EQ(text.length(), bucket->toString().length());
    EXPECT_FALSE(text.isEmpty());
}
