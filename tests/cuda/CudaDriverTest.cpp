#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "CudaTestSupport.h"
#include "cudaCommon/CudaDriver.h"

using namespace cudaCommon;
using cudatest::Standin;
using cudatest::StandinConfig;

namespace {

/// Starts the stand-in with the given devices and keeps the configuration for the test.
struct Driver {
    // The configuration is built in the initialiser list, so it is already in place when cuInit
    // runs in the body.
    explicit Driver(const char* devices, const char* failures = nullptr) : config(devices, failures) {
        status = cuInit(0);
    }
    StandinConfig config;
    // Kept for the test to check, because the fatal ASSERT macros cannot be used in a constructor.
    CUresult status;
};

} // namespace

TEST(CudaDriver, LoadsTheLibraryBesideTheProgram) {
    ASSERT_NE(nullptr, getCudaDriver());
    // Two calls give the same pointer, so the driver is not loaded anew on each use.
    EXPECT_EQ(getCudaDriver(), getCudaDriver());
    EXPECT_TRUE(Standin::present());
}

TEST(CudaDriver, AnswersDeviceQueries) {
    Driver driver("First GPU|3.5|12|1150000;Second|2.0|4|900000");
    ASSERT_EQ(CUDA_SUCCESS, driver.status);
    int count = -1;
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceGetCount(&count));
    EXPECT_EQ(2, count);
    CUdevice device = -1;
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceGet(&device, 0));
    char name[100];
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceGetName(name, sizeof(name), device));
    EXPECT_STREQ("First GPU", name);
    // Four bytes hold three characters and the terminating zero, so the name is cut to "Fir" and
    // the call still succeeds.
    char shortName[4];
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceGetName(shortName, sizeof(shortName), device));
    EXPECT_STREQ("Fir", shortName);
    int major = 0, minor = 0;
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceComputeCapability(&major, &minor, device));
    EXPECT_EQ(3, major);
    EXPECT_EQ(5, minor);
    int value = 0;
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceGetAttribute(&value, CU_DEVICE_ATTRIBUTE_MULTIPROCESSOR_COUNT, device));
    EXPECT_EQ(12, value);
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceGetAttribute(&value, CU_DEVICE_ATTRIBUTE_CLOCK_RATE, device));
    EXPECT_EQ(1150000, value);
    // Two devices have ordinals 0 and 1, which makes 2 the first one out of range.
    EXPECT_EQ(CUDA_ERROR_INVALID_DEVICE, cuDeviceGet(&device, 2));
    EXPECT_EQ(CUDA_ERROR_INVALID_DEVICE, cuDeviceComputeCapability(&major, &minor, 5));
}

TEST(CudaDriver, DefaultsToOneNvencCapableDevice) {
    Driver driver(nullptr);
    ASSERT_EQ(CUDA_SUCCESS, driver.status);
    int count = -1;
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceGetCount(&count));
    EXPECT_EQ(1, count);
    int major = 0, minor = 0;
    ASSERT_EQ(CUDA_SUCCESS, cuDeviceComputeCapability(&major, &minor, 0));
    // Major and minor are packed as in hexadecimal digits, so 3.0 gives 48 and 2.1 gives 33. The
    // check thus asks for at least 3.0.
    EXPECT_GE(major * 16 + minor, 48);
}

TEST(CudaDriver, ConfiguredFailuresAnswerTheirStatus) {
    // "@1" makes the name query fail for device 1 only, while "#2" makes only the second count
    // query fail, whatever its arguments.
    Driver driver("A|3.0|1|1;B|3.0|1|1", "cuDeviceGetName@1=999,cuDeviceGetCount#2=2");
    ASSERT_EQ(CUDA_SUCCESS, driver.status);
    char name[10];
    EXPECT_EQ(CUDA_SUCCESS, cuDeviceGetName(name, sizeof(name), 0));
    EXPECT_EQ(CUDA_ERROR_UNKNOWN, cuDeviceGetName(name, sizeof(name), 1));
    int count = 0;
    EXPECT_EQ(CUDA_SUCCESS, cuDeviceGetCount(&count));
    EXPECT_EQ(CUDA_ERROR_OUT_OF_MEMORY, cuDeviceGetCount(&count));
    EXPECT_EQ(CUDA_SUCCESS, cuDeviceGetCount(&count));
    // The failed call is counted along with the two that succeeded.
    EXPECT_EQ(3, Standin::callCount("cuDeviceGetCount"));
}

