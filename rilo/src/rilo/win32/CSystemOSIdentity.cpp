// The system object's operating-system identity: version and name, languages, computer
// and user names, shell DLL versions and the version tests.
#include <shlwapi.h>

#include <string>
#include <vector>

#include "rilo/CException.h"
#include "rilo/COSVersionInfo.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "rilo/win32/buildOSName.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

typedef LONG(WINAPI* RtlGetVersionFunction)(OSVERSIONINFOEXW*);
typedef BOOLEAN(WINAPI* GetUserNameExFunction)(int format, LPWSTR buffer, PULONG size);

const int NAME_SAM_COMPATIBLE = 2;
const int VERSION_FOUR = 0x40000;

bool askRecord(OSVERSIONINFOEXW& record, DWORD size, RtlGetVersionFunction rtlGetVersion) {
    ZeroMemory(&record, sizeof record);
    record.dwOSVersionInfoSize = size;
    if (rtlGetVersion) return rtlGetVersion(&record) == 0;
    return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&record)) != FALSE;
}

/// The true version first (RtlGetVersion), else what the process is told.
OSVERSIONINFOEXW readVersionRecord() {
    OSVERSIONINFOEXW record;
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    RtlGetVersionFunction rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    if (rtlGetVersion) {
        if (askRecord(record, sizeof(OSVERSIONINFOEXW), rtlGetVersion)) return record;
        if (askRecord(record, sizeof(OSVERSIONINFOW), rtlGetVersion)) return record;
    }
    if (askRecord(record, sizeof(OSVERSIONINFOEXW), nullptr)) return record;
    if (askRecord(record, sizeof(OSVERSIONINFOW), nullptr)) return record;
    throw CException(String::lit("Failed to get the version of of the operating system"), String());
}

struct FreeLibraryHandle {
    void operator()(HMODULE library) const { FreeLibrary(library); }
};

String localeName(int (WINAPI* ask)(LPWSTR, int), const char* failure) {
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = {};
    int count = ask(buffer, LOCALE_NAME_MAX_LENGTH);
    if (count <= 0) throw CException(String(failure), String());
    std::wstring text(buffer, static_cast<size_t>(count));
    size_t first = text.find_first_not_of(L'\0');
    if (first == std::wstring::npos) return String(L"");
    text = text.substr(first, text.find_last_not_of(L'\0') - first + 1);
    return String(text.c_str());
}

} // namespace

void CSystem::findUserNameEx() {
    m_getUserNameEx = nullptr;
    if (!osVersionAtLeast(5, 0, -1, -1)) return;
    // Never freed: the address stays in use for the object's life.
    HMODULE secur32 = LoadLibraryA("secur32.dll");
    if (secur32) m_getUserNameEx = reinterpret_cast<void*>(GetProcAddress(secur32, "GetUserNameExW"));
}

COSVersionInfo CSystem::getOSVersion() {
    OSVERSIONINFOEXW record = readVersionRecord();
    String name = buildOSName(record);
    DWORD build = record.dwBuildNumber;
    if (record.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) build &= 0xFFFF;
    return COSVersionInfo(name, static_cast<int>(record.dwMajorVersion), static_cast<int>(record.dwMinorVersion), 0,
                          static_cast<int>(build));
}

String CSystem::getUserLanguage() {
    return localeName(GetUserDefaultLocaleName, "Unable to determine the user language of the system");
}

String CSystem::getSystemLanguage() {
    return localeName(GetSystemDefaultLocaleName, "Unable to determine the system language of the system");
}

String CSystem::getComputerName() {
    wchar_t buffer[260] = {};
    DWORD size = 260;
    if (!GetComputerNameW(buffer, &size)) return String(L"");
    return String(std::wstring(buffer, size).c_str());
}

String CSystem::getUserName() {
    if (m_getUserNameEx) {
        GetUserNameExFunction getUserNameEx = reinterpret_cast<GetUserNameExFunction>(m_getUserNameEx);
        ULONG size = 0;
        ULONG needed = 1000;
        if (!getUserNameEx(NAME_SAM_COMPATIBLE, nullptr, &size)) {
            DWORD error = GetLastError();
            if (error != ERROR_MORE_DATA) throwWin32Error(error, String(), this);
            needed = size;
        }
        std::vector<wchar_t> buffer(needed + 11, L'\0');
        size = needed + 10;
        if (!getUserNameEx(NAME_SAM_COMPATIBLE, buffer.data(), &size)) throwWin32Error(GetLastError(), String(), this);
        return String(buffer.data());
    }
    DWORD size = 0;
    if (!GetUserNameA(nullptr, &size)) {
        DWORD error = GetLastError();
        if (error != ERROR_INSUFFICIENT_BUFFER) throwWin32Error(error, String(), this);
    }
    std::vector<char> buffer(size + 11, '\0');
    DWORD room = size + 10;
    if (!GetUserNameA(buffer.data(), &room)) throwWin32Error(GetLastError(), String(), this);
    return String(buffer.data());
}

int CSystem::getDllVersion(const String& dllName) {
    if (dllName.isNull() || dllName.isEmpty()) return 0;
    TOwnedHandle<HMODULE, FreeLibraryHandle> library(LoadLibraryW(wideOf(dllName).c_str()));
    if (!library.get()) return 0;
    int version = 0;
    DLLGETVERSIONPROC dllGetVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(library.get(), "DllGetVersion")));
    if (dllGetVersion) {
        DLLVERSIONINFO info = {};
        info.cbSize = sizeof info;
        if (dllGetVersion(&info) == S_OK)
            version = static_cast<int>((info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF));
    }
    return version;
}

int CSystem::cachedDllVersion(int& cache, const char* dllName) {
    if (cache == -1) {
        int version = getDllVersion(String(dllName));
        // A DLL that cannot be asked counts as 4.0.
        cache = version == 0 ? VERSION_FOUR : version;
    }
    return cache;
}

int CSystem::getShell32Version() { return cachedDllVersion(m_shell32Version, "shell32.dll"); }
int CSystem::getShlwapiVersion() { return cachedDllVersion(m_shlwapiVersion, "shlwapi.dll"); }
int CSystem::getComctl32Version() { return cachedDllVersion(m_comctl32Version, "comctl32.dll"); }

bool CSystem::isShell32VersionAtLeast(int major, int minor) { return getShell32Version() >= ((major << 16) | minor); }
bool CSystem::isShlwapiVersionAtLeast(int major, int minor) { return getShlwapiVersion() >= ((major << 16) | minor); }
bool CSystem::isComctl32VersionAtLeast(int major, int minor) {
    return getComctl32Version() >= ((major << 16) | minor);
}

bool CSystem::isNT() { return isNTPlatform(); }
bool CSystem::isWin2000Or98OrLater() { return osVersionAtLeast(5, 0, 4, 10); }
bool CSystem::isWin2000OrMeOrLater() { return osVersionAtLeast(5, 0, 4, 90); }
bool CSystem::isWin2000OrLater() { return osVersionAtLeast(5, 0, -1, -1); }
bool CSystem::isXPOr2003() { return ntVersionIs(5, 1); }
bool CSystem::isXPOrLater() { return osVersionAtLeast(5, 1, -1, -1); }
bool CSystem::isVistaOrLater() { return osVersionAtLeast(6, 0, -1, -1); }
bool CSystem::isWin7OrLater() { return osVersionAtLeast(6, 1, -1, -1); }
bool CSystem::isWin8OrLater() { return osVersionAtLeast(6, 2, -1, -1); }

} // namespace win32
} // namespace rilo
