#ifndef RILO_WIN32_CTHREADMANAGER_H
#define RILO_WIN32_CTHREADMANAGER_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IThreadManager.h"

namespace rilo {
namespace win32 {

class CThreadManager : public CObject, public IThreadManager {
public:
    CThreadManager();

    P<IThread> createThread(const ThreadCallback& callback) override;
    void yield(bool longer) override;
    void sleep(unsigned milliseconds) override;
    uint64_t getCurrentThreadId() override;
    bool isMainThread() override;

    /// The id of the earliest created thread of this process, 0 when none is found.
    static uint32_t findMainThreadId();

private:
    volatile uint32_t m_mainThreadId;
};

} // namespace win32
} // namespace rilo

#endif
