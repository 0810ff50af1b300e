#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CudaTestSupport.h"
#include "cudaCommon/CCudaDeviceManager.h"
#include "cudaCommon/CudaDriver.h"

using cudaCommon::CCudaDeviceManager;
using cudaCommon::ICudaDeviceManager;
using cudatest::LogCapture;
using cudatest::LoggedLine;
using cudatest::Standin;
using cudatest::StandinConfig;

namespace {

const int CUDA = ICudaDeviceManager::KIND_CUDA;
const int NVENC = ICudaDeviceManager::KIND_NVENC;
// The bit pattern of Win32 INFINITE, but held in 64 bits it is the positive number 4294967295.
// Narrowed to a signed 32-bit value it would become -1, and negative time-outs do not wait at all.
const int64_t unlimited = 0x00000000FFFFFFFFLL;

// Each test gets a manager of its own, so what was enumerated or lent in one test cannot leak into
// the next through the process-wide instance.
rilo::P<CCudaDeviceManager> makeManager() { return rilo::adopt(new CCudaDeviceManager()); }

// The tick count advances in steps of roughly 10 to 16 ms, so time limits checked with it need a
// margin of at least that much.
ULONGLONG now() { return GetTickCount64(); }

/// Every ordinal a kind lends, in the order lent.
std::vector<int> drain(CCudaDeviceManager* manager, int kind) {
    std::vector<int> ordinals;
    // Time-out 0 makes the call return -1 as soon as nothing is free, which ends the loop. Nothing
    // is released here, so the kind stays exhausted afterwards.
    for (int ordinal; (ordinal = manager->acquireDevice(kind, 0)) != -1;) ordinals.push_back(ordinal);
    return ordinals;
}

const char* const errorPrefix = "CUDA Driver API error = ";

} // namespace

TEST(CudaDeviceManager, SortsDevicesIntoKindsByComputeCapability) {
    ASSERT_TRUE(Standin::present());
    // A device is written as name, compute capability, multiprocessor count and clock rate,
    // divided by bars, with semicolons between devices. Mid, for example, has capability 2.1, 8
    // multiprocessors and clock rate 1200.
    StandinConfig config("Old|1.0|2|1000;Early|1.1|4|1100;Mid|2.1|8|1200;Kepler|3.0|8|1300;"
                         "Emu|9999.9999|1|1400;New|7.5|40|1500");
    LogCapture capture;
    rilo::P<CCudaDeviceManager> manager = makeManager();
    // CUDA takes Early, Mid, Kepler and New, and NVENC only Kepler and New. Capability 1.0 is too
    // low for either kind, and 9999.9999 is refused by both although it is numerically the
    // highest.
    EXPECT_EQ(4, manager->getDeviceCount(CUDA));
    EXPECT_EQ(2, manager->getDeviceCount(NVENC));
    EXPECT_EQ(4, manager->getFreeDeviceCount(CUDA));
    EXPECT_EQ(2, manager->getFreeDeviceCount(NVENC));
    // Ordinals stay the driver's own numbers, so the refused devices 0 and 4 leave gaps. Devices 3
    // and 5 are lent under both kinds, even after the CUDA drain has taken them.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 5}), drain(manager.get(), CUDA));
    EXPECT_EQ((std::vector<int>{3, 5}), drain(manager.get(), NVENC));

    // Devices that fit no kind still get a row. The SM/CPU column follows the capability: 8 for
    // 1.x, 32 for 2.1, 192 for 3.0 and 7.5, and 1 for 9999.9999.
    std::vector<std::string> expected = {
        "CCudaDeviceManager::initCudaDevices() has detected 6 device(s):",
        " -> Device #0: < Old > has Compute SM 1.0, CUDA=0, NVENC=0, CPUs=2, SM/CPU=8, CLOCKS=1000",
        " -> Device #1: < Early > has Compute SM 1.1, CUDA=1, NVENC=0, CPUs=4, SM/CPU=8, CLOCKS=1100",
        " -> Device #2: < Mid > has Compute SM 2.1, CUDA=1, NVENC=0, CPUs=8, SM/CPU=32, CLOCKS=1200",
        " -> Device #3: < Kepler > has Compute SM 3.0, CUDA=1, NVENC=1, CPUs=8, SM/CPU=192, CLOCKS=1300",
        " -> Device #4: < Emu > has Compute SM 9999.9999, CUDA=0, NVENC=0, CPUs=1, SM/CPU=1, CLOCKS=1400",
        " -> Device #5: < New > has Compute SM 7.5, CUDA=1, NVENC=1, CPUs=40, SM/CPU=192, CLOCKS=1500",
    };
    std::vector<LoggedLine> lines = capture.lines();
    // An exact size shows that the count and acquire calls above logged nothing more, and it keeps
    // the index in the loop below within both vectors.
    ASSERT_EQ(expected.size(), lines.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], lines[i].message);
        EXPECT_EQ(1, lines[i].level);
        EXPECT_EQ("", lines[i].category);
    }
}

