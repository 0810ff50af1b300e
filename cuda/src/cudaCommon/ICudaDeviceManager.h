#ifndef CUDACOMMON_ICUDADEVICEMANAGER_H
#define CUDACOMMON_ICUDADEVICEMANAGER_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/P.h"

namespace cudaCommon {

/// The process-wide lender of NVIDIA GPUs. Each device of a kind is lent to one user at
/// a time. Kinds: 0 CUDA-capable, 1 NVENC-capable (compute capability 3.0 or higher).
class ICudaDeviceManager : public virtual rilo::IBase {
public:
    static const int KIND_CUDA = 0;
    static const int KIND_NVENC = 1;

    /// Devices of the kind (0 when there are none or the enumeration failed).
    virtual int getDeviceCount(int kind) = 0;
    /// Devices of the kind not lent out.
    virtual int getFreeDeviceCount(int kind) = 0;
    /// Lends a device of the kind and answers its ordinal, or -1. A time-out above 0
    /// waits for a free device that long; 0xFFFFFFFF in its low 32 bits waits without
    /// limit; 0 or less does not wait.
    virtual int acquireDevice(int kind, int64_t timeoutMilliseconds) = 0;
    /// Takes a lent device back; -1 or an ordinal not lent out changes nothing.
    virtual void releaseDevice(int kind, int ordinal) = 0;
};

/// The creator the global object factory runs once: stores a new CCudaDeviceManager.
rilo::P<ICudaDeviceManager>& createCudaDeviceManager(rilo::P<ICudaDeviceManager>& cell);

/// The process-wide device manager (made on first use, lives until unload); never null.
/// The pointer is borrowed.
ICudaDeviceManager* getCudaDeviceManager();

} // namespace cudaCommon

#endif
