#ifndef CUDACOMMON_CCUDADEVICEMANAGER_H
#define CUDACOMMON_CCUDADEVICEMANAGER_H

#include <atomic>
#include <queue>
#include <vector>

#include "cudaCommon/CCudaDevice.h"
#include "cudaCommon/ICudaDeviceManager.h"
#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/ISignal.h"
#include "rilo/P.h"

namespace cudaCommon {

/// Lends the GPUs found by the CUDA driver, one user per device and kind at a time.
/// The enumeration runs once, on the first count or acquire, from whichever thread.
class CCudaDeviceManager : public rilo::CObject, public ICudaDeviceManager {
public:
    CCudaDeviceManager();
    ~CCudaDeviceManager() override;

    int getDeviceCount(int kind) override;
    int getFreeDeviceCount(int kind) override;
    int acquireDevice(int kind, int64_t timeoutMilliseconds) override;
    void releaseDevice(int kind, int ordinal) override;

    /// Enumerates the devices once; false when the driver failed (there are then no
    /// devices). Later calls answer true at once.
    bool initCudaDevices();

    CCudaDeviceManager(const CCudaDeviceManager&) = delete;
    CCudaDeviceManager& operator=(const CCudaDeviceManager&) = delete;

private:
    /// The free device with the lowest ordinal comes out first.
    struct LowestOrdinalFirst {
        bool operator()(const rilo::P<CCudaDevice>& a, const rilo::P<CCudaDevice>& b) const {
            return a->getOrdinal() > b->getOrdinal();
        }
    };
    typedef std::priority_queue<rilo::P<CCudaDevice>, std::vector<rilo::P<CCudaDevice> >, LowestOrdinalFirst>
        FreeQueue;

    struct Kind {
        Kind() : deviceCount(-1) {}
        /// -1 until the enumeration has finished; read without the lock.
        std::atomic<int> deviceCount;
        FreeQueue freeDevices;
        std::vector<rilo::P<CCudaDevice> > devicesInUse;
        /// Manual-reset: set exactly while freeDevices is not empty.
        rilo::P<rilo::ISignal> deviceAvailable;
    };

    static bool isKind(int kind) { return kind == KIND_CUDA || kind == KIND_NVENC; }
    bool enumerated() const;
    /// Runs the driver queries under the lock; devices found go into the free queues
    /// and their numbers into counts.
    bool enumerate(int counts[2]);

    rilo::P<rilo::IMutex> m_lock;
    Kind m_kinds[2];
};

} // namespace cudaCommon

#endif