TEST(CudaDriver, FailedStartLeavesTheDriverUninitialised) {
    Driver driver("A|3.0|1|1", "cuInit=100");
    EXPECT_EQ(CUDA_ERROR_NO_DEVICE, driver.status);
    int count = 0;
    EXPECT_EQ(CUDA_ERROR_NOT_INITIALIZED, cuDeviceGetCount(&count));
    // Replaces the failing configuration while the first object still exists, since both write the
    // same environment variables.
    StandinConfig withoutFailure("A|3.0|1|1");
    // cuInit accepts no flags. The refused call must also leave the driver uninitialised, as the
    // next line shows.
    EXPECT_EQ(CUDA_ERROR_INVALID_VALUE, cuInit(1));
    EXPECT_EQ(CUDA_ERROR_NOT_INITIALIZED, cuDeviceGetCount(&count));
    // The driver can be started after an earlier failure, whereas the device manager keeps its
    // first failed result.
    EXPECT_EQ(CUDA_SUCCESS, cuInit(0));
    EXPECT_EQ(CUDA_SUCCESS, cuDeviceGetCount(&count));
    EXPECT_EQ(1, count);
}

TEST(CudaDriver, ContextsStackPerThread) {
    Driver driver("A|3.0|1|1;B|5.0|1|1");
    ASSERT_EQ(CUDA_SUCCESS, driver.status);
    int liveBefore = Standin::liveContextCount();
    int depth = Standin::contextStackDepth();
    CUcontext context = nullptr;
    // Creating a context also pushes it on this thread's stack, hence the pop below that brings
    // the depth back to where it began.
    ASSERT_EQ(CUDA_SUCCESS, cuCtxCreate(&context, 0, 1));
    EXPECT_EQ(1, Standin::isLiveContext(context));
    EXPECT_EQ(1, Standin::contextDevice(context));
    EXPECT_EQ(liveBefore + 1, Standin::liveContextCount());
    EXPECT_EQ(context, static_cast<CUcontext>(Standin::currentContext()));  // current on its creator
    CUcontext popped = nullptr;
    ASSERT_EQ(CUDA_SUCCESS, cuCtxPopCurrent(&popped));
    EXPECT_EQ(context, popped);
    EXPECT_EQ(depth, Standin::contextStackDepth());

    // Another thread pushes and pops it; the stacks do not mix.
    CUresult pushed = CUDA_ERROR_UNKNOWN, poppedThere = CUDA_ERROR_UNKNOWN;
    void* currentThere = nullptr;
    std::thread other([&] {
        pushed = cuCtxPushCurrent(context);
        currentThere = Standin::currentContext();
        // A null argument is accepted when the popped context is of no interest.
        poppedThere = cuCtxPopCurrent(nullptr);
    });
    other.join();
    EXPECT_EQ(CUDA_SUCCESS, pushed);
    EXPECT_EQ(static_cast<void*>(context), currentThere);
    EXPECT_EQ(CUDA_SUCCESS, poppedThere);
    EXPECT_EQ(depth, Standin::contextStackDepth());

    ASSERT_EQ(CUDA_SUCCESS, cuCtxDestroy(context));
    EXPECT_EQ(0, Standin::isLiveContext(context));
    EXPECT_EQ(-1, Standin::contextDevice(context));
    EXPECT_EQ(liveBefore, Standin::liveContextCount());
    // A destroyed handle is refused from then on, both for a second destroy and for a push.
    EXPECT_EQ(CUDA_ERROR_INVALID_CONTEXT, cuCtxDestroy(context));
    EXPECT_EQ(CUDA_ERROR_INVALID_CONTEXT, cuCtxPushCurrent(context));
    // Popping fails only on an empty stack. If the thread already had contexts when the test
    // began, the call would succeed and take one of those.
    if (depth == 0) {
        EXPECT_EQ(CUDA_ERROR_INVALID_CONTEXT, cuCtxPopCurrent(&popped));
    }
    EXPECT_EQ(CUDA_ERROR_INVALID_DEVICE, cuCtxCreate(&context, 0, 2));
}

