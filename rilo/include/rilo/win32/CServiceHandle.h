#ifndef RILO_WIN32_CSERVICEHANDLE_H
#define RILO_WIN32_CSERVICEHANDLE_H

#include <windows.h>

namespace rilo {
namespace win32 {

/// Owns one service control manager or service handle and closes it.
class CServiceHandle {
public:
    CServiceHandle() : m_handle(nullptr) {}
    explicit CServiceHandle(SC_HANDLE handle) : m_handle(handle) {}
    ~CServiceHandle() { reset(); }
    CServiceHandle(const CServiceHandle&) = delete;
    CServiceHandle& operator=(const CServiceHandle&) = delete;

    SC_HANDLE get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    /// Closes the held handle (if any) and takes the given one.
    void reset(SC_HANDLE handle = nullptr) {
        if (m_handle) CloseServiceHandle(m_handle);
        m_handle = handle;
    }

private:
    SC_HANDLE m_handle;
};

} // namespace win32
} // namespace rilo

#endif
