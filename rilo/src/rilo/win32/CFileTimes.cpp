#include "rilo/win32/CFileTimes.h"

#include <windows.h>

#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"
#include "windowsPathOrNull.h"

namespace rilo {
namespace win32 {

CFileTimes::CFileTimes(const IURI* uri) : CFileTimes(read(uri)) {}

CFileTimes::CFileTimes(const Times& times)
    : rilo::CFileTimes(times.creation, times.lastAccess, times.lastWrite, true) {}

CFileTimes::Times CFileTimes::read(const IURI* uri) {
    Times times = {0, 0, 0};
    if (!uri) return times;
    // A URI that names no Windows path has no times to read: zeros, as for a missing file.
    const std::wstring path = wideOf(windowsPathOrNull(uri));
    if (path.empty()) return times;
    // Sharing everything: a writer that lets others read still gives its times; one
    // that shares nothing still refuses us, and its times stay unknown.
    HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    if (opened == INVALID_HANDLE_VALUE) return times;
    OwnedFile file(opened);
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
