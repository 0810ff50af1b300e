#include "rilo/win32/WinHelpers.h"

#include "rilo/String.h"
#include "rilo/stringConversions.h"

namespace rilo {
namespace win32 {

namespace {

uint64_t fileTimeValue(const FILETIME& ft) {
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

bool atLeast(const OSVERSIONINFOW& v, int major, int minor) {
    if (major == -1 || minor == -1) return false;
    unsigned sysMajor = v.dwMajorVersion, sysMinor = v.dwMinorVersion;
    unsigned wantMajor = static_cast<unsigned>(major), wantMinor = static_cast<unsigned>(minor);
    return sysMajor > wantMajor || (sysMajor == wantMajor && sysMinor >= wantMinor);
}

} // namespace

bool osVersionAtLeast(const OSVERSIONINFOW& version, int ntMajor, int ntMinor, int otherMajor, int otherMinor) {
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) return atLeast(version, ntMajor, ntMinor);
    return atLeast(version, otherMajor, otherMinor);
}

bool ntVersionIs(const OSVERSIONINFOW& version, int major, int minor) {
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT || major == -1 || minor == -1) return false;
    return version.dwMajorVersion == static_cast<unsigned>(major) &&
           version.dwMinorVersion >= static_cast<unsigned>(minor);
}

OSVERSIONINFOW getOsVersion() {
    OSVERSIONINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(info); // 276 bytes: the basic structure
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&info); // a failure leaves zeros, which read as "not at least"
#pragma GCC diagnostic pop
    return info;
}

bool osVersionAtLeast(int ntMajor, int ntMinor, int otherMajor, int otherMinor) {
    return osVersionAtLeast(getOsVersion(), ntMajor, ntMinor, otherMajor, otherMinor);
}

bool ntVersionIs(int major, int minor) {
    return ntVersionIs(getOsVersion(), major, minor);
}

bool isNTPlatform() {
    return getOsVersion().dwPlatformId == VER_PLATFORM_WIN32_NT;
}

void outputDebugString(const wchar_t* text) {
    OutputDebugStringW(text);
}

void sleepOneMillisecond() {
    Sleep(1);
}

wchar_t ansiCharToWide(char c) {
    wchar_t out = 0;
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &c, 1, &out, 1) != 1) return 0;
    return out;
}

int64_t fileTimeToMicroseconds(const FILETIME& ft) {
    return (static_cast<int64_t>(fileTimeValue(ft)) - FILETIME_1900_INTERVALS) / 10;
}

int64_t fileTimeToMilliseconds(const FILETIME& ft) {
    return (static_cast<int64_t>(fileTimeValue(ft)) - FILETIME_1900_INTERVALS) / 10000;
}

void microsecondsToFileTime(int64_t microseconds, FILETIME& out) {
    uint64_t v = static_cast<uint64_t>((microseconds + FILETIME_1900_MICROSECONDS) * 10);
    out.dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFFu);
    out.dwHighDateTime = static_cast<DWORD>(v >> 32);
}

void atomicIncrement(int& value) {
    InterlockedIncrement(reinterpret_cast<volatile LONG*>(&value));
}

bool atomicDecrement(int& value) {
    return InterlockedDecrement(reinterpret_cast<volatile LONG*>(&value)) != 0;
}

int atomicExchangeAdd(int& value, int amount) {
    return InterlockedExchangeAdd(reinterpret_cast<volatile LONG*>(&value), amount);
}

void atomicSubtract(int& value, int amount) {
    InterlockedExchangeAdd(reinterpret_cast<volatile LONG*>(&value), -amount);
}

} // namespace win32
} // namespace rilo
