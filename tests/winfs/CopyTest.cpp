/*
 * Checks how CFileSystem copies a file, and how CFileSystemManager moves one by way of it, with
 * real files in a scratch folder. The progress and race tests put their own function in place of
 * CopyFileExW through setCopyFileExFunction. FakeCopy calls the routine it is given, the counts
 * arrive at CRecordingProgress, and its answer travels back the same way. What FakeCopy saw is
 * kept in static fields, since a plain function pointer carries no object; a test must read them
 * before the next copy overwrites them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rilo/CFileError.h"
#include "rilo/CFileSystemManager.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CObject.h"
#include "rilo/ICopyProgress.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/WinHelpers.h"
#include "winfsSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace winfstest;

namespace {

// Records the counts it is told and answers as told (false from the given call on).
class CRecordingProgress : public CObject, public ICopyProgress {
public:
    // Calls are counted from zero, so the default of -1 matches none and the copy runs to its end.
    // With throwInstead the chosen call throws rather than answering false.
    explicit CRecordingProgress(int cancelAtCall = -1, bool throwInstead = false)
        : m_cancelAt(cancelAtCall), m_throw(throwInstead) {}
    bool onProgress(int64_t done, int64_t total) override {
        calls.push_back({done, total});
        // The call is recorded before it is compared, so the first one gives 1 - 1 = 0, and a
        // cancelling call is in the list too.
        if (static_cast<int>(calls.size()) - 1 == m_cancelAt) {
            if (m_throw) throw CFileError(String("progress failed"), nullptr);
            return false;
        }
        return true;
    }
    std::vector<std::pair<int64_t, int64_t>> calls;

private:
    int m_cancelAt;
    bool m_throw;
};

// Stands in for CopyFileExW where Wine calls no progress routine: reports two steps of
// a 100-byte file, copies for real unless the routine cancels (then 1235, as Windows).
struct FakeCopy {
    static DWORD flags;
    static BOOL* cancel;
    static int routineAnswers[2];
    static BOOL WINAPI copy(LPCWSTR source, LPCWSTR destination, LPPROGRESS_ROUTINE routine, LPVOID data, LPBOOL cancelFlag,
                            DWORD copyFlags) {
        flags = copyFlags;
        cancel = cancelFlag;
        LARGE_INTEGER total, step;
        total.QuadPart = 100;
        for (int i = 0; i < 2; ++i) {
            step.QuadPart = 50 * (i + 1);
            routineAnswers[i] = static_cast<int>(routine(total, step, total, step, 1, CALLBACK_CHUNK_FINISHED, nullptr,
                                                         nullptr, data));
            // Leaving before CopyFileW keeps the destination as it was, which the cancelled cases
            // depend on.
            if (routineAnswers[i] == PROGRESS_CANCEL) {
                SetLastError(ERROR_REQUEST_ABORTED);
                return FALSE;
            }
        }
        return CopyFileW(source, destination, (copyFlags & COPY_FILE_FAIL_IF_EXISTS) != 0);
    }
};
DWORD FakeCopy::flags = 0;
BOOL* FakeCopy::cancel = nullptr;
int FakeCopy::routineAnswers[2] = {-1, -1};

class WindowsCopy : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        writeFile(at(L"src.txt"), "source");
        writeFile(at(L"old.txt"), "old");
        fs = adopt(new CFileSystem());
    }
    std::wstring copyError(unsigned code, const wchar_t* from, const wchar_t* to) {
        return L"Error copying file '" + uriText(uriAt(from).get()) + L"' to '" + uriText(uriAt(to).get()) + L"' (" +
               show(getSystemErrorText(code)) + L").";
    }
    P<CFileSystem> fs;
};

// Without overwrite an existing destination gives ERROR_FILE_EXISTS, with or without a progress
// object. Copying src.txt onto itself must fail without harming it: the error is a sharing
// violation and the text still reads "source".
TEST_F(WindowsCopy, CopiesWithAndWithoutOverwrite) {
    struct Case {
        const wchar_t* to;
        bool overwrite;
        bool withProgress;
        unsigned error;  // 0: copied
        const char* after;
    } cases[] = {
        {L"new.txt", false, false, 0, "source"},
        {L"old.txt", false, false, ERROR_FILE_EXISTS, "old"},
        {L"old.txt", true, false, 0, "source"},
        {L"src.txt", true, false, ERROR_SHARING_VIOLATION, "source"},
        {L"new2.txt", false, true, 0, "source"},
        {L"old.txt", false, true, ERROR_FILE_EXISTS, "old"},
        {L"old.txt", true, true, 0, "source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << plain(String(c.to)) << " overwrite " << c.overwrite << " progress "
                                        << c.withProgress);
        // An earlier row may have replaced old.txt, so it gets its first text back.
        writeFile(at(L"old.txt"), "old");
        P<CRecordingProgress> progress = adopt(new CRecordingProgress());
        try {
            fs->copyFile(uriAt(L"src.txt").get(), uriAt(c.to).get(), c.overwrite, c.withProgress ? progress.get() : nullptr);
            EXPECT_EQ(0u, c.error);
        } catch (const CFileError& e) {
            EXPECT_EQ(copyError(c.error, L"src.txt", c.to), show(e.getDescription()));
        }
        EXPECT_EQ(c.after, readFile(at(c.to)));
        EXPECT_EQ("source", readFile(at(L"src.txt")));
    }
}

// Two kinds of refusal are told apart. An empty, null or folder URI is a wrong argument on either
// side; a shell URI is one this class does not copy, and gives CMethodNotImplementedError.
TEST_F(WindowsCopy, RefusesWhatItCannotCopy) {
    P<IURI> src = uriAt(L"src.txt"), dst = uriAt(L"dst.txt");
    P<IURI> shell = uri("shellid:/1f50"), empty = uri(""), folderURI = uriAt(L"sub\\");
    for (const IURI* bad : {static_cast<const IURI*>(empty.get()), static_cast<const IURI*>(folderURI.get()),
                            static_cast<const IURI*>(nullptr)}) {
        EXPECT_THROW(fs->copyFile(bad, dst.get(), true, nullptr), CInvalidArgError);
        EXPECT_THROW(fs->copyFile(src.get(), bad, true, nullptr), CInvalidArgError);
    }
    // The manager then copies through streams.
    for (int side = 0; side < 2; ++side) {
        try {
            // Side 0 has the shell URI as the source, side 1 as the destination.
            fs->copyFile(side ? src.get() : shell.get(), side ? shell.get() : dst.get(), true, nullptr);
            ADD_FAILURE() << "copied";
        } catch (const CMethodNotImplementedError& e) {
            EXPECT_EQ(L"CFileSystem::copyFile", show(e.getMethod()));
        }
    }
    EXPECT_FALSE(exists(at(L"dst.txt")));
}

// The flags are 9 without overwrite and 8 with it; the difference of 1 is
// COPY_FILE_FAIL_IF_EXISTS. A cancel at call 0 ends after one call, a cancel at call 1 after two.
// In both, copyFile returns without an exception and the destination is left as it was.
TEST_F(WindowsCopy, ReportsProgressAndCancelsQuietly) {
    fs->setCopyFileExFunction(FakeCopy::copy);
    struct Case {
        const wchar_t* to;
        bool overwrite;
        int cancelAt;
        DWORD flags;
        size_t calls;
        const char* after;
    } cases[] = {
        {L"new.txt", false, -1, 9, 2, "source"},
        {L"old.txt", true, -1, 8, 2, "source"},
        {L"none.txt", false, 0, 9, 1, "<none>"},
        {L"old.txt", true, 1, 8, 2, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << plain(String(c.to)) << " cancel at " << c.cancelAt);
        writeFile(at(L"old.txt"), "old");
        P<CRecordingProgress> progress = adopt(new CRecordingProgress(c.cancelAt));
        fs->copyFile(uriAt(L"src.txt").get(), uriAt(c.to).get(), c.overwrite, progress.get());
        EXPECT_EQ(c.flags, FakeCopy::flags);
        ASSERT_NE(nullptr, FakeCopy::cancel);
        // Read after copyFile has returned, so the flag has to outlive the call. It stays false
        // even in the cancelled rows, because the cancel travels through the routine's answer.
        EXPECT_FALSE(*FakeCopy::cancel);
        ASSERT_EQ(c.calls, progress->calls.size());
        for (size_t i = 0; i < c.calls; ++i) {
            EXPECT_EQ(50 * static_cast<int64_t>(i + 1), progress->calls[i].first);
            EXPECT_EQ(100, progress->calls[i].second);
        }
        // Only a cancel at call 0 shows in the first answer; with a cancel at call 1 the first
        // step was still let through.
        EXPECT_EQ(c.cancelAt == 0 ? PROGRESS_CANCEL : PROGRESS_CONTINUE, FakeCopy::routineAnswers[0]);
        EXPECT_EQ(c.after, readFile(at(c.to)));
    }
}

// An exception must not pass through the copying function, which is normally system code. The
// routine has to hold it back and answer PROGRESS_CANCEL, and copyFile throws it once the copy has
// ended. Had it escaped from the routine, the answer checked below would not have been stored.
TEST_F(WindowsCopy, AnErrorOfTheProgressObjectReachesTheCaller) {
    fs->setCopyFileExFunction(FakeCopy::copy);
    P<CRecordingProgress> progress = adopt(new CRecordingProgress(0, true));
    try {
        fs->copyFile(uriAt(L"src.txt").get(), uriAt(L"dst.txt").get(), false, progress.get());
        ADD_FAILURE() << "no error";
    } catch (const CFileError& e) {
        EXPECT_EQ(L"progress failed", show(e.getDescription()));
    }
    // The routine cancelled the copy for it.
    EXPECT_EQ(PROGRESS_CANCEL, FakeCopy::routineAnswers[0]);
    EXPECT_FALSE(exists(at(L"dst.txt")));
}

// The copy made beside the destination fits any destination name Windows allows.
TEST_F(WindowsCopy, ReplacesAFileOfTheLongestName) {
    for (size_t length : {200u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::wstring name = std::wstring(length - 4, L'n') + L".txt";
        writeFile(L"\\\\?\\" + at(name), "old");
        fs->copyFile(uriAt(L"src.txt").get(), uriAt(name).get(), true, nullptr);
        EXPECT_EQ("source", readFile(L"\\\\?\\" + at(name)));
        // These are src.txt, old.txt and the long name; a fourth entry would be a leftover of the
        // copy made beside the destination. The file is deleted afterwards so that the next length
        // can count to three again.
        EXPECT_EQ(3u, namesInFolder(folder.substr(0, folder.size() - 1)).size());
        DeleteFileW((L"\\\\?\\" + at(name)).c_str());
    }
}

// A move whose copy is cancelled moves nothing: the source stays where it is, and a
// file it was to replace keeps its bytes.
TEST_F(WindowsCopy, ACancelledMoveKeepsItsSource) {
    // A cancelled copyFile returns normally, so a move that took a normal return for success would
    // delete the source and lose the file.
    fs->setCopyFileExFunction(FakeCopy::copy);
    CFileSystemManager manager;
    manager.registerFileSystem(fs.get());
    struct Case {
        const wchar_t* to;
        bool overwrite;
        const char* after;
    } cases[] = {{L"new.txt", false, "<none>"}, {L"old.txt", true, "old"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(String(c.to)));
        P<CRecordingProgress> progress = adopt(new CRecordingProgress(1));
        manager.moveFile(uriAt(L"src.txt").get(), uriAt(c.to).get(), c.overwrite, progress.get());
        EXPECT_EQ("source", readFile(at(L"src.txt")));
        EXPECT_EQ(c.after, readFile(at(c.to)));
    }
}

// Another writer makes the destination between the copy's look and the copy itself.
struct RacedCopy {
    static BOOL WINAPI copy(LPCWSTR source, LPCWSTR destination, LPPROGRESS_ROUTINE, LPVOID, LPBOOL, DWORD copyFlags) {
        // Written inside the copy function, hence after whatever look the file system took at the
        // destination, and before CopyFileW, so that the copy meets an existing file.
        writeFile(destination, "theirs");
        return CopyFileW(source, destination, (copyFlags & COPY_FILE_FAIL_IF_EXISTS) != 0);
    }
};

// Only the fail-if-exists flag handed down with the copy protects the other writer's file; a check
// made beforehand would let it be replaced. The error reads the same as for a file that was there
// from the start.
TEST_F(WindowsCopy, AFileMadeMeanwhileByAnotherIsKept) {
    fs->setCopyFileExFunction(RacedCopy::copy);
    P<CRecordingProgress> progress = adopt(new CRecordingProgress());
    try {
        fs->copyFile(uriAt(L"src.txt").get(), uriAt(L"dst.txt").get(), false, progress.get());
        ADD_FAILURE() << "copied";
    } catch (const CFileError& e) {
        EXPECT_EQ(copyError(ERROR_FILE_EXISTS, L"src.txt", L"dst.txt"), show(e.getDescription()));
    }
    EXPECT_EQ("theirs", readFile(at(L"dst.txt")));
}

} // namespace
