// Started by the shell through the test registrations: writes the text after its own
// program name to the file named by RILO_SHELL_HELPER_OUT, as UTF-16. The text goes to
// a side file first and is renamed into place, so a reader never sees half of it.
#include <windows.h>

#include <string>

int wmain() {
    wchar_t out[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableW(L"RILO_SHELL_HELPER_OUT", out, MAX_PATH * 2);
    if (n == 0 || n >= MAX_PATH * 2) return 2;

    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    while (*p == L' ' || *p == L'\t') ++p;

    std::wstring side = std::wstring(out) + L".part";
    HANDLE h = CreateFileW(side.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 3;
    DWORD written = 0;
    DWORD bytes = static_cast<DWORD>(wcslen(p) * sizeof(wchar_t));
    BOOL ok = bytes == 0 || WriteFile(h, p, bytes, &written, nullptr);
    CloseHandle(h);
    if (!ok || !MoveFileExW(side.c_str(), out, MOVEFILE_REPLACE_EXISTING)) return 4;
    return 0;
}
