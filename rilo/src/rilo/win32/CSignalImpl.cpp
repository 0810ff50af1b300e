#include "rilo/win32/CSignalImpl.h"

#include "rilo/String.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

CSignalImpl::CSignalImpl() : m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!m_event) {
        DWORD error = GetLastError();
        throwWin32Error(error, withSystemErrorText(String::lit("Error creating event (%ERRORDESC%)."), error), nullptr);
    }
}

CSignalImpl::~CSignalImpl() {
    CloseHandle(m_event);
}

void CSignalImpl::set() {
    SetEvent(m_event);
}

void CSignalImpl::reset() {
    ResetEvent(m_event);
}

bool CSignalImpl::isSet() {
    return wait(0);
}

bool CSignalImpl::wait(int64_t milliseconds) {
    // The low 32 bits are the limit, so -1 is the infinite wait.
    DWORD limit = static_cast<DWORD>(static_cast<uint64_t>(milliseconds) & 0xFFFFFFFFu);
    return WaitForSingleObject(m_event, limit) == WAIT_OBJECT_0;
}

} // namespace win32
} // namespace rilo
