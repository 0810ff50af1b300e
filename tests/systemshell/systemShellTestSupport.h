#ifndef TESTS_SYSTEMSHELL_SYSTEMSHELLTESTSUPPORT_H
#define TESTS_SYSTEMSHELL_SYSTEMSHELLTESTSUPPORT_H

#include <windows.h>

#include <string>

#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/IWin32System.h"

#include "../support/textOf.h"

inline rilo::win32::IWin32System* winSystem() {
    return rilo::interfaceCast<rilo::win32::IWin32System>(rilo::getSystem());
}

// The folder of the running test program (helpers are built beside it).
inline std::wstring programFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/"));
}

// A temporary folder of this test program's own.
inline std::wstring makeTestFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t full[MAX_PATH];
    std::wstring folder = std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    // The long form, as the shell reports paths.
    DWORD n = GetLongPathNameW(folder.c_str(), full, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(full, n) : folder;
}

// The "file" URI text of an absolute drive path, as the path conversion writes it.
inline std::wstring fileURIText(const std::wstring& path) {
    std::wstring out = L"file:///";
    for (wchar_t c : path) {
        if (c == L'\\') out += L'/';
        else if (c == L' ') out += L"%20";
        else out += c;
    }
    return out;
}

#endif
