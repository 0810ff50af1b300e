/*
 * Checks the system object's file calls against real files: sizes, folder creation, waiting for
 * access, deletes, copies and file information. The SystemFiles tests set up files in a scratch
 * folder, call system() with URIs of paths there, then look at the disk through the fixture's
 * helpers or plain Win32 calls. The SystemFileRouting tests use no scratch files and check the
 * answer or error for URIs of other schemes, empty or null URIs, and URIs that name no file. Error
 * texts are compared whole, built from the URI texts and the system's message for the expected
 * code.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include <chrono>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CURI.h"
#include "rilo/CURIFormatError.h"
#include "rilo/IFileInformation.h"
#include "rilo/IFileTimes.h"
#include "rilo/win32/WinHelpers.h"
#include "scratchFolder.h"

using namespace rilo;

namespace {

class SystemFiles : public ScratchFolder {};

TEST(SystemFileRouting, ExistenceOfOtherSchemesComesFromTheManager) {
    // Neither text is a file URI, and "a.txt" has no scheme at all. Both have to give a plain
    // false, not an exception.
    for (const char* text : {"registry:HKEY_CURRENT_USER/Software", "a.txt"}) {
        CURI uri{String(text)};
        EXPECT_FALSE(getSystem()->fileExists(&uri)) << text;
    }
}

TEST_F(SystemFiles, FileSizes) {
    write(L"empty.txt", "");
    write(L"b.txt", "12345");
    makeFolder(L"dir");
    EXPECT_EQ(0, system()->getFileSize(uriOf(L"empty.txt").get()));
    EXPECT_EQ(5, system()->getFileSize(uriOf(L"b.txt").get()));

    // The size has to be available while another handle is open on the file.
    HANDLE held = hold(L"b.txt");
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(5, system()->getFileSize(uriOf(L"b.txt").get()));
    CloseHandle(held);

    // Wildcards name no file, though a search would find b.txt.
    for (const wchar_t* name : {L"*.txt", L"?.txt", L"missing.txt", L"dir\\"}) {
        // "dir\" exists but is a folder, so it counts as a missing file too. The URI is kept in a
        // variable because the failure message needs it after the call.
        P<IURI> uri = uriOf(name);
        EXPECT_THROW(system()->getFileSize(uri.get()), CFileNotFoundError) << textOf(uri->toString());
    }
}

TEST_F(SystemFiles, FileSizesOfFourGibibytesAndMore) {
    // Sparse where the file system can: the size is what counts, not the bytes.
    const int64_t sizes[] = {0xFFFFFFFFLL, 0x100000000LL, 0x100000005LL, 0x300000000LL + 7};
    // The sizes probe the split into two 32-bit halves. 0xFFFFFFFF fills the low half and equals
    // INVALID_FILE_SIZE, so it must not pass for a failure; 0x100000000 has a low half of 0;
    // 0x100000005 would read as 5 if the high half were dropped.
    for (int64_t size : sizes) {
        SCOPED_TRACE(size);
        HANDLE file = CreateFileW(pathOf(L"large.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD returned = 0;
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = size;
        // SetEndOfFile puts the end at the current file pointer, so the seek comes first, and a
        // failed seek skips it.
        bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        // This handle shares nothing, so it is closed before the size is asked, and before the
        // assertion can leave the test.
        CloseHandle(file);
        ASSERT_TRUE(sized) << GetLastError();
        EXPECT_EQ(size, system()->getFileSize(uriOf(L"large.bin").get()));
        // Removed in every round, so the sizes never add up on a file system that stores the bytes
        // in full.
        DeleteFileW(pathOf(L"large.bin").c_str());
    }
}

TEST_F(SystemFiles, CreateFoldersMakesEveryMissingLevel) {
    P<IURI> deep = uriOf(L"a\\b\\c\\");
    system()->createFolders(deep.get(), false);
    EXPECT_TRUE(system()->pathExists(deep.get()));
    EXPECT_TRUE(system()->pathExists(uriOf(L"a\\b\\").get()));

    // An existing folder with fail-if-exists: the file system's FolderExists error.
    EXPECT_EQ(L"Error creating folder '" + textOf(deep->toString()) + L"' (" + systemText(ERROR_ALREADY_EXISTS) + L").",
              descriptionOf([&] { system()->createFolders(deep.get(), true); }));
    // Without fail-if-exists an existing folder is accepted, so the call can be repeated.
    system()->createFolders(deep.get(), false);
}

// ".." past the drive would leave a path relative to the current folder.
TEST_F(SystemFiles, CreateFoldersPastTheDriveIsRefused) {
    const std::wstring name = L"tovi2_sysfiles_climb_" + std::to_wstring(GetCurrentProcessId());
    // Of the five ".." the first cancels x and the other four climb past C:. Kept as a relative
    // path, they would lead four levels above the current folder, which is where the check below
    // looks.
    CURI uri{String((L"file:///C:/x/../../../../../" + name + L"/").c_str())};
    EXPECT_THROW(system()->createFolders(&uri, false), CURIFormatError);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((L"..\\..\\..\\..\\" + name).c_str()));
    // Cleans up should the folder have been made after all; otherwise the call fails without
    // effect.
    RemoveDirectoryW((L"..\\..\\..\\..\\" + name).c_str());
}

TEST_F(SystemFiles, CreateFoldersOnAMissingDriveDoesNothing) {
    DWORD drives = GetLogicalDrives();
    wchar_t letter = 0;
    // Bit 0 of the mask is A:, so D: is bit 3 and Z: is bit 25. The search runs down from Z and
    // stops at the first clear bit; letter stays 0 when no drive letter is free.
    for (wchar_t c = L'Z'; c >= L'D' && !letter; --c)
        if (!(drives & (1u << (c - L'A')))) letter = c;
    ASSERT_NE(0, letter);
    std::wstring text = std::wstring(L"file:///") + letter + L":/x/y/";
    CURI uri{String(text.c_str())};
    // A missing drive is no error here, even with fail-if-exists set, so a caller that needs the
    // folder has to check with pathExists.
    EXPECT_NO_THROW(system()->createFolders(&uri, true));
    EXPECT_FALSE(system()->pathExists(&uri));
}

// One call of waitForFileAccess and the state of the file around it. The sharing field comes last
// and has a default, so a row that leaves it out holds the file without any sharing.
struct WaitCase {
    const char* name;
    bool create;      // the file exists before the call
    bool mustExist;
    int timeoutMs;
    int intervalMs;
    int releaseAtMs;  // -1: not held; otherwise held and released after this delay
    bool expected;
    DWORD sharing = 0;  // what the holder lets others do
};

TEST_F(SystemFiles, WaitForFileAccess) {
    // A timeout of 2000 ms outlasts the release at 150 ms, while a timeout of 0 gives up before
    // it. In the negative rows the release comes at 300 ms, so a wait that took -1 or -5 as
    // already expired would answer false and fail.
    const WaitCase cases[] = {
        {"free file", true, true, 0, 0, -1, true},
        {"missing, may be made", false, false, 0, 0, -1, true},
        {"missing, must exist", false, true, 250, 50, -1, false},
        {"held, released at 150 ms", true, true, 2000, 50, 150, true},
        {"timeout 0 makes one attempt", true, true, 0, 50, 150, false},
        {"negative timeout waits", true, true, -1, 50, 300, true},
        {"negative timeout, OPEN_ALWAYS", true, false, -5, 200, 300, true},
        // A holder that shares reading and writing still blocks an open without sharing.
        {"held sharing read and write", true, true, 0, 0, 150, false, FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"held sharing everything, may be made", true, false, 0, 0, 150, false,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {"held sharing read and write, released at 150 ms", true, true, 2000, 50, 150, true,
         FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.create) write(L"w.txt", "data");
        {
            // The inner block destroys release before the file is read back and deleted below.
            HANDLE held = c.releaseAtMs >= 0 ? hold(L"w.txt", c.sharing) : INVALID_HANDLE_VALUE;
            if (c.releaseAtMs >= 0) {
                ASSERT_NE(INVALID_HANDLE_VALUE, held);
            }
            // A file that is not held passes INVALID_HANDLE_VALUE, and its -1 becomes a delay of
            // 0.
            DelayedRelease release(held, c.releaseAtMs < 0 ? 0 : c.releaseAtMs);
            EXPECT_EQ(c.expected, system()->waitForFileAccess(uriOf(L"w.txt").get(), c.timeoutMs, c.intervalMs, c.mustExist));
        }
        // A file the call made goes again; one that was there stays, contents unchanged.
        EXPECT_EQ(c.create ? std::string("data") : std::string("<none>"), read(L"w.txt"));
        // The next case may need the file to be missing, so none is left over.
        DeleteFileW(pathOf(L"w.txt").c_str());
    }
}

TEST_F(SystemFiles, WaitForAHeldFileTriesFourTimesOneHundredMillisecondsApart) {
    write(L"w.txt", "data");
    HANDLE held = hold(L"w.txt");
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    auto start = std::chrono::steady_clock::now();
    // The call asks for 50 ms steps, yet the test pins steps of 100 ms. The last attempt falls at
    // 300 ms, the first step past the 250 ms timeout; a wait that stopped at 250 ms would miss the
    // lower bound of 280.
    EXPECT_FALSE(system()->waitForFileAccess(uriOf(L"w.txt").get(), 250, 50, true));
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    CloseHandle(held);
    // Attempts at 0, 100, 200 and 300 ms.
    EXPECT_GE(elapsed.count(), 280);
    // Twice the expected 300 ms, which leaves room for late wake-ups on a loaded machine.
    EXPECT_LE(elapsed.count(), 600);
}

TEST(SystemFileRouting, WaitForFileAccessNeedsAFileWithAFolder) {
    // Both are file URIs, but a root or a bare drive names no file inside a folder, so the
    // argument is rejected with an exception. The URI of another scheme below gets false instead.
    for (const char* text : {"file:///", "file:///C:/"}) {
        CURI uri{String(text)};
        EXPECT_THROW(getSystem()->waitForFileAccess(&uri, 0, 0, false), CInvalidArgError) << text;
    }
    CURI shell{String("shellid:")};
    EXPECT_FALSE(getSystem()->waitForFileAccess(&shell, 0, 0, false));
}

TEST(SystemFileRouting, DeletesOfEmptyURIsAnswerFalse) {
    CURI empty{String("")};
    ISystem* s = getSystem();
    // The casts give both elements one type; a bare nullptr would keep the list's type from being
    // deduced.
    for (const IURI* uri : {static_cast<const IURI*>(&empty), static_cast<const IURI*>(nullptr)}) {
        EXPECT_FALSE(s->deleteFile(uri));
        EXPECT_FALSE(s->deleteFolder(uri));
        EXPECT_FALSE(s->deleteFolderRecursive(uri));
    }
    CURI shell{String("shellid:")};
    EXPECT_FALSE(s->deleteFile(&shell));
}

TEST_F(SystemFiles, DeletesAndCreatesReachTheFileSystem) {
    write(L"f.txt", "x");
    write(L"g.txt", "x");
    makeFolder(L"empty");
    makeFolder(L"tree");
    makeFolder(L"tree\\sub");
    // Windows does not delete a file while it is read-only, so deleteFolderRecursive has to deal
    // with the attribute on the way down.
    write(L"tree\\sub\\r.txt", "x", FILE_ATTRIBUTE_READONLY);
    makeFolder(L"binned");

    EXPECT_TRUE(system()->deleteFile(uriOf(L"f.txt").get()));
    // The file is already gone: a second delete answers false and does not throw.
    EXPECT_FALSE(system()->deleteFile(uriOf(L"f.txt").get()));
    EXPECT_TRUE(system()->deleteFolder(uriOf(L"empty\\").get()));
    EXPECT_TRUE(system()->deleteFolderRecursive(uriOf(L"tree\\").get()));
    EXPECT_TRUE(system()->deleteFileUndoable(uriOf(L"g.txt").get()));
    EXPECT_TRUE(system()->deleteFolderUndoable(uriOf(L"binned\\").get()));
    // One look at the whole folder covers the five removals. The undoable ones only have to leave
    // this folder; where the items go is not checked.
    EXPECT_TRUE(list(L"").empty());

    EXPECT_TRUE(system()->createFolder(uriOf(L"made\\").get(), false));
    EXPECT_TRUE(system()->pathExists(uriOf(L"made\\").get()));
}

TEST_F(SystemFiles, FileCopiesGoThroughTheOwnFileSystem) {
    write(L"a.txt", "alpha");
    write(L"b.txt", "beta");
    system()->copyFile(uriOf(L"a.txt").get(), uriOf(L"c.txt").get(), false);
    EXPECT_EQ("alpha", read(L"c.txt"));
    // The Windows file system's own error, with the system's text for "file exists".
    P<IURI> a = uriOf(L"a.txt"), b = uriOf(L"b.txt");
    // The code here is ERROR_FILE_EXISTS, while createFolders reports ERROR_ALREADY_EXISTS. The
    // system has a different text for each, so the two cannot be swapped.
    EXPECT_EQ(L"Error copying file '" + textOf(a->toString()) + L"' to '" + textOf(b->toString()) + L"' (" +
                  systemText(ERROR_FILE_EXISTS) + L").",
              descriptionOf([&] { system()->copyFile(a.get(), b.get(), false, nullptr); }));
    system()->copyFile(a.get(), b.get(), true, nullptr);
    EXPECT_EQ("alpha", read(L"b.txt"));

    // A pair with another scheme goes to the manager, whose stream copy cannot open it
    // (the own file system would refuse it as not its own).
    CURI other{String("mem:/b.txt")};
    EXPECT_THROW(system()->copyFile(a.get(), &other, true), CFileNotFoundError);
}

TEST_F(SystemFiles, FileInformationGivesSizeAndTimes) {
    write(L"info.txt", "1234567");
    // A write time with milliseconds, set before the file is asked.
    SYSTEMTIME written = {2021, 3, 0, 14, 15, 9, 26, 535};
    FILETIME writeTime;
    // SystemTimeToFileTime ignores the third field, the weekday, so 0 will do there. A result cut
    // to whole seconds would lose the 535 ms and fail the comparison below.
    SystemTimeToFileTime(&written, &writeTime);
    HANDLE h = CreateFileW(pathOf(L"info.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // The null arguments leave the creation and access times as they are; FILE_WRITE_ATTRIBUTES is
    // all the access this call needs.
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &writeTime));
    CloseHandle(h);

    P<IFileInformation> info = system()->getFileInformation(uriOf(L"info.txt").get());
    ASSERT_TRUE(info);
    EXPECT_EQ(7, info->getFileSize());
    P<IFileTimes> fileTimes;
    info->getFileTimes(fileTimes);
    ASSERT_TRUE(fileTimes);
    EXPECT_EQ(win32::fileTimeToMilliseconds(writeTime), fileTimes->getLastWriteTimeValue());
    // Reading the file for its version moves the access time: compare with what the file
    // says afterwards.
    FILETIME times[3];
    h = CreateFileW(pathOf(L"info.txt").c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // Filled in the order creation, access, write. The write time in times[2] is not compared, as
    // it was already checked against the value set above.
    ASSERT_TRUE(GetFileTime(h, &times[0], &times[1], &times[2]));
    CloseHandle(h);
    EXPECT_EQ(win32::fileTimeToMilliseconds(times[0]), fileTimes->getCreationTimeValue());
    EXPECT_EQ(win32::fileTimeToMilliseconds(times[1]), fileTimes->getLastAccessTimeValue());

    EXPECT_THROW(system()->getFileInformation(uriOf(L"missing.txt").get()), CFileNotFoundError);
}

} // namespace
