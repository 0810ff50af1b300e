#ifndef TESTS_SUPPORT_WINEHOST_H
#define TESTS_SUPPORT_WINEHOST_H

// The Unix side of the Wine host the tests run on: Unix paths of Windows paths and Unix
// programs run to completion. Tests use it to make fixtures Windows alone cannot make
// (a tmpfs mount, a drive letter of their own, a folder link).

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

// The Unix path of a Windows path (empty when Wine gives none).
inline std::string unixPathOf(const std::wstring& path) {
    typedef char*(CDECL * UnixFileName)(const wchar_t*);
    UnixFileName unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName) return std::string();
    char* text = unixFileName(path.c_str());
    if (!text) return std::string();
    std::string result = text;
    HeapFree(GetProcessHeap(), 0, text);
    return result;
}

// Runs a Unix program and waits for it; true when it exits with 0.
inline bool runUnix(std::vector<const char*> arguments) {
    typedef LONG(WINAPI * Spawn)(char* const* argv, int wait);  // a Wine system call: stdcall
    Spawn spawn = reinterpret_cast<Spawn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (!spawn) return false;
    arguments.push_back(nullptr);
    return spawn(const_cast<char* const*>(arguments.data()), 1) == 0;
}

// The prefix's folder of drive links ("<prefix>/dosdevices"), empty when unknown.
inline std::string dosDevicesFolder() {
    const char* prefix = std::getenv("WINEPREFIX");
    return prefix && *prefix ? std::string(prefix) + "/dosdevices" : std::string();
}

#endif
