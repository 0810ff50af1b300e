/*
 * Compares the library's memory figures with each other and with a direct GlobalMemoryStatusEx
 * call.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "rilo/ISystem.h"

using namespace rilo;

namespace {

TEST(MemoryStatus, TotalsHoldTheirAvailableValues) {
    ISystem::MemoryStatus status;
    // Prefills the structure with a non-zero pattern, so that a field left unwritten doesn't pass
    // for a plausible zero.
    std::memset(&status, 0xCC, sizeof status);
    getSystem()->getMemoryStatus(status);
    const struct { const char* what; uint64_t total, available; } kPairs[] = {
        {"virtual", status.totalVirtual, status.availableVirtual},
        {"physical", status.totalPhysical, status.availablePhysical},
    };
    for (const auto& p : kPairs) {
        SCOPED_TRACE(p.what);
        EXPECT_NE(0u, p.total);
        EXPECT_NE(0u, p.available);
        EXPECT_GE(p.total, p.available);
    }
    // A 32-bit process without a large-address flag sees at most 4 GB of address space.
    EXPECT_LE(status.totalVirtual, 0x100000000ull);

    MEMORYSTATUSEX direct = {};
    // The call fails unless dwLength is set beforehand.
    direct.dwLength = sizeof direct;
    ASSERT_TRUE(GlobalMemoryStatusEx(&direct));
    // Only totals are compared exactly; available amounts can change between the two calls.
    EXPECT_EQ(direct.ullTotalPhys, status.totalPhysical);
    EXPECT_EQ(direct.ullTotalVirtual, status.totalVirtual);
}

} // namespace
