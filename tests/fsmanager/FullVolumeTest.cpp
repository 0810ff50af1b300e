/*
 * Runs copies and moves onto a drive too small for them and checks what is left: the source whole,
 * no partial or temporary file, and an overwritten file either kept or gone, depending on the way
 * of copying. The volume and its drive letter are made once and shared by the tests, so each test
 * puts its own files there and empties the drive afterwards. A last test moves a file that does
 * fit, to show that the same route works when there is room.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "rilo/CException.h"
#include "rilo/CFileError.h"
#include "rilo/CFileSystemManager.h"
#include "rilo/ICopyProgress.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/ISystem.h"

#include "../support/smallVolume.h"
#include "../support/testDrive.h"
#include "../support/testFiles.h"
#include "fsStandIns.h"

using namespace rilo;
using namespace fstest;

namespace {

// Never cancels, so a copy that stops with this progress was stopped by the volume and not by the
// caller.
class CGoOn : public CObject, public ICopyProgress {
public:
    bool onProgress(int64_t, int64_t) override { return true; }
};

// The seed shifts the pattern: seeds 1 and 2 give files that differ from their first byte, so
// source and old content cannot be mistaken for each other.
std::string bytes(size_t n, int seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + seed) % 251);
    return s;
}

// A drive of this program's own (S:) over a 2 MB volume, which already holds old.bin
// (100 KB); every copy and move of a 3 MB file onto it runs out of space.
class FullVolume : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The drive letter maps to a path on the volume, so the volume is made first and, in the
        // teardown, deleted last.
        volume = new SmallVolume(L"tovi2_fsmanager_full", "2m");
        drive = new TestDrive(L'S', volume->path(L""));
    }
    static void TearDownTestSuite() {
        delete drive;
        delete volume;
    }
    void SetUp() override {
        // Checked before anything is written to the drive.
        ASSERT_TRUE(volume->mounted() && drive->mapped()) << "a small tmpfs must be mountable (root with CAP_SYS_ADMIN)";
        folder = makeScratchFolder(L"tovi2_fsmanager_full_");
        ASSERT_FALSE(folder.empty());
        writeFile(folder + L"src.bin", source);
        writeFile(drive->path(L"old.bin"), old);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp. With an empty folder,
        // size() - 1 would wrap around, hence the test here and the one for the drive below.
        if (!folder.empty()) removeTree(folder.substr(0, folder.size() - 1));
        if (volume->mounted() && drive->mapped()) {
            // The volume outlives the test: leftovers would take space from the next one and turn
            // up in its list of files.
            for (const std::wstring& name : volume->files()) removeTree(drive->path(name));
        }
    }
    static P<IURI> uriOf(const std::wstring& path) { return getSystem()->fromNativePath(String(path.c_str())); }

    static SmallVolume* volume;
    static TestDrive* drive;
    // 3 MB exceeds the 2 MB volume even if the 100 KB of old.bin are freed first, so overwriting
    // fails for lack of space too.
    const std::string source = bytes(3 * 1024 * 1024, 1);
    const std::string old = bytes(100 * 1024, 2);
    std::wstring folder;
};
// Each test gets a new fixture object, so what the suite shares has to be static. Both pointers
// are null until SetUpTestSuite runs.
SmallVolume* FullVolume::volume = nullptr;
TestDrive* FullVolume::drive = nullptr;

TEST_F(FullVolume, AFailedCopyOrMoveLeavesNoPartialFile) {
    // The values are used as indexes into run below, so both must keep the same order.
    enum Operation { SYSTEM_COPY, SYSTEM_COPY_PROGRESS, MANAGER_MOVE, SYSTEM_MOVE, STREAM_COPY };
    struct Case {
        const char* name;
        Operation operation;
        bool onto;        // onto old.bin with overwrite, else to new.bin without
        bool oldKept;     // with onto: old.bin keeps its bytes (else it is gone)
    } cases[] = {
        {"copy", SYSTEM_COPY, false, true},
        {"copy onto a file", SYSTEM_COPY, true, true},
        {"copy with progress", SYSTEM_COPY_PROGRESS, false, true},
        {"copy with progress onto a file", SYSTEM_COPY_PROGRESS, true, true},
        {"manager move", MANAGER_MOVE, false, true},
        {"manager move onto a file", MANAGER_MOVE, true, true},
        {"system move to another volume", SYSTEM_MOVE, false, true},
        {"system move onto a file of another volume", SYSTEM_MOVE, true, true},
        // The stream copy cannot keep an overwritten file: it goes.
        {"stream copy", STREAM_COPY, false, true},
        {"stream copy onto a file", STREAM_COPY, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the file for each case, whatever the one before did to it.
        writeFile(drive->path(L"old.bin"), old);
        P<IURI> from = uriOf(folder + L"src.bin");
        P<IURI> to = uriOf(drive->path(c.onto ? L"old.bin" : L"new.bin"));
        P<CGoOn> progress = adopt(new CGoOn());
        // The stream copy: a file system of "file" URIs on the drive that cannot copy.
        P<CScratchFileSystem> streamOnly = adopt(new CScratchFileSystem(drive->path(), nullptr));
        // A manager of its own, with the stream-only file system as the one registered here. The
        // move cases use the shared manager instead.
        P<CFileSystemManager> streams = adopt(new CFileSystemManager());
        streams->registerFileSystem(streamOnly.get());
        // The lambdas refer to this round's locals and only one of them is called, within the same
        // round.
        const std::function<void()> run[] = {
            [&] { getSystem()->copyFile(from.get(), to.get(), c.onto); },
            [&] { getSystem()->copyFile(from.get(), to.get(), c.onto, progress.get()); },
            [&] { getFileSystemManager()->moveFile(from.get(), to.get(), c.onto); },
            [&] { getSystem()->moveFile(from.get(), to.get(), c.onto); },
            [&] { streams->copyFile(from.get(), to.get(), c.onto, nullptr); },
        };
        bool fileError = false, otherError = false;
        try {
            run[c.operation]();
        } catch (const CFileError&) {
            fileError = true;
        } catch (const CException&) {
            otherError = true;
        }
        // A run that throws nothing leaves both flags false and fails here. Only the stream copy
        // may end in a CException that is not a CFileError.
        EXPECT_TRUE(fileError || (c.operation == STREAM_COPY && otherError));
        EXPECT_TRUE(source == readFile(folder + L"src.bin"));
        // A case that writes to new.bin must leave old.bin alone as well, so it is checked in
        // every case.
        EXPECT_TRUE((c.oldKept ? old : std::string("<none>")) == readFile(drive->path(L"old.bin")));
        // Nothing else on the drive: no partial file, no temporary one.
        EXPECT_EQ(c.oldKept ? std::vector<std::wstring>{L"old.bin"} : std::vector<std::wstring>{}, volume->files());
    }
}

// A folder move that fails removes the file it was writing; the files it finished stay.
TEST_F(FullVolume, AFailedFolderMoveLeavesNoPartialFile) {
    CreateDirectoryW((folder + L"F").c_str(), nullptr);
    writeFile(folder + L"F\\1.bin", "one");
    // The file that cannot fit, beside one that can.
    writeFile(folder + L"F\\3.bin", source);
    P<IURI> from = uriOf(folder + L"F\\"), to = uriOf(drive->path(L"F\\"));
    EXPECT_THROW(getFileSystemManager()->moveFolder(from.get(), to.get(), false), CFileError);
    EXPECT_EQ("one", readFile(folder + L"F\\1.bin"));
    EXPECT_TRUE(source == readFile(folder + L"F\\3.bin"));
    // Holds for either order of the walk: 1.bin is there whole if it was copied before the
    // failure, and the loop has nothing to check if it was not. Any trace of 3.bin fails the name
    // check.
    for (const std::wstring& name : namesInFolder(drive->path(L"F"))) {
        EXPECT_EQ(L"1.bin", name);
        EXPECT_EQ("one", readFile(drive->path(L"F\\" + name)));
    }
}

// Across volumes the system's move copies, then deletes the source.
TEST_F(FullVolume, TheSystemMovesAFileToAnotherVolume) {
    writeFile(folder + L"small.bin", "small");
    // The first round creates new.bin, the second replaces old.bin.
    for (bool onto : {false, true}) {
        SCOPED_TRACE(onto);
        P<IURI> from = uriOf(folder + L"small.bin"), to = uriOf(drive->path(onto ? L"old.bin" : L"new.bin"));
        getSystem()->moveFile(from.get(), to.get(), onto);
        EXPECT_EQ("<none>", readFile(folder + L"small.bin"));
        EXPECT_EQ("small", readFile(drive->path(onto ? L"old.bin" : L"new.bin")));
        // The move took the source away, and the next round needs it again.
        writeFile(folder + L"small.bin", "small");
    }
    // Both destinations remain, with no temporary file beside them.
    EXPECT_EQ((std::vector<std::wstring>{L"new.bin", L"old.bin"}), volume->files());
}

} // namespace
