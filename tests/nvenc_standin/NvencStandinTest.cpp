#include <gtest/gtest.h>

#include "StandinHarness.h"

using namespace nvencstandin;

TEST(NvencStandin, Loads) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.load(error)) << error;
}
