/*
 * Checks what a file-system manager does when it copies, moves and looks up files: the bytes left
 * on each side, the errors that come out and the calls its registered file systems log. The
 * fixture tests work on real files in a scratch folder, the later tests on files held in memory,
 * whose whole state is compared as one text. A file system has to be registered with the manager
 * before its URIs are used. The logs are compared whole, so an extra, missing or reordered call
 * fails a test as surely as a wrong file does.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CFileSystemManager.h"
#include "rilo/CFileTimes.h"

#include "../support/testFiles.h"
#include "fsStandIns.h"

using namespace rilo;
using namespace fstest;

namespace {

// Progress that records each call and cancels at the given call (0: never).
class CProgress : public CObject, public ICopyProgress {
public:
    explicit CProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    std::vector<std::pair<int64_t, int64_t>> calls;
    bool onProgress(int64_t done, int64_t total) override {
        calls.push_back({done, total});
        // The call is stored before this test, so the size is its number counted from 1. A limit
        // of 1 returns false on the first call, which is still recorded; a limit of 0 never
        // matches.
        return static_cast<int>(calls.size()) != m_cancelAt;
    }

private:
    int m_cancelAt;
};

// A scratch folder of this test program's own, with a file system for it.
class FileSystemManagerCopy : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder(L"tovi2_fsmanager_");
        ASSERT_FALSE(folder.empty());
        scratch = adopt(new CScratchFileSystem(folder, &log));
        manager = adopt(new CFileSystemManager());
        manager->registerFileSystem(scratch.get());
    }
    // The folder's text ends in a separator, which lets names be appended directly; it is cut off
    // here for removeTree.
    void TearDown() override { removeTree(folder.substr(0, folder.size() - 1)); }
    P<IURI> fileURI(const wchar_t* name) { return getPathes()->fromWindowsPath(String((folder + name).c_str())); }

    std::wstring folder;
    // The file systems hold a pointer to this log. Members are destroyed in reverse order, so it
    // must stay declared before scratch and manager to outlive them.
    Log log;
    P<CScratchFileSystem> scratch;
    P<CFileSystemManager> manager;
};

// The bytes repeat every 251 places, which does not divide a block of 65536: the second block
// starts with 175 where the first starts with 0. A block that is repeated, skipped or swapped
// therefore changes the content.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7) % 251);
    return s;
}

TEST_F(FileSystemManagerCopy, CopiesThroughStreams) {
    // Three full blocks and one byte, 196609 in all, so the copy also has to handle a short last
    // block. The expected calls give the running total after each block, and the last one equals
    // the size.
    const int64_t size = 3 * 65536 + 1;
    const std::string source = pattern(size);
    const std::vector<std::pair<int64_t, int64_t>> whole = {
        {65536, size}, {131072, size}, {196608, size}, {196609, size}};
    enum Dest { ABSENT, OLD, SOURCE };
    struct Case {
        const char* name;
        bool overwrite;
        bool destinationExists;
        // SRC.bin differs only in case, %73 is the escaped letter s, and x/.. cancels out, so each
        // of the three names src.bin.
        const char* sameFile;  // the source's other spelling, or null
        int cancelAt;
        const char* error;  // the text's tail, or null
        // What the checked file holds afterwards: nothing, the earlier "old", or the source's
        // bytes. For the same-file cases the checked file is src.bin itself, which must come
        // through undamaged.
        Dest after;
        std::vector<std::pair<int64_t, int64_t>> calls;
    } cases[] = {
        {"new destination", false, false, nullptr, 0, nullptr, SOURCE, whole},
        {"existing without overwrite", false, true, nullptr, 0, "The file already exists.", OLD, {}},
        {"existing with overwrite", true, true, nullptr, 0, nullptr, SOURCE, whole},
        {"cancelled at once", false, false, nullptr, 1, nullptr, ABSENT, {{65536, size}}},
        {"same file with overwrite", true, true, "SRC.bin", 0, "Source and destination are the same file.", SOURCE, {}},
        {"same file escaped", true, true, "%73rc.bin", 0, "Source and destination are the same file.", SOURCE, {}},
        {"same file through ..", true, true, "x/../src.bin", 0, "Source and destination are the same file.", SOURCE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder + L"src.bin", source);
        // The cases share one folder, so the last case's copy must go first. The call's failure
        // when there is no such file does not matter.
        DeleteFileW((folder + L"dst.bin").c_str());
        if (c.destinationExists && !c.sameFile) writeFile(folder + L"dst.bin", "old");
        P<IURI> src = fileURI(L"src.bin");
        // The same file under another spelling of its name.
        P<IURI> dst = c.sameFile ? uri((text(fileURI(L"").get()) + c.sameFile).c_str()) : fileURI(L"dst.bin");
        P<CProgress> progress = adopt(new CProgress(c.cancelAt));

        // Stays empty when nothing is thrown. A cancelled copy is expected to return normally, so
        // its case has no error text either.
        std::string error;
        try {
            manager->copyFile(src.get(), dst.get(), c.overwrite, progress.get());
        } catch (const CFileError& e) {
            error = plain(e.getDescription());
            // Two URIs are involved, and the error names both in its text instead of carrying one
            // of them.
            EXPECT_TRUE(e.getURI() == nullptr);
        }
        if (c.error) {
            EXPECT_EQ("Error copying file '" + text(src.get()) + "' to '" + text(dst.get()) + "'. " + c.error, error);
        } else {
            EXPECT_EQ("", error);
        }
        std::string want = c.after == SOURCE ? source : c.after == OLD ? std::string("old") : std::string("<none>");
        std::string got = readFile(c.sameFile ? folder + L"src.bin" : folder + L"dst.bin");
        // Size and equality are checked apart, so that a mismatch does not print almost 200 KB of
        // bytes.
        EXPECT_EQ(want.size(), got.size());
        EXPECT_TRUE(want == got);
        // The refused cases expect an empty list: the refusal comes before any progress is
        // reported.
        EXPECT_EQ(c.calls, progress->calls);
    }
}

// The log proves that the shell file system was handed the copy, with the overwrite flag, before
// the error came out. The source must survive the failed attempt.
TEST_F(FileSystemManagerCopy, CopyOntoAShellDestinationEndsWithTheStreamError) {
    P<CRecordingFileSystem> shell = adopt(new CRecordingFileSystem("shell", &log, {"shellid"}));
    manager->registerFileSystem(shell.get());
    writeFile(folder + L"src.bin", "abc");
    P<IURI> src = fileURI(L"src.bin");
    P<IURI> dst = uri("shellid:/1f50");
    EXPECT_THROW(manager->copyFile(src.get(), dst.get(), true, nullptr), CFileNotFoundError);
    EXPECT_EQ((Log{"shell.copyFile " + text(src.get()) + " shellid:/1f50 overwrite"}), log);
    EXPECT_EQ("abc", readFile(folder + L"src.bin"));
}

// Thread entry; the argument is a bare pointer, so the manager must live until the thread ends.
// The answer is dropped, since only the return of the call matters.
DWORD WINAPI askManager(void* manager) {
    P<IURI> u = uri("test:/x");
    static_cast<CFileSystemManager*>(manager)->supportsURI(u.get());
    return 0;
}

TEST_F(FileSystemManagerCopy, OtherErrorsOfTheChosenCopyPassUnchanged) {
    P<CRecordingFileSystem> test = adopt(new CRecordingFileSystem("test", &log, {"test"}));
    // An error with its own name and text, so that wrapping or replacing it on the way out would
    // show. The single log entry below also shows that the copy was not tried again.
    test->copyBehaviour = [] { throw CError(String("the disk is on fire"), String("FireError")); };
    manager->registerFileSystem(test.get());
    P<IURI> src = uri("test:/a.txt");
    P<IURI> dst = uri("test:/b.txt");
    try {
        manager->copyFile(src.get(), dst.get(), false, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const CError& e) {
        EXPECT_EQ("FireError", plain(e.getName()));
        EXPECT_EQ("the disk is on fire", plain(e.getDescription()));
    }
    EXPECT_EQ((Log{"test.copyFile test:/a.txt test:/b.txt"}), log);
    // The lock is free: another thread gets in.
    HANDLE thread = CreateThread(nullptr, 0, askManager, manager.get(), 0, nullptr);
    ASSERT_NE(nullptr, thread);
    // If the exception had left the manager locked, the thread would hang in supportsURI and the
    // wait would time out after 20 seconds. Asking from this thread could miss that, as a lock may
    // let its owner in again.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 20000));
    CloseHandle(thread);
}

TEST_F(FileSystemManagerCopy, MoveKeepsTheSourceWhenTheCopyIsCancelled) {
    // 70000 bytes make two blocks, 65536 and 4464, so cancelling at the first call stops the copy
    // halfway with a partial destination.
    writeFile(folder + L"src.bin", pattern(70000));
    P<IURI> src = fileURI(L"src.bin");
    P<IURI> dst = fileURI(L"dst.bin");
    P<CProgress> cancel = adopt(new CProgress(1));
    manager->moveFile(src.get(), dst.get(), false, cancel.get());
    EXPECT_EQ(pattern(70000), readFile(folder + L"src.bin"));
    EXPECT_EQ("<none>", readFile(folder + L"dst.bin"));
    // The one deletion is that of the partial copy, and it is not undoable. The source's deletion
    // in the full move below is.
    EXPECT_EQ((Log{"scratch.deleteFile " + text(dst.get())}), log);

    // The second move is compared with a whole log again, so the first one's entry must go.
    log.clear();
    manager->moveFile(src.get(), dst.get(), false);
    EXPECT_EQ("<none>", readFile(folder + L"src.bin"));
    EXPECT_EQ(pattern(70000), readFile(folder + L"dst.bin"));
    EXPECT_EQ((Log{"scratch.deleteFile " + text(src.get()) + " undoable"}), log);
}

TEST(FileSystemManagerMoves, AMovedFileLeavesItsSourceForTheRecycleBin) {
    Log log;
    P<CMemFileSystem> mem = adopt(new CMemFileSystem(&log));
    mem->addFile("/a.txt", "A");
    CFileSystemManager manager;
    manager.registerFileSystem(mem.get());
    manager.moveFile(uri("mem:/a.txt").get(), uri("mem:/b.txt").get(), false);
    EXPECT_EQ((Log{"mem.copyFile mem:/a.txt mem:/b.txt", "mem.deleteFile mem:/a.txt undoable"}), log);
    EXPECT_EQ("/b.txt=A;", mem->dump());
}

// A source that cannot be binned stays, and the move takes back the copy it made: a
// failed move changes nothing it can give back.
TEST(FileSystemManagerMoves, AMoveWhoseSourceCannotBeBinnedTakesBackItsCopy) {
    struct Case {
        bool destinationExists;
        const char* after;
        Log calls;
    } cases[] = {
        {false, "/a.txt=A;",
         {"mem.copyFile mem:/a.txt mem:/b.txt", "mem.deleteFile mem:/a.txt undoable", "mem.deleteFile mem:/b.txt"}},
        // What it replaced is gone already; the copy stays in its place.
        {true, "/a.txt=A;/b.txt=A;", {"mem.copyFile mem:/a.txt mem:/b.txt", "mem.deleteFile mem:/a.txt undoable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destinationExists);
        Log log;
        P<CMemFileSystem> mem = adopt(new CMemFileSystem(&log));
        mem->addFile("/a.txt", "A");
        // The content differs from the source's, so the dump tells a replaced file from an
        // untouched one.
        if (c.destinationExists) mem->addFile("/b.txt", "B");
        // Makes the undoable deletion of the source fail; the plain deletion of the copy still
        // works, as the first case needs.
        mem->binFails = true;
        CFileSystemManager manager;
        manager.registerFileSystem(mem.get());
        try {
            // Overwrite is on in both cases, so what decides whether the copy is taken back is not
            // the flag but whether /b.txt was there before the move.
            manager.moveFile(uri("mem:/a.txt").get(), uri("mem:/b.txt").get(), true);
            ADD_FAILURE() << "moved";
        } catch (const CError& e) {
            EXPECT_EQ("Error deleting file (shell error 2).", plain(e.getDescription()));
        }
        EXPECT_EQ(c.after, mem->dump());
        EXPECT_EQ(c.calls, log);
    }
}

TEST(FileSystemManagerQueries, ExistenceSizeAndTimes) {
    Log log;
    P<CMemFileSystem> mem = adopt(new CMemFileSystem(&log));
    // Stored times are 1000 times finer than the reported ones, and the remainder is dropped:
    // 1000999 becomes 1000 and 6001999 becomes 6001, where rounding would give 1001 and 6002.
    mem->items["/dir/"] = Item{true, "", 1000999, 2000000, 3000001};
    mem->items["/f.txt"] = Item{false, "12345", 5000000, 6001999, 7002000};
    CFileSystemManager manager;
    manager.registerFileSystem(mem.get());
    struct Case {
        // The final slash matters. "mem:/dir/" exists as a folder but has no times, while
        // "mem:/dir" has times yet counts as neither file nor folder. The empty URI answers false
        // to both existence queries and throws for size and times.
        const char* uri;
        bool file, folder;
        int64_t size;  // -1: CFileNotFoundError
        bool times;    // false: CFileNotFoundError
        int64_t created, accessed, written;
    } cases[] = {
        {"", false, false, -1, false, 0, 0, 0},
        {"mem:/dir/", false, true, -1, false, 0, 0, 0},
        {"mem:/missing.txt", false, false, -1, false, 0, 0, 0},
        {"mem:/f.txt", true, false, 5, true, 5000, 6001, 7002},
        {"mem:/dir", false, false, -1, true, 1000, 2000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        P<IURI> u = uri(c.uri);
        EXPECT_EQ(c.file, manager.fileExists(u.get()));
        EXPECT_EQ(c.folder, manager.folderExists(u.get()));
        if (c.size < 0) {
            EXPECT_THROW(manager.getFileSize(u.get()), CFileNotFoundError);
        } else {
            EXPECT_EQ(c.size, manager.getFileSize(u.get()));
        }
        if (!c.times) {
            EXPECT_THROW(manager.getFileTimes(u.get()), CFileNotFoundError);
            continue;
        }
        P<IFileTimes> t = manager.getFileTimes(u.get());
        EXPECT_EQ(c.created, t->getCreationTimeValue());
        EXPECT_EQ(c.accessed, t->getLastAccessTimeValue());
        EXPECT_EQ(c.written, t->getLastWriteTimeValue());
        CFileTimes* times = dynamic_cast<CFileTimes*>(t.get());
        // Must be fatal, as the next line uses the pointer.
        ASSERT_NE(nullptr, times);
        EXPECT_TRUE(times->isUTC());
    }
}

} // namespace
