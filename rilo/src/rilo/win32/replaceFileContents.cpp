#include "rilo/win32/replaceFileContents.h"

#include <windows.h>

#include <string>

#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/IPathes.h"
#include "rilo/IURI.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

namespace {

/// Closes the handle when it goes out of scope, unless it was closed before.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool close() {
        if (!valid()) return true;
        bool closed = CloseHandle(m_handle) != FALSE;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

/// The error of a failed step, with the file errors naming the file replaced.
[[noreturn]] void fail(DWORD code, const IURI* uri) {
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) throw CFileNotFoundError(uri);
    if (code == ERROR_ACCESS_DENIED) throw CFileAccessDeniedError(uri);
    throwWin32Error(code, String(), nullptr);
}

} // namespace

void replaceFileContents(const IURI* uri, const void* data, int size) {
    String windowsPath = toWCharString(getPathes()->toWindowsPath(uri, true));
    const wchar_t* chars = static_cast<const wchar_t*>(windowsPath->getData());
    std::wstring path(chars, chars + windowsPath->getSize() / 2);
    std::wstring temporary = path + L".tmp";

    // Not shared: a second writer of the same file at the same moment fails instead of
    // mixing its bytes into ours.
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) fail(GetLastError(), uri);
    DWORD code = ERROR_SUCCESS;
    DWORD written = 0;
    if (size > 0 && !WriteFile(file.get(), data, static_cast<DWORD>(size), &written, nullptr)) {
        code = GetLastError();
    } else if (size > 0 && written != static_cast<DWORD>(size)) {
        code = ERROR_DISK_FULL;
    } else if (!FlushFileBuffers(file.get())) {
        code = GetLastError();
    } else if (!file.close()) {
        code = GetLastError();
    } else if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        code = GetLastError();
    }
    if (code == ERROR_SUCCESS) return;
    file.close();
    DeleteFileW(temporary.c_str());
    fail(code, uri);
}

} // namespace win32
} // namespace rilo
