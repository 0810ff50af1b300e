#include "cudaCommon/CCudaDeviceManager.h"

#include <windows.h>

#include "cudaCommon/CudaDriver.h"
#include "cudaCommon/CudaReport.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CMutexLock.h"
#include "rilo/CStringFormat.h"
#include "rilo/IMutexFactory.h"
#include "rilo/ISignalFactory.h"
#include "rilo/String.h"

namespace cudaCommon {

namespace {

const uint32_t unlimitedWait = 0xFFFFFFFFu;

int coresPerMultiprocessor(int major) {
    if (major == 9999) return 1;  // emulation device
    switch (major) {
    case 0: return 1;
    case 1: return 8;
    case 2: return 32;
    case 3: return 192;
    }
    return major > 3 ? 192 : 1;
}

void logInfo(const rilo::String& text) { cudaLog(text, false, rilo::String::empty()); }

} // namespace

CCudaDeviceManager::CCudaDeviceManager() : m_lock(rilo::createMutex()) {
    rilo::CMutexLock lock(m_lock);
    for (Kind& kind : m_kinds) {
        kind.devicesInUse.clear();
        kind.deviceAvailable = rilo::getSignalFactory()->createSignal();
        kind.deviceAvailable->reset();
    }
}

CCudaDeviceManager::~CCudaDeviceManager() {}

bool CCudaDeviceManager::enumerated() const {
    return m_kinds[KIND_CUDA].deviceCount.load() != -1 && m_kinds[KIND_NVENC].deviceCount.load() != -1;
}

bool CCudaDeviceManager::initCudaDevices() {
    if (enumerated()) return true;
    rilo::CMutexLock lock(m_lock);
    if (enumerated()) return true;
    // The counts are published only once the enumeration is over, so a concurrent
    // first caller never sees a half-made list; whatever happens, it is not repeated.
    int counts[2] = {0, 0};
    bool succeeded = enumerate(counts);
    for (int k = 0; k < 2; ++k) {
        if (counts[k] != 0) m_kinds[k].deviceAvailable->set();
        m_kinds[k].deviceCount.store(counts[k]);
    }
    return succeeded;
}

bool CCudaDeviceManager::enumerate(int counts[2]) {
    CUresult status = cuInit(0);
    if (status != CUDA_SUCCESS) {
        cudaReportError(status, __FILE__, __LINE__, false);
        return false;
    }
    int deviceCount = 0;
    status = cuDeviceGetCount(&deviceCount);
    if (status != CUDA_SUCCESS) {
        cudaReportError(status, __FILE__, __LINE__, false);
        return false;
    }
    if (deviceCount == 0) {
        logInfo(rilo::String::lit("CCudaDeviceManager::initCudaDevices() - No devices available"));
        return true;
    }
    {
        rilo::CStringFormat format(rilo::String::lit("CCudaDeviceManager::initCudaDevices() has detected %d device(s):"));
        format << deviceCount;
        logInfo(format.toString());
    }

    for (int ordinal = 0; ordinal < deviceCount; ++ordinal) {
        CUdevice device = 0;
        char name[200] = {0};
        int major = 0;
        int minor = 0;
        int multiprocessors = 0;
        int clockRate = 0;
        // Each query is issued once; the first failure is reported with its own line.
        int line = 0;
        auto succeeded = [&status, &line](CUresult result, int atLine) {
            status = result;
            line = atLine;
            return result == CUDA_SUCCESS;
        };
        bool queried = succeeded(cuDeviceGet(&device, ordinal), __LINE__)
            && succeeded(cuDeviceGetName(name, static_cast<int>(sizeof(name)), device), __LINE__)
            && succeeded(cuDeviceComputeCapability(&major, &minor, device), __LINE__)
            && succeeded(cuDeviceGetAttribute(&multiprocessors, CU_DEVICE_ATTRIBUTE_MULTIPROCESSOR_COUNT, device),
                         __LINE__)
            && succeeded(cuDeviceGetAttribute(&clockRate, CU_DEVICE_ATTRIBUTE_CLOCK_RATE, device), __LINE__);
        if (!queried) {
            cudaReportError(status, __FILE__, line, false);
            continue;
        }
        name[sizeof(name) - 1] = 0;

        int cores = coresPerMultiprocessor(major);
        bool cudaCapable = major != 9999 && (major > 1 || (major == 1 && minor >= 1));
        bool nvencCapable = major != 9999 && major * 16 + minor >= 48;
        // Unsigned, so a large GPU wraps instead of overflowing; nothing reads the score.
        uint32_t score = static_cast<uint32_t>(clockRate) * static_cast<uint32_t>(multiprocessors)
                         * static_cast<uint32_t>(cores);

        rilo::CStringFormat format(rilo::String::lit(
            " -> Device #%d: < %s > has Compute SM %d.%d, CUDA=%d, NVENC=%d, CPUs=%d, SM/CPU=%d, CLOCKS=%d"));
        format << ordinal << rilo::String(name) << major << minor << (cudaCapable ? 1 : 0) << (nvencCapable ? 1 : 0)
               << multiprocessors << cores << clockRate;
        logInfo(format.toString());

        if (cudaCapable) {
            m_kinds[KIND_CUDA].freeDevices.push(makeCudaDevice(ordinal, static_cast<int>(score)));
            ++counts[KIND_CUDA];
        }
        if (nvencCapable) {
            m_kinds[KIND_NVENC].freeDevices.push(makeCudaDevice(ordinal, static_cast<int>(score)));
            ++counts[KIND_NVENC];
        }
    }
    return true;
}

int CCudaDeviceManager::getDeviceCount(int kind) {
    initCudaDevices();
    if (!isKind(kind)) return 0;
    return m_kinds[kind].deviceCount.load();
}

int CCudaDeviceManager::getFreeDeviceCount(int kind) {
    initCudaDevices();
    if (!isKind(kind)) return 0;
    rilo::CMutexLock lock(m_lock);
    return static_cast<int>(m_kinds[kind].freeDevices.size());
}

int CCudaDeviceManager::acquireDevice(int kind, int64_t timeoutMilliseconds) {
    if (getDeviceCount(kind) == 0) return -1;
    Kind& k = m_kinds[kind];
    // Only the low 32 bits count, as for every wait; all ones there means no limit.
    const uint32_t budget = static_cast<uint32_t>(timeoutMilliseconds);
    const bool unlimited = budget == unlimitedWait;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        {
            rilo::CMutexLock lock(m_lock);
            if (!k.freeDevices.empty()) {
                rilo::P<CCudaDevice> device = k.freeDevices.top();
                k.freeDevices.pop();
                k.devicesInUse.push_back(device);
                if (k.freeDevices.empty()) k.deviceAvailable->reset();
                return device->getOrdinal();
            }
        }
        if (timeoutMilliseconds <= 0) return -1;
        // Another caller may take the device between the wake and the lock: such a
        // loser waits again for what is left of its time-out.
        uint32_t wait = unlimitedWait;
        if (!unlimited) {
            ULONGLONG elapsed = GetTickCount64() - start;
            if (elapsed >= budget) return -1;
            wait = budget - static_cast<uint32_t>(elapsed);
        }
        if (!k.deviceAvailable->wait(static_cast<int64_t>(wait))) return -1;
    }
}

void CCudaDeviceManager::releaseDevice(int kind, int ordinal) {
    if (ordinal == -1 || !isKind(kind)) return;
    Kind& k = m_kinds[kind];
    rilo::CMutexLock lock(m_lock);
    for (std::vector<rilo::P<CCudaDevice> >::iterator it = k.devicesInUse.begin(); it != k.devicesInUse.end(); ++it) {
        if ((*it)->getOrdinal() == ordinal) {
            rilo::P<CCudaDevice> device = *it;
            k.devicesInUse.erase(it);
            k.freeDevices.push(device);
            k.deviceAvailable->set();
            return;
        }
    }
}

rilo::P<ICudaDeviceManager>& createCudaDeviceManager(rilo::P<ICudaDeviceManager>& cell) {
    cell = rilo::P<ICudaDeviceManager>(new CCudaDeviceManager(), rilo::adoptRef);
    return cell;
}

namespace {
const char cudaDeviceManagerKey = 0;
}

ICudaDeviceManager* getCudaDeviceManager() {
    return rilo::getGlobalObject<ICudaDeviceManager>(&cudaDeviceManagerKey, &createCudaDeviceManager).get();
}

} // namespace cudaCommon
