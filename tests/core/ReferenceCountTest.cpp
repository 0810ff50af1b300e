#include <gtest/gtest.h>

#include "rilo/CReferencable.h"
#include "rilo/P.h"

namespace {

struct Probe : rilo::CReferencable {
    static int destroyed;
    ~Probe() override { ++destroyed; }
};
int Probe::destroyed = 0;

TEST(ReferenceCount, NewObjectStartsAtOne) {
    Probe::destroyed = 0;
    Probe* p = new Probe;
    EXPECT_EQ(1, p->getRefCount());
    p->release();
    EXPECT_EQ(1, Probe::destroyed);
}

} // namespace
