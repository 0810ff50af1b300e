#ifndef TESTS_TMPFILES_TMPFILESSUPPORT_H
#define TESTS_TMPFILES_TMPFILESSUPPORT_H

// Scratch folders and file helpers (shared with the file-system tests), and what the
// folder tests compare with.

#include <windows.h>

#include <string>

#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/win32/CSystem.h"

#include "../winfs/winfsSupport.h"

namespace tmpfilestest {

using namespace rilo;
using namespace winfstest;

// A system object of the test's own, so that its list of temporary files is the test's.
inline P<win32::CSystem> makeSystem() { return P<win32::CSystem>(new win32::CSystem(), adoptRef); }

// The Windows path of a "file" URI.
inline std::wstring pathOf(const IURI* u) { return show(getPathes()->toWindowsPath(u, false)); }

// A folder path as the system answers it: with its separator, as a "file" URI text.
inline std::wstring folderText(std::wstring path) {
    if (path.empty() || (path.back() != L'\\' && path.back() != L'/')) path += L'\\';
    return uriText(fileURI(path).get());
}

// The root of a drive letter that no drive has now ("Q:\"), or empty when all are taken.
inline std::wstring missingDriveRoot() {
    DWORD drives = GetLogicalDrives();
    for (int bit = 16; bit < 26; ++bit) {
        if (!(drives & (1u << bit))) return std::wstring(1, static_cast<wchar_t>(L'A' + bit)) + L":\\";
    }
    return std::wstring();
}

} // namespace tmpfilestest

#endif
