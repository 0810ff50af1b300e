#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "rilo/CURI.h"
#include "rilo/IFileTimes.h"
#include "rilo/IURI.h"
#include "rilo/win32/CFileTimes.h"
#include "rilo/win32/WinHelpers.h"
#include "sysIdSupport.h"
#include "../support/testFiles.h"
#include "../support/textOf.h"

using namespace rilo;

namespace {

class FileTimes : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder(L"rilo_sysid_times_");
        ASSERT_FALSE(folder.empty());
        folder.pop_back();
        file = folder + L"\\a.txt";
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        WriteFile(h, "abc", 3, &written, nullptr);
        // Known times, to the millisecond.
        win32::microsecondsToFileTime(3900000000123000LL, access);
        win32::microsecondsToFileTime(3900000100456000LL, write);
        ASSERT_TRUE(SetFileTime(h, nullptr, &access, &write));
        CloseHandle(h);
    }
    void TearDown() override { removeTree(folder); }
    P<IURI> uri(const std::wstring& path) { return getSystem()->fromNativePath(String(path.c_str())); }

    std::wstring folder, file;
    FILETIME access, write;
};

void expectZeros(const P<IFileTimes>& times, const char* what) {
    EXPECT_EQ(0, times->getCreationTimeValue()) << what;
    EXPECT_EQ(0, times->getLastAccessTimeValue()) << what;
    EXPECT_EQ(0, times->getLastWriteTimeValue()) << what;
}

TEST_F(FileTimes, TimesAsSetToTheMillisecond) {
    P<IFileTimes> times = getSystem()->getFileTimes(uri(file).get());
    EXPECT_EQ(3900000000123LL, times->getLastAccessTimeValue());
    EXPECT_EQ(3900000100456LL, times->getLastWriteTimeValue());
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME creation, a, w;
    GetFileTime(h, &creation, &a, &w);
    CloseHandle(h);
    EXPECT_EQ(win32::fileTimeToMilliseconds(creation), times->getCreationTimeValue());
    win32::CFileTimes direct(uri(file).get());
    EXPECT_TRUE(direct.isUTC());
    EXPECT_EQ(3900000100456LL, direct.getLastWriteTimeValue());
}

TEST_F(FileTimes, ZerosForAFolderAndAMissingFile) {
    expectZeros(getSystem()->getFileTimes(uri(folder).get()), "folder");
    expectZeros(getSystem()->getFileTimes(uri(folder + L"\\none.txt").get()), "missing");
    expectZeros(getSystem()->getFileTimes(nullptr), "no URI");
}

TEST_F(FileTimes, AWriterThatSharesReadingGivesItsTimes) {
    struct Row { DWORD share; bool readable; };
    const Row rows[] = {{FILE_SHARE_READ, true}, {FILE_SHARE_READ | FILE_SHARE_WRITE, true}, {0, false}};
    for (const Row& r : rows) {
        HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, r.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, writer);
        P<IFileTimes> times = getSystem()->getFileTimes(uri(file).get());
        CloseHandle(writer);
        if (r.readable) EXPECT_EQ(3900000100456LL, times->getLastWriteTimeValue()) << r.share;
        else expectZeros(times, "held without sharing");
    }
}

TEST_F(FileTimes, ZerosForURIsThatNameNoWindowsPath) {
    // The file before the NUL exists: its times must not be answered for the whole URI.
    const std::wstring nulBeforeExtension = show(uri(file)->toString()) + L"%00.exe";
    const struct { const char* what; P<IURI> uri; } cases[] = {
        {"NUL before an extension", adopt<IURI>(new CURI(String(nulBeforeExtension.c_str())))},
        {"NUL in a system library", adopt<IURI>(new CURI(String("file:///C:/windows/system32/kernel32.dll%00.txt")))},
        {"relative path of 240 characters", adopt<IURI>(new CURI(String(std::string(240, 'a').c_str())))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        P<IFileTimes> times;
        EXPECT_NO_THROW(times = getSystem()->getFileTimes(c.uri.get()));
        ASSERT_TRUE(times);
        expectZeros(times, c.what);
    }
}

} // namespace
