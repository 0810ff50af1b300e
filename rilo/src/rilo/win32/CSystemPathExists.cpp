// The system object's test for existing folders.
#include <windows.h>

#include <string>

#include "rilo/IFileSystemManager.h"
#include "rilo/win32/CSystem.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

bool CSystem::pathExists(const IURI* uri) {
    if (!uri) return false;
    if (uri->hasScheme() && !uri->isScheme(String::lit("file"))) return getFileSystemManager()->folderExists(uri);
    std::wstring path = wideOf(toNativePath(uri, false));
    // No path names no folder; "\." would be the drive's root.
    if (path.empty()) return false;
    if (!hasLongPathPrefix(path)) {
        // "C:\Dir\." is a folder only when C:\Dir is one.
        if (!endsWithSeparator(path)) path += L'\\';
        path += L'.';
    } else if (path.back() == L'\\' && !(path.size() > 1 && path[path.size() - 2] == L':')) {
        path.pop_back();
    }
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace win32
} // namespace rilo
