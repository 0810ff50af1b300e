/*
 * Proves that a driver library which exports cuInit but lacks cuDeviceGetCount counts as no
 * driver. The test loads the reduced library first, because Windows answers a later load by bare
 * name with a module of that base name already in the process. It then goes from the driver lookup
 * through the wrapped calls to the device manager, with one log capture over the whole path.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CudaTestSupport.h"
#include "cudaCommon/CCudaDeviceManager.h"
#include "cudaCommon/CudaDriver.h"

// These run in a process of their own (see CMakeLists.txt): a driver library that
// lacks functions we call counts as no driver at all.

using cudatest::LogCapture;
using cudatest::LoggedLine;

namespace {

/// Loads bin/incomplete/nvcuda.dll (cuInit only) before anything asks for the driver.
HMODULE loadIncompleteDriver() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    dir.erase(dir.find_last_of(L'\\') + 1);
    return LoadLibraryW((dir + L"incomplete\\nvcuda.dll").c_str());
}

} // namespace

TEST(IncompleteDriver, MissingFunctionsMeanNoDevices) {
    HMODULE incomplete = loadIncompleteDriver();
    ASSERT_NE(nullptr, incomplete);
    ASSERT_NE(nullptr, reinterpret_cast<void*>(GetProcAddress(incomplete, "cuInit")));
    ASSERT_EQ(nullptr, reinterpret_cast<void*>(GetProcAddress(incomplete, "cuDeviceGetCount")));

    LogCapture capture;
    EXPECT_EQ(nullptr, cudaCommon::getCudaDriver());
    EXPECT_EQ(CUDA_ERROR_NO_DEVICE, cudaCommon::cuInit(0));
    // 7 is a marker: the failed call must leave the out value as it was.
    int count = 7;
    EXPECT_EQ(CUDA_ERROR_NO_DEVICE, cudaCommon::cuDeviceGetCount(&count));
    EXPECT_EQ(7, count);

    cudaCommon::ICudaDeviceManager* manager = cudaCommon::getCudaDeviceManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(0, manager->getDeviceCount(1));
    EXPECT_EQ(0, manager->getDeviceCount(0));
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(-1, manager->acquireDevice(1, 0x00000000FFFFFFFFLL));
    EXPECT_LT(GetTickCount64() - start, 100u);
    std::vector<LoggedLine> lines = capture.lines();
    // One line in total, although several of the calls above fail.
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(3, lines[0].level);
    EXPECT_EQ(0u, lines[0].message.find("CUDA Driver API error = 0100 \"CUDA_ERROR_NO_DEVICE (no CUDA-capable "
                                        "devices were detected)\" from file <"))
        << lines[0].message;
}
