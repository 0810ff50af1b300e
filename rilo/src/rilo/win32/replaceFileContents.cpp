#include "rilo/win32/replaceFileContents.h"

#include <windows.h>

#include <string>

#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CMersenneTwisterRandomNumberGenerator.h"
#include "rilo/CStringFormat.h"
#include "rilo/IPathes.h"
#include "rilo/IURI.h"
#include "rilo/String.h"
#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

/// The error of a failed step, with the file errors naming the file replaced.
[[noreturn]] void fail(DWORD code, const IURI* uri) {
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) throw CFileNotFoundError(uri);
    if (code == ERROR_ACCESS_DENIED) throw CFileAccessDeniedError(uri);
    throwWin32Error(code, String(), nullptr);
}

const int temporaryNameAttempts = 100;

/// Makes a new file beside path for the new contents and answers its handle; temporary
/// gets its name. The name is random, so no file of the user's is taken, on a fixed stem
/// (".~" and eight hexadecimal digits, then ".tmp"), so a leftover of a crash is known.
HANDLE createTemporaryBeside(const std::wstring& path, std::wstring& temporary, const IURI* uri) {
    for (int attempt = 1;; ++attempt) {
        CStringFormat stem(String::lit(".~%08X.tmp"));
        stem << getRandomNumberGenerator()->next();
        temporary = path + wideOf(stem.toString());
        // Create-new: a file of that name, the user's or another writer's, stays untouched.
        HANDLE opened =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (opened != INVALID_HANDLE_VALUE) return opened;
        DWORD code = GetLastError();
        if ((code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) || attempt >= temporaryNameAttempts) {
            fail(code, uri);
        }
    }
}

} // namespace

void replaceFileContents(const IURI* uri, const void* data, int size) {
    std::wstring path = wideOf(getPathes()->toWindowsPath(uri, true));
    std::wstring temporary;
    OwnedFile file(createTemporaryBeside(path, temporary, uri));
    DWORD code = ERROR_SUCCESS;
    DWORD written = 0;
    if (size > 0 && !WriteFile(file.get(), data, static_cast<DWORD>(size), &written, nullptr)) {
        code = GetLastError();
    } else if (size > 0 && written != static_cast<DWORD>(size)) {
        code = ERROR_DISK_FULL;
    } else if (!FlushFileBuffers(file.get())) {
        code = GetLastError();
    }
    // Closed here, whatever happened: the move and the removal need it closed, and a
    // failed close may mean bytes that never reached the file.
    if (!CloseHandle(file.detach()) && code == ERROR_SUCCESS) code = GetLastError();
    if (code == ERROR_SUCCESS &&
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        code = GetLastError();
    }
    if (code == ERROR_SUCCESS) return;
    DeleteFileW(temporary.c_str());
    fail(code, uri);
}

} // namespace win32
} // namespace rilo
