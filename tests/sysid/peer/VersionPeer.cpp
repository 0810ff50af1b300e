// Reports what the system object tells of the Windows version and user, one
// "key=value" line each, into the file named by the first argument (UTF-8).
#include <windows.h>

#include <cstdio>
#include <string>

#include "../../support/textOf.h"
#include "rilo/CException.h"
#include "rilo/COSVersionInfo.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/IWin32System.h"

namespace {

// The length -1 makes the API count the terminating zero: "abc" gives n = 4 and a string of 3
// characters. Empty text gives 1 and a failed conversion 0, and both return an empty string.
std::string utf8(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    return out;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    // Binary mode keeps each line end a single "\n" byte. Exit codes are 2 for a missing argument,
    // 3 for a file that can't be opened and 4 for an exception later on.
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return 3;
    auto line = [&](const char* key, const std::wstring& value) {
        fprintf(out, "%s=%s\n", key, utf8(value).c_str());
    };
    try {
        rilo::win32::IWin32System* system = rilo::interfaceCast<rilo::win32::IWin32System>(rilo::getSystem());
        // Has its own handler so that a CException from the version query becomes the "os" line
        // and the remaining keys are still written.
        try {
            rilo::COSVersionInfo version = system->getOSVersion();
            line("os", std::to_wstring(version.major) + L"." + std::to_wstring(version.minor) + L"." +
                           std::to_wstring(version.revision));
            line("name", textOf(version.name));
        } catch (const rilo::CException& e) {
            line("os", L"error " + textOf(e.getDescription()) + L" name " + show(e.getName()));
        }
        OSVERSIONINFOW told = {};
        // GetVersionExW reads this size to tell which structure it was given, so it must be set
        // before the call.
        told.dwOSVersionInfoSize = sizeof told;
        GetVersionExW(&told);
        line("told", std::to_wstring(told.dwMajorVersion) + L"." + std::to_wstring(told.dwMinorVersion));
        line("nt", system->isNT() ? L"1" : L"0");
        line("win8", system->isWin8OrLater() ? L"1" : L"0");
        line("win2000or98", system->isWin2000Or98OrLater() ? L"1" : L"0");
        line("user", textOf(system->getUserName()));
        char ansi[256] = {};
        DWORD size = sizeof ansi;
        GetUserNameA(ansi, &size);
        line("ansiuser", textOf(rilo::String(ansi)));
    } catch (...) {
        // Closing here as well flushes the lines written before the exception.
        fclose(out);
        return 4;
    }
    fclose(out);
    return 0;
}
