#ifndef CUDACOMMON_CSEMAPHORE_H
#define CUDACOMMON_CSEMAPHORE_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/P.h"

namespace cudaCommon {

/// A counting semaphore over an unnamed Windows semaphore.
class CSemaphore : public rilo::CObject {
public:
    CSemaphore(int32_t initialCount, int32_t maximumCount);
    ~CSemaphore() override;

    /// True when a count was taken within the time-out (0xFFFFFFFF waits without limit).
    bool wait(uint32_t milliseconds);
    /// Gives one count back.
    void release();

    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;

private:
    void* m_handle;
};

rilo::P<CSemaphore> makeSemaphore(int32_t initialCount, int32_t maximumCount);

} // namespace cudaCommon

#endif
