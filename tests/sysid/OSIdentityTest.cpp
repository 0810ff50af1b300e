#include <gtest/gtest.h>

#include <windows.h>
#define SECURITY_WIN32
#include <security.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "../support/textOf.h"
#include "rilo/COSVersionInfo.h"
#include "rilo/win32/buildOSName.h"
#include "sysIdSupport.h"

using namespace rilo;
using rilo::win32::CSystem;

namespace {

OSVERSIONINFOEXW rawTrueVersion() {
    OSVERSIONINFOEXW record = {};
    record.dwOSVersionInfoSize = sizeof record;
    typedef LONG(WINAPI * Rtl)(OSVERSIONINFOEXW*);
    Rtl rtl = reinterpret_cast<Rtl>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
    rtl(&record);
    return record;
}

TEST(OSIdentity, VersionAndNameFromTheTrueRecord) {
    P<CSystem> system = makeSystem();
    OSVERSIONINFOEXW raw = rawTrueVersion();
    COSVersionInfo version = system->getOSVersion();
    EXPECT_EQ(static_cast<int>(raw.dwMajorVersion), version.major);
    EXPECT_EQ(static_cast<int>(raw.dwMinorVersion), version.minor);
    EXPECT_EQ(0, version.build);
    EXPECT_EQ(static_cast<int>(raw.dwBuildNumber), version.revision);
    EXPECT_EQ(show(win32::buildOSName(raw)), show(version.name));
    // Wine's default prefix.
    if (raw.dwMajorVersion == 6 && raw.dwMinorVersion == 1) {
        EXPECT_EQ(L"Microsoft Windows 7 Service Pack 1 (build 7601), 32-bit", show(version.name));
    }
}

TEST(OSIdentity, VersionTestsFollowWhatTheProcessIsTold) {
    P<CSystem> system = makeSystem();
    OSVERSIONINFOW told = {};
    told.dwOSVersionInfoSize = sizeof told;
    GetVersionExW(&told);
    ASSERT_EQ(static_cast<DWORD>(VER_PLATFORM_WIN32_NT), told.dwPlatformId);
    int v = static_cast<int>(told.dwMajorVersion * 100 + told.dwMinorVersion);
    struct Row { bool answer; bool expected; const char* test; };
    const Row rows[] = {
        {system->isNT(), true, "isNT"},
        {system->isWin2000Or98OrLater(), v >= 500, "2000/98"},
        {system->isWin2000OrMeOrLater(), v >= 500, "2000/ME"},
        {system->isWin2000OrLater(), v >= 500, "2000"},
        {system->isXPOr2003(), v >= 501 && v < 600, "XP/2003"},
        {system->isXPOrLater(), v >= 501, "XP"},
        {system->isVistaOrLater(), v >= 600, "Vista"},
        {system->isWin7OrLater(), v >= 601, "7"},
        {system->isWin8OrLater(), v >= 602, "8"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.expected, r.answer) << r.test;
}

TEST(OSIdentity, LanguagesComputerAndUserAsWindowsAnswers) {
    P<CSystem> system = makeSystem();
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(buffer, LOCALE_NAME_MAX_LENGTH);
    EXPECT_EQ(std::wstring(buffer), show(system->getUserLanguage()));
    GetSystemDefaultLocaleName(buffer, LOCALE_NAME_MAX_LENGTH);
    EXPECT_EQ(std::wstring(buffer), show(system->getSystemLanguage()));
    EXPECT_FALSE(system->getUserLanguage().isEmpty());

    wchar_t computer[260] = {};
    DWORD size = 260;
    GetComputerNameW(computer, &size);
    EXPECT_EQ(std::wstring(computer), show(system->getComputerName()));

    wchar_t user[512] = {};
    ULONG room = 512;
    ASSERT_TRUE(GetUserNameExW(NameSamCompatible, user, &room));
    EXPECT_EQ(std::wstring(user), show(system->getUserName()));
    EXPECT_NE(std::wstring::npos, std::wstring(user).find(L'\\'));
}

TEST(OSIdentity, DllVersions) {
    P<CSystem> system = makeSystem();
    struct Row { const char* dll; int expected; };
    const Row rows[] = {{"comctl32.dll", 0x50051}, {"kernel32.dll", 0}, {"no_such_library_sysid.dll", 0}, {"", 0}};
    for (const Row& r : rows) EXPECT_EQ(r.expected, system->getDllVersion(String(r.dll))) << r.dll;
    EXPECT_EQ(0x60000, system->getDllVersion(String("shell32.dll")) & 0xFFFF0000);
    EXPECT_EQ(system->getDllVersion(String("shell32.dll")), system->getShell32Version());
    EXPECT_EQ(system->getDllVersion(String("shlwapi.dll")), system->getShlwapiVersion());
    EXPECT_EQ(0x50051, system->getComctl32Version());
    EXPECT_TRUE(system->isShell32VersionAtLeast(6, 0));
    EXPECT_TRUE(system->isShell32VersionAtLeast(5, 0));
    EXPECT_EQ(system->getShell32Version() >= 0x60001, system->isShell32VersionAtLeast(6, 1));
    EXPECT_TRUE(system->isComctl32VersionAtLeast(5, 0));
    EXPECT_FALSE(system->isComctl32VersionAtLeast(6, 0));
    EXPECT_TRUE(system->isShlwapiVersionAtLeast(6, 0));
}

/// A system whose DLLs cannot be asked.
class CSilentDllSystem : public CSystem {
public:
    int getDllVersion(const String&) override {
        ++asked;
        return 0;
    }
    int asked = 0;
};

TEST(OSIdentity, AnUnaskableDllCountsAsFourAndIsAskedOnce) {
    P<CSilentDllSystem> system(new CSilentDllSystem(), adoptRef);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(0x40000, system->getShell32Version());
        EXPECT_EQ(0x40000, system->getShlwapiVersion());
        EXPECT_EQ(0x40000, system->getComctl32Version());
    }
    EXPECT_EQ(3, system->asked);
    EXPECT_TRUE(system->isComctl32VersionAtLeast(4, 0));
    EXPECT_FALSE(system->isComctl32VersionAtLeast(4, 1));
}

/// Runs the version peer under the Windows version its AppDefaults key names (Wine).
class VersionPeer : public ::testing::Test {
protected:
    const wchar_t* key = L"Software\\Wine\\AppDefaults\\sysid_versionpeer.exe";

    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, key); }

    std::map<std::string, std::string> run(const wchar_t* windowsVersion) {
        HKEY k = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr);
        RegSetValueExW(k, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(windowsVersion),
                       static_cast<DWORD>((wcslen(windowsVersion) + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        std::wstring out = std::wstring(temp) + L"sysid_peer_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
        std::wstring command = binFolder() + L"sysid_versionpeer.exe \"" + out + L"\"";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        std::map<std::string, std::string> lines;
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return lines;
        WaitForSingleObject(pi.hProcess, 30000);
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        lines["exit"] = std::to_string(code);
        FILE* f = _wfopen(out.c_str(), L"rb");
        if (f) {
            char line[1024];
            while (fgets(line, sizeof line, f)) {
                std::string text(line);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                size_t eq = text.find('=');
                if (eq != std::string::npos) lines[text.substr(0, eq)] = text.substr(eq + 1);
            }
            fclose(f);
        }
        DeleteFileW(out.c_str());
        return lines;
    }
};

TEST_F(VersionPeer, Windows10IsSeenTrueByTheVersionAndAsToldByTheTests) {
    auto seen = run(L"win10");
    EXPECT_EQ("0", seen["exit"]);
    EXPECT_EQ("10.0.18362", seen["os"]);
    EXPECT_EQ("6.2", seen["told"]);
    EXPECT_EQ("1", seen["win8"]);
    EXPECT_NE(std::string::npos, seen["name"].find("Microsoft Windows 10 ")) << seen["name"];
}

TEST_F(VersionPeer, Windows98IsNamedAndAsksTheAnsiUserName) {
    auto seen = run(L"win98");
    EXPECT_EQ("0", seen["exit"]);
    EXPECT_EQ("0", seen["nt"]);
    EXPECT_EQ("1", seen["win2000or98"]);
    EXPECT_EQ(0u, seen["name"].find("Microsoft Windows 98")) << seen["name"];
    EXPECT_EQ("4.10.2222", seen["os"]);
    EXPECT_FALSE(seen["user"].empty());
    EXPECT_EQ(seen["ansiuser"], seen["user"]);
}

TEST_F(VersionPeer, NT4IsRefused) {
    auto seen = run(L"nt40");
    EXPECT_EQ("0", seen["exit"]);
    EXPECT_EQ("error Unsupported OS name <null>", seen["os"]);
}

} // namespace
