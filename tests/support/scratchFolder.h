#ifndef TESTS_SUPPORT_SCRATCHFOLDER_H
#define TESTS_SUPPORT_SCRATCHFOLDER_H

#include <windows.h>

#include <string>

// A new folder in the temporary folder, named by the prefix, this process and a serial
// number (test programs run side by side in one prefix); the path ends in "\", and is
// empty when the folder could not be made.
inline std::wstring makeScratchFolder(const wchar_t* prefix) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int serial = 0;
    std::wstring folder = std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId()) + L"_" +
                          std::to_wstring(++serial) + L"\\";
    return CreateDirectoryW(folder.c_str(), nullptr) ? folder : std::wstring();
}

#endif