TEST(CudaDeviceManager, EnumeratesOnceWithEachQueryIssuedOnce) {
    StandinConfig config("A|3.0|2|1000;B|3.5|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    EXPECT_TRUE(manager->initCudaDevices());
    EXPECT_EQ(2, manager->getDeviceCount(NVENC));
    // A repeated call still answers true but must not reach the driver again, which the counters
    // below confirm.
    EXPECT_TRUE(manager->initCudaDevices());
    EXPECT_EQ(2, manager->getFreeDeviceCount(CUDA));
    EXPECT_EQ(1, Standin::callCount("cuInit"));
    EXPECT_EQ(1, Standin::callCount("cuDeviceGetCount"));
    EXPECT_EQ(2, Standin::callCount("cuDeviceGet"));
    EXPECT_EQ(2, Standin::callCount("cuDeviceGetName"));
    EXPECT_EQ(2, Standin::callCount("cuDeviceComputeCapability"));
    // Two attributes, multiprocessor count and clock rate, for each of two devices.
    EXPECT_EQ(4, Standin::callCount("cuDeviceGetAttribute"));
}

TEST(CudaDeviceManager, NoDevicesIsLoggedAndLendsNothing) {
    StandinConfig config("none");
    LogCapture capture;
    rilo::P<CCudaDeviceManager> manager = makeManager();
    // An empty machine counts as a successful enumeration, unlike a driver that fails to start.
    EXPECT_TRUE(manager->initCudaDevices());
    EXPECT_EQ(0, manager->getDeviceCount(CUDA));
    EXPECT_EQ(0, manager->getDeviceCount(NVENC));
    ULONGLONG start = now();
    // With no device of the kind no release could ever end the wait, so even an unlimited time-out
    // has to return at once. Otherwise this call would hang.
    EXPECT_EQ(-1, manager->acquireDevice(NVENC, unlimited));
    EXPECT_LT(now() - start, 50u);
    std::vector<LoggedLine> lines = capture.lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("CCudaDeviceManager::initCudaDevices() - No devices available", lines[0].message);
    EXPECT_EQ(1, lines[0].level);
}

TEST(CudaDeviceManager, FailingDriverStartLeavesNoDevicesForGood) {
    struct Case {
        const char* failure;
        const char* text;
        // Zero where cuInit itself fails, because the device count is then not asked for.
        int cuDeviceGetCountCalls;
    };
    // The status is padded to four digits in the message, so 3 appears as 0003. Only the start of
    // the text is listed, as the file path and line after it depend on the build.
    const Case cases[] = {
        {"cuInit=100", "0100 \"CUDA_ERROR_NO_DEVICE (no CUDA-capable devices were detected)\" from file <", 0},
        {"cuInit=3", "0003 \"CUDA_ERROR_NOT_INITIALIZED\" from file <", 0},
        {"cuDeviceGetCount=999", "0999 \"CUDA_ERROR_UNKNOWN\" from file <", 1},
    };
    for (const Case& c : cases) {
        StandinConfig config("A|3.0|2|1000", c.failure);
        LogCapture capture;
        rilo::P<CCudaDeviceManager> manager = makeManager();
        EXPECT_FALSE(manager->initCudaDevices()) << c.failure;
        // Only the call that ran the enumeration reports the failure. Later calls return true
        // although there are no devices, so a caller must look at the counts and not rely on this
        // result.
        EXPECT_TRUE(manager->initCudaDevices()) << "not repeated";
        EXPECT_EQ(0, manager->getDeviceCount(NVENC));
        EXPECT_EQ(0, manager->getDeviceCount(CUDA));
        EXPECT_EQ(0, manager->getFreeDeviceCount(NVENC));
        EXPECT_EQ(-1, manager->acquireDevice(NVENC, 100));
        // The counter is expected to be 1 in every pass of the loop, so it has to start afresh for
        // each configuration.
        EXPECT_EQ(1, Standin::callCount("cuInit"));
        EXPECT_EQ(c.cuDeviceGetCountCalls, Standin::callCount("cuDeviceGetCount"));
        std::vector<LoggedLine> lines = capture.lines();
        // One error line in all: the count and acquire calls after the failure neither retry the
        // driver nor log it again.
        ASSERT_EQ(1u, lines.size()) << c.failure;
        EXPECT_EQ(3, lines[0].level);
        EXPECT_EQ(std::string(errorPrefix) + c.text, lines[0].message.substr(0, strlen(errorPrefix) + strlen(c.text)));
        EXPECT_NE(std::string::npos, lines[0].message.find("CCudaDeviceManager.cpp>, line "));
    }
}

TEST(CudaDeviceManager, DeviceWhoseQueryFailsIsSkipped) {
    struct Case {
        const char* failure;
        const char* text;
        int laterQueriesOfThatDevice;  // cuDeviceComputeCapability calls in all
    };
    // In a failure rule "@1" selects the calls for device 1 and "#4" the fourth call of that
    // function. Device 0 uses attribute calls 1 and 2 and device 1 uses 3 and 4, so "#4" hits the
    // second attribute of device 1. When cuDeviceGet or cuDeviceGetName fails, the capability of
    // device 1 is not asked, giving 2 calls instead of 3.
    const Case cases[] = {
        {"cuDeviceGet@1=101", "0101 \"CUDA_ERROR_INVALID_DEVICE", 2},
        {"cuDeviceGetName@1=999", "0999 \"CUDA_ERROR_UNKNOWN\"", 2},
        {"cuDeviceComputeCapability@1=1", "0001 \"CUDA_ERROR_INVALID_VALUE\"", 3},
        {"cuDeviceGetAttribute@1=2", "0002 \"CUDA_ERROR_OUT_OF_MEMORY\"", 3},
        {"cuDeviceGetAttribute#4=201", "0201 \"CUDA_ERROR_INVALID_CONTEXT\"", 3},  // clock rate of device 1
    };
    std::set<std::string> reportedLines;  // each query is reported at its own line
    for (const Case& c : cases) {
        StandinConfig config("A|3.0|2|1000;B|3.0|2|1000;C|3.0|2|1000", c.failure);
        LogCapture capture;
        rilo::P<CCudaDeviceManager> manager = makeManager();
        EXPECT_TRUE(manager->initCudaDevices()) << c.failure;
        EXPECT_EQ(2, manager->getDeviceCount(NVENC));
        EXPECT_EQ(2, manager->getDeviceCount(CUDA));
        // The device after the failing one keeps ordinal 2 and does not move up to 1.
        EXPECT_EQ((std::vector<int>{0, 2}), drain(manager.get(), NVENC)) << c.failure;
        EXPECT_EQ((std::vector<int>{0, 2}), drain(manager.get(), CUDA));
        EXPECT_EQ(c.laterQueriesOfThatDevice, Standin::callCount("cuDeviceComputeCapability")) << c.failure;
        std::vector<LoggedLine> errors = capture.linesStartingWith(errorPrefix);
        ASSERT_EQ(1u, errors.size()) << c.failure;
        EXPECT_EQ(3, errors[0].level);
        EXPECT_EQ(0u, errors[0].message.find(std::string(errorPrefix) + c.text)) << errors[0].message;
        // The tail from the file name onwards includes the line number, so the set grows only when
        // a case is reported from a place not seen before. Five cases must leave five entries.
        size_t at = errors[0].message.find("CCudaDeviceManager.cpp>, line ");
        ASSERT_NE(std::string::npos, at);
        reportedLines.insert(errors[0].message.substr(at));
        EXPECT_EQ(1u, capture.linesStartingWith(" -> Device #0:").size());
        // The row is written only after every query has succeeded: even a failure of the last one,
        // the clock rate, leaves device 1 without a row.
        EXPECT_EQ(0u, capture.linesStartingWith(" -> Device #1:").size());
        EXPECT_EQ(1u, capture.linesStartingWith(" -> Device #2:").size());
    }
    EXPECT_EQ(5u, reportedLines.size());
}

TEST(CudaDeviceManager, TimeOutsZeroAndNegativeDoNotWait) {
    StandinConfig config("A|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    // Takes the only device, so that the calls below really find nothing free and would have to
    // wait if they waited at all.
    ASSERT_EQ(0, manager->acquireDevice(NVENC, 0));
    // The last value is one above the lowest 64-bit integer and would expose wait arithmetic that
    // wraps around to a long positive time.
    for (int64_t timeout : {int64_t(0), int64_t(-1), int64_t(-100), int64_t(-0x7FFFFFFFFFFFFFFFLL)}) {
        ULONGLONG start = now();
        EXPECT_EQ(-1, manager->acquireDevice(NVENC, timeout)) << timeout;
        EXPECT_LT(now() - start, 50u) << timeout;
    }
    EXPECT_EQ(0, manager->getFreeDeviceCount(NVENC));
}

TEST(CudaDeviceManager, LimitedWaitEndsWithoutADevice) {
    StandinConfig config("A|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    // A negative time-out still gets a device that is free; the time-out matters only when there
    // is none.
    ASSERT_EQ(0, manager->acquireDevice(NVENC, -1));
    ULONGLONG start = now();
    EXPECT_EQ(-1, manager->acquireDevice(NVENC, 100));
    ULONGLONG waited = now() - start;
    // The lower bound is 90 and not 100 because of the coarse tick count.
    EXPECT_GE(waited, 90u);
    EXPECT_LT(waited, 1000u);
}

TEST(CudaDeviceManager, LimitedWaitGetsADeviceReleasedInTime) {
    StandinConfig config("A|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    ASSERT_EQ(0, manager->acquireDevice(NVENC, 0));
    // The release comes after about 50 ms, far inside the 2000 ms limit, so a slow machine does
    // not turn this into a time-out.
    std::thread releaser([&] {
        Sleep(50);
        manager->releaseDevice(NVENC, 0);
    });
    EXPECT_EQ(0, manager->acquireDevice(NVENC, 2000));
    releaser.join();
    // Still zero, because the released device went straight to the waiting call.
    EXPECT_EQ(0, manager->getFreeDeviceCount(NVENC));
}

TEST(CudaDeviceManager, UnlimitedWaitLastsUntilARelease) {
    StandinConfig config("A|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    ASSERT_EQ(0, manager->acquireDevice(NVENC, 0));
    // acquireDevice does not return -2, so this value means "still waiting" and cannot be mistaken
    // for the -1 of a wait that gave up.
    std::atomic<int> got(-2);
    std::thread waiter([&] { got = manager->acquireDevice(NVENC, unlimited); });
    Sleep(300);
    EXPECT_EQ(-2, got.load());
    manager->releaseDevice(NVENC, 0);
    waiter.join();
    EXPECT_EQ(0, got.load());
}

TEST(CudaDeviceManager, TwoWaitersForOneDeviceAreServedInTurn) {
    StandinConfig config("Only|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    // The main thread holds the only device first, so both waiters have to block.
    ASSERT_EQ(0, manager->acquireDevice(NVENC, 0));
    std::atomic<int> holders(0);
    std::atomic<int> overlap(0);
    std::atomic<int> results[2];
    results[0] = -2;
    results[1] = -2;
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&, i] {
            int ordinal = manager->acquireDevice(NVENC, unlimited);
            results[i] = ordinal;
            if (ordinal == -1) return;
            // The increment yields the new number of holders. A result of 2 would mean that both
            // threads had device 0 at the same moment.
            if (++holders > 1) ++overlap;
            Sleep(100);
            // The count has to drop before the release. In the other order the second waiter could
            // get the device and raise the count to 2 while this thread had yet to lower it, a
            // false overlap.
            --holders;
            manager->releaseDevice(NVENC, ordinal);
        });
    Sleep(200);
    EXPECT_EQ(-2, results[0].load());
    EXPECT_EQ(-2, results[1].load());
    // A single release serves both: the first waiter's own release then wakes the second.
    manager->releaseDevice(NVENC, 0);
    for (std::thread& t : waiters) t.join();
    EXPECT_EQ(0, results[0].load());
    EXPECT_EQ(0, results[1].load());
    EXPECT_EQ(0, overlap.load());
    EXPECT_EQ(1, manager->getFreeDeviceCount(NVENC));
}

TEST(CudaDeviceManager, KindsAreIndependent) {
    StandinConfig config("A|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    ASSERT_EQ(0, manager->acquireDevice(NVENC, 0));
    EXPECT_EQ(0, manager->getFreeDeviceCount(NVENC));
    EXPECT_EQ(1, manager->getFreeDeviceCount(CUDA));
    // Ordinal 0 is lent twice here, once per kind, since each kind keeps its own record of what is
    // out.
    EXPECT_EQ(0, manager->acquireDevice(CUDA, 0));
    manager->releaseDevice(CUDA, 0);
    EXPECT_EQ(1, manager->getFreeDeviceCount(CUDA));
    EXPECT_EQ(0, manager->getFreeDeviceCount(NVENC));
}

TEST(CudaDeviceManager, ReleaseOfWhatIsNotLentChangesNothing) {
    StandinConfig config("A|3.0|2|1000;B|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    ASSERT_EQ(0, manager->acquireDevice(NVENC, 0));
    ASSERT_EQ(1, manager->acquireDevice(NVENC, 0));
    manager->releaseDevice(NVENC, -1);
    manager->releaseDevice(NVENC, 7);
    manager->releaseDevice(CUDA, 1);  // lent as the other kind only
    EXPECT_EQ(0, manager->getFreeDeviceCount(NVENC));
    EXPECT_EQ(2, manager->getFreeDeviceCount(CUDA));
    // The second release of ordinal 1 must not add it to the free devices again. The count is 1
    // and not 2, and after one more acquire the next finds nothing, as ordinal 0 is still out.
    manager->releaseDevice(NVENC, 1);
    manager->releaseDevice(NVENC, 1);
    EXPECT_EQ(1, manager->getFreeDeviceCount(NVENC));
    EXPECT_EQ(1, manager->acquireDevice(NVENC, 0));
    EXPECT_EQ(-1, manager->acquireDevice(NVENC, 0));
}

TEST(CudaDeviceManager, UnknownKindsHaveNoDevices) {
    StandinConfig config("A|3.0|2|1000");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    for (int kind : {-1, 2, 100}) {
        EXPECT_EQ(0, manager->getDeviceCount(kind));
        EXPECT_EQ(0, manager->getFreeDeviceCount(kind));
        EXPECT_EQ(-1, manager->acquireDevice(kind, 100));
        // Must be ignored. The check after the loop shows that device 0 of a real kind was not
        // affected.
        manager->releaseDevice(kind, 0);
    }
    EXPECT_EQ(1, manager->getFreeDeviceCount(NVENC));
}

TEST(CudaDeviceManager, ConcurrentFirstCallersAllSeeTheRealCount) {
    // The driver answers the count slowly, so every caller arrives during the enumeration.
    StandinConfig config("A|3.0|2|1000;B|3.0|2|1000;C|2.0|2|1000", nullptr, "cuDeviceGetCount=150");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    // A manual-reset event stays signalled, so one SetEvent lets through all threads, including
    // those that reach the wait later.
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const int callers = 9;
    std::atomic<int> seen[callers];
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i) {
        seen[i] = -2;
        threads.emplace_back([&, i] {
            WaitForSingleObject(start, INFINITE);
            // Spreads the callers over 0 to 80 ms, inside the 150 ms the driver takes to answer
            // the count. A caller that did not wait for the enumeration would see zero devices.
            Sleep(i * 10);
            switch (i % 3) {
            case 0: seen[i] = manager->getDeviceCount(CUDA); break;
            case 1: seen[i] = manager->getDeviceCount(NVENC); break;
            // Callers 2 and 5 borrow an NVENC device and caller 8 asks for the free CUDA count,
            // which that borrowing leaves at 3.
            default: seen[i] = i < 6 ? manager->acquireDevice(NVENC, 0) : manager->getFreeDeviceCount(CUDA); break;
            }
        });
    }
    SetEvent(start);
    for (std::thread& t : threads) t.join();
    CloseHandle(start);
    for (int i = 0; i < callers; i += 3) EXPECT_EQ(3, seen[i].load()) << i;
    for (int i = 1; i < callers; i += 3) EXPECT_EQ(2, seen[i].load()) << i;
    // Which thread gets which ordinal is open, so the sum is compared: 0 + 1 = 1. The same ordinal
    // twice would give 0 or 2, and a failed acquire at most 0.
    EXPECT_EQ(1, seen[2].load() + seen[5].load()) << "ordinals 0 and 1 lent";
    EXPECT_EQ(3, seen[8].load());
    EXPECT_EQ(1, Standin::callCount("cuInit"));
    EXPECT_EQ(1, Standin::callCount("cuDeviceGetCount"));
    EXPECT_EQ(0, manager->getFreeDeviceCount(NVENC));
}

TEST(CudaDeviceManager, ProcessWideInstanceIsMadeOnce) {
    StandinConfig config("Global|5.0|8|1000000");
    ICudaDeviceManager* first = cudaCommon::getCudaDeviceManager();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, cudaCommon::getCudaDeviceManager());
    // The shared instance enumerates once as well, so this expects that nothing earlier in the
    // process has made it enumerate other devices.
    EXPECT_EQ(1, first->getDeviceCount(NVENC));
    int ordinal = first->acquireDevice(NVENC, 0);
    EXPECT_EQ(0, ordinal);
    // The instance outlives the test, so the device goes back to leave it as it was found.
    first->releaseDevice(NVENC, ordinal);
    EXPECT_EQ(1, cudaCommon::getCudaDeviceManager()->getFreeDeviceCount(NVENC));
}

TEST(CudaDeviceManager, LargeScoresDoNotStopTheEnumeration) {
    // 2147483647 kHz x 40 SMs x 192 cores does not fit 32 bits.
    StandinConfig config("Big|8.0|40|2147483647;Next|3.0|1|1");
    rilo::P<CCudaDeviceManager> manager = makeManager();
    // Only the count is checked, not the order in which the two would be lent.
    EXPECT_EQ(2, manager->getDeviceCount(NVENC));
}

TEST(CudaDevice, KeepsOrdinalAndScore) {
    // A negative score is kept as given and not clamped to zero.
    rilo::P<cudaCommon::CCudaDevice> device = cudaCommon::makeCudaDevice(3, -77);
    EXPECT_EQ(3, device->getOrdinal());
    EXPECT_EQ(-77, device->getScore());
}
