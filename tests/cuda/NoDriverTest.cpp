/*
 * Checks what the wrapped CUDA calls and the device manager answer when the driver library cannot
 * be loaded. Each test first probes for the library and skips itself when it loads, since the
 * expected answers hold only without a driver. The first test looks at status codes and untouched
 * out values, the second at the manager's counts, its prompt refusal and its logging.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "CudaTestSupport.h"
#include "cudaCommon/CCudaDeviceManager.h"
#include "cudaCommon/CudaDriver.h"

// These run in a process where nvcuda.dll cannot be loaded, as on a machine without
// the NVIDIA driver (ctest blocks the stand-in for them).

using cudatest::LogCapture;
using cudatest::LoggedLine;

namespace {

// Gives the probe's own reference back at once, so that probing does not keep the library in the
// process.
bool driverBlocked() {
    HMODULE module = LoadLibraryW(L"nvcuda.dll");
    if (!module) return true;
    FreeLibrary(module);
    return false;
}

} // namespace

TEST(NoDriver, CallsAnswerNoDevice) {
    if (!driverBlocked()) GTEST_SKIP() << "nvcuda.dll loads here; run with WINEDLLOVERRIDES=nvcuda=d";
    EXPECT_EQ(nullptr, cudaCommon::getCudaDriver());
    int count = 7;
    EXPECT_EQ(CUDA_ERROR_NO_DEVICE, cudaCommon::cuInit(0));
    EXPECT_EQ(CUDA_ERROR_NO_DEVICE, cudaCommon::cuDeviceGetCount(&count));
    EXPECT_EQ(7, count);
    CUcontext context = nullptr;
    EXPECT_EQ(CUDA_ERROR_NO_DEVICE, cudaCommon::cuCtxCreate(&context, 0, 0));
    EXPECT_EQ(nullptr, context);
}

TEST(NoDriver, ManagerHasNoDevicesAndNeverWaits) {
    if (!driverBlocked()) GTEST_SKIP() << "nvcuda.dll loads here; run with WINEDLLOVERRIDES=nvcuda=d";
    LogCapture capture;
    cudaCommon::ICudaDeviceManager* manager = cudaCommon::getCudaDeviceManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(0, manager->getDeviceCount(1));
    EXPECT_EQ(0, manager->getDeviceCount(0));
    ULONGLONG start = GetTickCount64();
    // The second argument is 4294967295 and not -1, because the literal is 64 bits wide. Even so
    // the call must come back within the 100 ms checked below.
    EXPECT_EQ(-1, manager->acquireDevice(1, 0x00000000FFFFFFFFLL));
    EXPECT_EQ(-1, manager->acquireDevice(1, 500));
    EXPECT_LT(GetTickCount64() - start, 100u);
    std::vector<LoggedLine> lines = capture.lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(3, lines[0].level);
    EXPECT_EQ(0u, lines[0].message.find("CUDA Driver API error = 0100 \"CUDA_ERROR_NO_DEVICE (no CUDA-capable "
                                        "devices were detected)\" from file <"))
        << lines[0].message;
}
