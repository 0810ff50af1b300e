#include <gtest/gtest.h>

#include "rilo/win32/WinHelpers.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace rilo::win32;

FILETIME fileTimeOf(uint64_t v) {
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
    return ft;
}

TEST(WinHelpers, EpochConversions) {
    struct Case { uint64_t fileTime; int64_t micro; int64_t milli; };
    const Case cases[] = {
        {94354848000000000ULL, 0, 0},
        {94354848000010000ULL, 1000, 1},
        {94354848000000010ULL, 1, 0},
        {94354847999999990ULL, -1, 0},        // before 1900: negative, truncated towards zero
        {94354847999990000ULL, -1000, -1},
        {0ULL, -9435484800000000LL, -9435484800000LL},
    };
    for (const Case& c : cases) {
        FILETIME ft = fileTimeOf(c.fileTime);
        EXPECT_EQ(c.micro, fileTimeToMicroseconds(ft)) << c.fileTime;
        EXPECT_EQ(c.milli, fileTimeToMilliseconds(ft)) << c.fileTime;
    }
    FILETIME back;
    microsecondsToFileTime(0, back);
    EXPECT_EQ(94354848000000000ULL, (static_cast<uint64_t>(back.dwHighDateTime) << 32) | back.dwLowDateTime);
    microsecondsToFileTime(123456789, back);
    EXPECT_EQ(123456789, fileTimeToMicroseconds(back));
}

OSVERSIONINFOW version(DWORD platform, DWORD major, DWORD minor) {
    OSVERSIONINFOW v = {};
    v.dwOSVersionInfoSize = sizeof(v);
    v.dwPlatformId = platform;
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    return v;
}

TEST(WinHelpers, VersionRules) {
    const DWORD NT = VER_PLATFORM_WIN32_NT, OTHER = VER_PLATFORM_WIN32_WINDOWS;
    struct Case { DWORD platform, major, minor; int a, b, c, d; bool atLeast; };
    const Case cases[] = {
        {NT, 6, 1, 6, 1, -1, -1, true},
        {NT, 6, 2, 6, 1, -1, -1, true},
        {NT, 10, 0, 6, 1, -1, -1, true},
        {NT, 6, 0, 6, 1, -1, -1, false},
        {NT, 5, 9, 6, 1, -1, -1, false},
        {OTHER, 4, 10, 6, 1, -1, -1, false},
        {OTHER, 4, 10, 6, 1, 4, 10, true},
        {OTHER, 4, 90, 6, 1, 4, 10, true},
        {NT, 6, 1, 6, -1, 4, 10, false},
        {OTHER, 4, 10, 6, 1, 4, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.atLeast, osVersionAtLeast(version(c.platform, c.major, c.minor), c.a, c.b, c.c, c.d))
            << c.platform << " " << c.major << "." << c.minor << " vs " << c.a << "." << c.b;
    }
    struct IsCase { DWORD platform, major, minor; int wantMajor, wantMinor; bool is; };
    const IsCase isCases[] = {
        {NT, 6, 1, 6, 1, true},   {NT, 6, 2, 6, 1, true},   {NT, 6, 3, 6, 1, true},
        {NT, 10, 0, 6, 1, false}, {NT, 6, 0, 6, 1, false},  {OTHER, 6, 1, 6, 1, false},
        {NT, 6, 1, -1, 1, false}, {NT, 6, 1, 6, -1, false},
    };
    for (const IsCase& c : isCases) {
        EXPECT_EQ(c.is, ntVersionIs(version(c.platform, c.major, c.minor), c.wantMajor, c.wantMinor))
            << c.major << "." << c.minor;
    }
    EXPECT_TRUE(isNTPlatform());
    EXPECT_TRUE(osVersionAtLeast(5, 0, -1, -1));
}

TEST(WinHelpers, AtomicOperations) {
    int v = 1;
    EXPECT_FALSE(atomicDecrement(v));
    EXPECT_EQ(0, v);
    atomicIncrement(v);
    atomicIncrement(v);
    EXPECT_TRUE(atomicDecrement(v));
    EXPECT_EQ(1, v);
    EXPECT_EQ(1, atomicExchangeAdd(v, 10));
    EXPECT_EQ(11, v);
    atomicSubtract(v, 4);
    EXPECT_EQ(7, v);
}

TEST(WinHelpers, AnsiCharToWide) {
    EXPECT_EQ(L'A', ansiCharToWide('A'));
    EXPECT_EQ(static_cast<wchar_t>(0x20AC), ansiCharToWide('\x80')); // code page 1252
    EXPECT_EQ(static_cast<wchar_t>(0xE9), ansiCharToWide('\xE9'));
}

std::vector<std::wstring>* debuggerTexts = nullptr;

// Without a debugger attached, the debug-output call raises a continuable exception
// that carries the text; a vectored handler sees it first.
LONG CALLBACK captureDebuggerText(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const DWORD wide = 0x4001000A, narrow = 0x40010006;
    if (!debuggerTexts || (record->ExceptionCode != wide && record->ExceptionCode != narrow) ||
        record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    if (record->ExceptionCode == wide) {
        debuggerTexts->push_back(reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]));
    } else {
        const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        debuggerTexts->push_back(std::wstring(text, text + std::strlen(text)));
    }
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(WinHelpers, DebuggerOutputCarriesTheText) {
    std::vector<std::wstring> texts;
    debuggerTexts = &texts;
    PVOID handler = AddVectoredExceptionHandler(1, captureDebuggerText);
    outputDebugString(L"first line\n");
    outputDebugString(L"second");
    RemoveVectoredExceptionHandler(handler);
    debuggerTexts = nullptr;
    // A narrow copy may follow the wide text; the wide texts come first, in order.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(L"first line\n", texts[0]);
    bool seenSecond = false;
    for (size_t i = 1; i < texts.size(); ++i) seenSecond = seenSecond || texts[i] == L"second";
    EXPECT_TRUE(seenSecond);
}

TEST(WinHelpers, SleepOneMillisecondReturns) {
    ULONGLONG start = GetTickCount64();
    for (int i = 0; i < 5; ++i) sleepOneMillisecond();
    EXPECT_LT(GetTickCount64() - start, 1000u);
}

} // namespace
