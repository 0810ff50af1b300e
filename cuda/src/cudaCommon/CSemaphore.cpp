#include "cudaCommon/CSemaphore.h"

#include <windows.h>

namespace cudaCommon {

CSemaphore::CSemaphore(int32_t initialCount, int32_t maximumCount)
    : m_handle(CreateSemaphoreW(nullptr, initialCount, maximumCount, nullptr)) {}

CSemaphore::~CSemaphore() {
    if (m_handle) CloseHandle(m_handle);
}

bool CSemaphore::wait(uint32_t milliseconds) {
    return WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0;
}

void CSemaphore::release() {
    ReleaseSemaphore(m_handle, 1, nullptr);
}

rilo::P<CSemaphore> makeSemaphore(int32_t initialCount, int32_t maximumCount) {
    return rilo::adopt(new CSemaphore(initialCount, maximumCount));
}

} // namespace cudaCommon
