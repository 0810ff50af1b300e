// Runs in a process of its own: the library without the entry point is loaded first,
// by its full path, and then answers a load by the bare name.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(NvencStandinWithoutEntryPoint, AnswersALoadByNameOnceLoadedByPath) {
    wchar_t exe[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::wstring path(exe, n);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"noentry\\nvEncodeAPI.dll";
    HMODULE byPath = LoadLibraryW(path.c_str());
    ASSERT_NE(byPath, nullptr);
    HMODULE byName = LoadLibraryW(L"nvEncodeAPI.dll");
    EXPECT_EQ(byName, byPath);
    EXPECT_EQ(GetProcAddress(byName, "NvEncodeAPICreateInstance"), nullptr);
    EXPECT_NE(GetProcAddress(byName, "StandinNvencWithoutEntryPoint"), nullptr);
    FreeLibrary(byName);
    FreeLibrary(byPath);
}