TEST(CudaDriver, MemoryIsTrackedAndNeedsACurrentContext) {
    Driver driver("A|3.0|1|1");
    ASSERT_EQ(CUDA_SUCCESS, driver.status);
    int allocationsBefore = Standin::liveAllocationCount();
    CUdeviceptr device = 0;
    size_t pitch = 0;
    void* host = nullptr;
    // No context is current yet, so device and host allocation are both refused.
    EXPECT_EQ(CUDA_ERROR_INVALID_CONTEXT, cuMemAllocPitch(&device, &pitch, 64, 4, 16));
    EXPECT_EQ(CUDA_ERROR_INVALID_CONTEXT, cuMemAllocHost(&host, 64));

    CUcontext context = nullptr;
    ASSERT_EQ(CUDA_SUCCESS, cuCtxCreate(&context, 0, 0));
    // An element size of 3 is refused, whereas 16 is accepted here and below.
    EXPECT_EQ(CUDA_ERROR_INVALID_VALUE, cuMemAllocPitch(&device, &pitch, 64, 4, 3));
    ASSERT_EQ(CUDA_SUCCESS, cuMemAllocPitch(&device, &pitch, 100, 6, 16));
    EXPECT_GE(pitch, 100u);
    // The host block is as large as the whole device block, row padding included: with a pitch of
    // at least 100 and 6 rows, at least 600 bytes.
    ASSERT_EQ(CUDA_SUCCESS, cuMemAllocHost(&host, pitch * 6));
    EXPECT_EQ(allocationsBefore + 2, Standin::liveAllocationCount());
    std::memset(host, 0x5A, pitch * 6);
    EXPECT_EQ(CUDA_SUCCESS, cuMemcpyHtoD(device, host, pitch * 6));
    EXPECT_EQ(0x5A, reinterpret_cast<unsigned char*>(static_cast<uintptr_t>(device))[pitch * 6 - 1]);
    EXPECT_EQ(CUDA_ERROR_INVALID_VALUE, cuMemcpyHtoD(device, host, pitch * 6 + 1));
    // Starting 16 bytes in leaves only pitch * 6 - 16 bytes, so the bounds check has to count from
    // the address given and not from the start of the block.
    EXPECT_EQ(CUDA_ERROR_INVALID_VALUE, cuMemcpyHtoD(device + 16, host, pitch * 6));
    // A block is freed only by its start address, and, as the next line shows, only by the
    // function of its own kind.
    EXPECT_EQ(CUDA_ERROR_INVALID_VALUE, cuMemFree(device + 16));
    EXPECT_EQ(CUDA_ERROR_INVALID_VALUE, cuMemFreeHost(reinterpret_cast<void*>(static_cast<uintptr_t>(device))));
    ASSERT_EQ(CUDA_SUCCESS, cuCtxPopCurrent(nullptr));
    // Freeing needs a current context too. The refused call leaves the block allocated, so the
    // same free succeeds after the push below.
    EXPECT_EQ(CUDA_ERROR_INVALID_CONTEXT, cuMemFree(device));

    ASSERT_EQ(CUDA_SUCCESS, cuCtxPushCurrent(context));
    EXPECT_EQ(CUDA_SUCCESS, cuMemFree(device));
    EXPECT_EQ(CUDA_ERROR_INVALID_VALUE, cuMemFree(device));
    EXPECT_EQ(CUDA_SUCCESS, cuMemFreeHost(host));
    EXPECT_EQ(allocationsBefore, Standin::liveAllocationCount());
    ASSERT_EQ(CUDA_SUCCESS, cuCtxPopCurrent(nullptr));
    ASSERT_EQ(CUDA_SUCCESS, cuCtxDestroy(context));
}

TEST(CudaDriver, DestroyingAContextReleasesWhatItStillHeld) {
    Driver driver("A|3.0|1|1");
    ASSERT_EQ(CUDA_SUCCESS, driver.status);
    int allocationsBefore = Standin::liveAllocationCount();
    // This total only grows when a context takes allocations down with it, so it too is compared
    // with its earlier value.
    int orphanedBefore = Standin::orphanedAllocationCount();
    int depth = Standin::contextStackDepth();
    CUcontext context = nullptr;
    ASSERT_EQ(CUDA_SUCCESS, cuCtxCreate(&context, 0, 0));
    void* host = nullptr;
    // Left allocated on purpose, so that the destroy below has something to release and adds
    // exactly one to the orphan count.
    ASSERT_EQ(CUDA_SUCCESS, cuMemAllocHost(&host, 32));
    ASSERT_EQ(CUDA_SUCCESS, cuCtxDestroy(context));  // current here: also popped
    EXPECT_EQ(depth, Standin::contextStackDepth());
    EXPECT_EQ(allocationsBefore, Standin::liveAllocationCount());
    EXPECT_EQ(orphanedBefore + 1, Standin::orphanedAllocationCount());
}
