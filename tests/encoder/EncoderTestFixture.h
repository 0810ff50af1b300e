#ifndef TESTS_ENCODER_ENCODERTESTFIXTURE_H
#define TESTS_ENCODER_ENCODERTESTFIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CudaTestSupport.h"
#include "EncoderTestSupport.h"
#include "cudaCommon/ICudaDeviceManager.h"

namespace encodertest {

/// Every test starts and must end with nothing alive in either stand-in and every GPU
/// back with the device manager.
class EncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Nvenc::present()) << "nvEncodeAPI.dll stand-in missing beside the test";
        Nvenc::reset();
        ASSERT_EQ(0, Nvenc::live());
        ASSERT_EQ(0, liveCudaContexts());
        cudaCommon::ICudaDeviceManager* m = cudaCommon::getCudaDeviceManager();
        ASSERT_GT(m->getDeviceCount(1), 0);
        ASSERT_EQ(m->getDeviceCount(1), m->getFreeDeviceCount(1));
    }

    void TearDown() override { expectNothingAlive(); }

    static void expectNothingAlive() {
        EXPECT_EQ(0, Nvenc::live("all"));
        EXPECT_EQ(0, Nvenc::orphans()) << "objects left to nvEncDestroyEncoder";
        EXPECT_EQ(0, liveCudaContexts());
        EXPECT_EQ(0, liveCudaAllocations());
        cudaCommon::ICudaDeviceManager* m = cudaCommon::getCudaDeviceManager();
        EXPECT_EQ(m->getDeviceCount(1), m->getFreeDeviceCount(1));
    }

    static bool logged(const cudatest::LogCapture& capture, const std::string& prefix, int level = -1) {
        for (const cudatest::LoggedLine& line : capture.linesStartingWith(prefix))
            if (level < 0 || line.level == level) return true;
        return false;
    }

    static int linesAtLevel(const cudatest::LogCapture& capture, int level) {
        int n = 0;
        for (const cudatest::LoggedLine& line : capture.lines())
            if (line.level == level) ++n;
        return n;
    }
};

} // namespace encodertest

#endif
