#ifndef RILO_WIN32_CFILEHANDLE_H
#define RILO_WIN32_CFILEHANDLE_H

#include <windows.h>

namespace rilo {
namespace win32 {

/// Owns a handle from CreateFileW (INVALID_HANDLE_VALUE when the open failed) and
/// closes it when the holder goes.
class CFileHandle {
public:
    explicit CFileHandle(HANDLE handle) : m_handle(handle) {}
    ~CFileHandle() {
        if (isValid()) CloseHandle(m_handle);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    HANDLE get() const { return m_handle; }
    bool isValid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }

private:
    HANDLE m_handle;
};

} // namespace win32
} // namespace rilo

#endif
