#include "rilo/win32/CFileTimes.h"

#include <windows.h>

#include "rilo/IPathes.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

namespace {

/// Closes the file handle when the scope ends.
class CFileHandleGuard {
public:
    explicit CFileHandleGuard(HANDLE handle) : m_handle(handle) {}
    ~CFileHandleGuard() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    CFileHandleGuard(const CFileHandleGuard&) = delete;
    CFileHandleGuard& operator=(const CFileHandleGuard&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

} // namespace

CFileTimes::CFileTimes(const IURI* uri) : CFileTimes(read(uri)) {}

CFileTimes::CFileTimes(const Times& times)
    : rilo::CFileTimes(times.creation, times.lastAccess, times.lastWrite, true) {}

CFileTimes::Times CFileTimes::read(const IURI* uri) {
    Times times = {0, 0, 0};
    if (!uri) return times;
    String path = getPathes()->toWindowsPath(uri, false);
    if (path.isNull() || path.isEmpty()) return times;
    String wide = toWCharString(path);
    // Sharing everything: a writer that lets others read still gives its times; one
    // that shares nothing still refuses us, and its times stay unknown.
    CFileHandleGuard file(CreateFileW(static_cast<const wchar_t*>(wide->getData()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return times;
    FILETIME creation, lastAccess, lastWrite;
    if (GetFileTime(file.get(), &creation, &lastAccess, &lastWrite)) {
        times.creation = fileTimeToMilliseconds(creation);
        times.lastAccess = fileTimeToMilliseconds(lastAccess);
        times.lastWrite = fileTimeToMilliseconds(lastWrite);
    }
    return times;
}

} // namespace win32
} // namespace rilo
