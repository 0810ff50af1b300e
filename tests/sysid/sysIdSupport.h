#ifndef TESTS_SYSID_SYSIDSUPPORT_H
#define TESTS_SYSID_SYSIDSUPPORT_H

#include <windows.h>

#include <string>

#include "rilo/win32/CSystem.h"

inline rilo::P<rilo::win32::CSystem> makeSystem() {
    return rilo::P<rilo::win32::CSystem>(new rilo::win32::CSystem(), rilo::adoptRef);
}

/// The folder of the running test program, with a trailing backslash.
inline std::wstring binFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    return text.substr(0, text.find_last_of(L'\\') + 1);
}

#endif
