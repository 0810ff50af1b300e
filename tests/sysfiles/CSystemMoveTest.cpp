/*
 * Checks moves of files and folders, and copies of a file onto itself, on real files in a scratch
 * folder. The tests build a source and a destination, run the operation through system() or the
 * file system manager, and compare the error, the contents and the names left on disk. Much of
 * this concerns failure: a refused move has to leave both sides as they were, and a destination
 * moved aside for an overwrite must not get lost. Tests with a table of cases rebuild and clear
 * their files in every round, so no case leans on the one before.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CObject.h"
#include "rilo/CURI.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/ICopyProgress.h"
#include "scratchFolder.h"

using namespace rilo;

namespace {

// Records the progress reports in the order they come and always answers true. The test makes a
// new one for each move, so calls holds the reports of that move alone.
class CProgress : public CObject, public ICopyProgress {
public:
    std::vector<std::pair<int64_t, int64_t>> calls;
    bool onProgress(int64_t done, int64_t total) override {
        calls.push_back({done, total});
        return true;
    }
};

typedef std::vector<std::pair<int64_t, int64_t>> Calls;

class SystemMoves : public ScratchFolder {};

// The result of a move as a plain value, so that a table row can state which error, if any, it
// expects.
enum Outcome { MOVED, FILE_ERROR, NOT_FOUND };

// One move of src.txt to dst.txt. The two hold flags share a single handle in the test, so a row
// may set only one of them.
struct MoveFileCase {
    const char* name;
    const char* destination;  // its bytes, or null when there is none
    DWORD destinationAttributes;
    bool overwrite;
    bool missingSource;
    bool holdSource;
    bool holdDestination;
    Outcome outcome;
};

TEST_F(SystemMoves, MovesFiles) {
    const MoveFileCase cases[] = {
        {"rename", nullptr, FILE_ATTRIBUTE_NORMAL, false, false, false, false, MOVED},
        {"onto a file, no overwrite", "old", FILE_ATTRIBUTE_NORMAL, false, false, false, false, FILE_ERROR},
        {"onto a file, overwrite", "old", FILE_ATTRIBUTE_NORMAL, true, false, false, false, MOVED},
        {"onto a read-only file, overwrite", "old", FILE_ATTRIBUTE_READONLY, true, false, false, false, MOVED},
        {"destination held", "old", FILE_ATTRIBUTE_NORMAL, true, false, false, true, FILE_ERROR},
        {"read-only destination held", "old", FILE_ATTRIBUTE_READONLY, true, false, false, true, FILE_ERROR},
        {"source held", "old", FILE_ATTRIBUTE_NORMAL, true, false, true, false, FILE_ERROR},
        {"missing source", "old", FILE_ATTRIBUTE_NORMAL, true, true, false, false, NOT_FOUND},
    };
    for (const MoveFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.missingSource) write(L"src.txt", "source");
        if (c.destination) write(L"dst.txt", c.destination, c.destinationAttributes);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.holdSource) held = hold(L"src.txt");
        if (c.holdDestination) {
            // Opened for reading only with read sharing, so a read-only file opens too.
            held = CreateFileW(pathOf(L"dst.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        }
        if (c.holdSource || c.holdDestination) {
            ASSERT_NE(INVALID_HANDLE_VALUE, held);
        }

        P<CProgress> progress = adopt(new CProgress());
        P<IURI> source = uriOf(L"src.txt"), destination = uriOf(L"dst.txt");
        Outcome outcome = MOVED;
        // The handler for the not-found error stands before the one for CFileError, so a missing
        // source keeps an outcome of its own. An exception of any other type escapes and fails the
        // test.
        try {
            system()->moveFile(source.get(), destination.get(), c.overwrite, progress.get());
        } catch (const CFileNotFoundError&) {
            outcome = NOT_FOUND;
        } catch (const CFileError&) {
            outcome = FILE_ERROR;
        }
        // Closed before the checks and the cleanup: the handle on dst.txt does not share deletion,
        // so removeTree could not delete the file while it is open.
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        EXPECT_EQ(c.outcome, outcome);

        if (outcome == MOVED) {
            EXPECT_EQ("source", read(L"dst.txt"));
            EXPECT_FALSE(present(L"src.txt"));
            // "source" has 6 bytes, so a finished move reports 0 of 6 and then 6 of 6. The extra
            // parentheses keep the macro from splitting the braces at their commas.
            EXPECT_EQ((Calls{{0, 6}, {6, 6}}), progress->calls);
        } else {
            // Neither file is touched; a read-only destination keeps its bit.
            EXPECT_EQ(c.missingSource ? "<none>" : "source", read(L"src.txt"));
            EXPECT_EQ(c.destination ? c.destination : "<none>", read(L"dst.txt"));
            if (c.destination) {
                // Only the read-only bit is compared, as the file system may set others, such as
                // the archive bit. A move that clears the bit in order to overwrite must put it
                // back when it fails.
                EXPECT_EQ(c.destinationAttributes & FILE_ATTRIBUTE_READONLY,
                          GetFileAttributesW(pathOf(L"dst.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
            }
            // The first report comes before the attempt, so a failed move leaves {0, 6} without an
            // end report. A missing source fails before any report.
            EXPECT_EQ(c.missingSource ? Calls{} : (Calls{{0, 6}}), progress->calls);
        }
        // removeTree copes with read-only files and missing paths, so both outcomes are cleared by
        // the same two calls.
        removeTree(pathOf(L"src.txt"));
        removeTree(pathOf(L"dst.txt"));
    }
}

TEST_F(SystemMoves, MoveFileErrorNamesTheNativePathsAndTheCode) {
    write(L"a.txt", "a");
    write(L"b.txt", "b");
    // File moves name the native paths and the Win32 code, whereas the folder moves further down
    // give URI texts and no code.
    std::wstring expected = L"Error moving file '" + pathOf(L"a.txt") + L"' to '" + pathOf(L"b.txt") +
                            L"'. (Code: 183, " + systemText(ERROR_ALREADY_EXISTS) + L")";
    EXPECT_EQ(expected, descriptionOf([&] { system()->moveFile(uriOf(L"a.txt").get(), uriOf(L"b.txt").get(), false); }));
    system()->moveFile(uriOf(L"a.txt").get(), uriOf(L"b.txt").get(), true);
    EXPECT_EQ("a", read(L"b.txt"));
}

// The same file under another spelling: every copy and move refuses, the file kept.
TEST_F(SystemMoves, AFileIsNotCopiedOrMovedOntoItself) {
    write(L"src.bin", "source");
    // The destinations are put together as URI text, because an escape such as %73 has to reach
    // CURI as written.
    const std::string folder = plain(uriOf(L"")->toString()) + "/";
    // The names array below is indexed in step with this table, so both must keep the same order
    // and length.
    const std::function<void(const IURI*, const IURI*, bool)> operations[] = {
        [](const IURI* a, const IURI* b, bool overwrite) { system()->copyFile(a, b, overwrite); },
        [](const IURI* a, const IURI* b, bool overwrite) { system()->moveFile(a, b, overwrite); },
        [](const IURI* a, const IURI* b, bool overwrite) { getFileSystemManager()->copyFile(a, b, overwrite, nullptr); },
        [](const IURI* a, const IURI* b, bool overwrite) { getFileSystemManager()->moveFile(a, b, overwrite); },
    };
    const char* const names[] = {"system copy", "system move", "manager copy", "manager move"};
    // %73 is the escape for "s", and "x/.." cancels out although no folder x exists. Both texts
    // therefore lead to src.bin while differing from its usual URI.
    for (const char* spelling : {"%73rc.bin", "x/../src.bin"}) {
        for (int operation = 0; operation < 4; ++operation) {
            for (bool overwrite : {false, true}) {
                SCOPED_TRACE(std::string(names[operation]) + " to " + spelling + (overwrite ? " overwrite" : ""));
                P<IURI> source = uriOf(L"src.bin"), same = adopt<IURI>(new CURI(String((folder + spelling).c_str())));
                // The rounds with overwrite carry the greater risk: an operation that cleared its
                // destination first would destroy its own source.
                EXPECT_THROW(operations[operation](source.get(), same.get(), overwrite), CFileError);
                EXPECT_EQ("source", read(L"src.bin"));
                // The exact list also rules out a stray second file. The file is written just
                // once, so it has to survive all 16 rounds.
                EXPECT_EQ((std::vector<std::wstring>{L"src.bin"}), list(L""));
            }
        }
    }
    // Another name of the file (a change of case) is a rename, which the system's move does.
    EXPECT_NO_THROW(system()->moveFile(uriOf(L"src.bin").get(), uriOf(L"SRC.bin").get(), false));
    EXPECT_EQ("source", read(L"SRC.bin"));
    // A single entry shows that the change of case made no second file.
    EXPECT_EQ(1u, list(L"").size());
}

// One move of the folder p\src. A refused row expects an error and an untouched tree, so its
// movedFiles stays empty.
struct MoveFolderCase {
    const char* name;
    const wchar_t* source;
    const wchar_t* destination;
    bool overwrite;
    bool refused;
    std::vector<std::wstring> movedFiles;  // expected under the destination afterwards (moved cases)
};

TEST_F(SystemMoves, MovesFolders) {
    // Rows with and without the final slash have to act alike. p\srcx begins with the letters of
    // p\src but lies outside it, so a check for "inside the source" has to compare up to a
    // separator. p\src\new does not exist yet, so that check cannot rest on finding the folder.
    const MoveFolderCase cases[] = {
        {"rename", L"p\\src\\", L"p\\dst\\", false, false, {L"f.txt", L"sub\\g.txt"}},
        {"rename, URIs without slash", L"p\\src", L"p\\dst", false, false, {L"f.txt", L"sub\\g.txt"}},
        {"onto a folder, no overwrite", L"p\\src\\", L"p\\old\\", false, true, {}},
        {"onto a folder, overwrite", L"p\\src\\", L"p\\old\\", true, false, {L"f.txt", L"sub\\g.txt"}},
        {"onto a file, overwrite", L"p\\src\\", L"p\\file.txt", true, false, {L"f.txt", L"sub\\g.txt"}},
        {"onto itself", L"p\\src\\", L"p\\src", true, true, {}},
        {"onto its parent", L"p\\src\\", L"p\\", true, true, {}},
        {"onto its parent, URIs without slash", L"p\\src", L"p", true, true, {}},
        {"into its subfolder", L"p\\src\\", L"p\\src\\sub\\", true, true, {}},
        {"into a new subfolder of itself", L"p\\src\\", L"p\\src\\new\\", true, true, {}},
        {"beside a name beginning alike", L"p\\src\\", L"p\\srcx\\", false, false, {L"f.txt", L"sub\\g.txt"}},
    };
    for (const MoveFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeFolder(L"p");
        makeFolder(L"p\\src");
        makeFolder(L"p\\src\\sub");
        write(L"p\\src\\f.txt", "f");
        write(L"p\\src\\sub\\g.txt", "g");
        makeFolder(L"p\\old");
        write(L"p\\old\\o.txt", "o");
        write(L"p\\file.txt", "file");

        P<IURI> source = uriOf(c.source), destination = uriOf(c.destination);
        // The text of the error thrown, or "<nothing>" when the move succeeds, so one string
        // serves both branches below.
        std::wstring description = descriptionOf([&] { system()->moveFolder(source.get(), destination.get(), c.overwrite); });
        std::wstring destinationPath = c.destination;
        // File names are appended to this path, so it needs a final separator: "p\dst" becomes
        // "p\dst\" and then "p\dst\f.txt".
        if (destinationPath.back() != L'\\') destinationPath += L'\\';
        if (c.refused) {
            // URI texts, no code; every file kept.
            EXPECT_EQ(L"Error moving folder '" + textOf(source->toString()) + L"' to '" + textOf(destination->toString()) + L"'.",
                      description);
            EXPECT_EQ("f", read(L"p\\src\\f.txt"));
            EXPECT_EQ("g", read(L"p\\src\\sub\\g.txt"));
            EXPECT_EQ("o", read(L"p\\old\\o.txt"));
            EXPECT_EQ("file", read(L"p\\file.txt"));
            // A move that made its destination before checking it would leave this folder behind.
            EXPECT_FALSE(present(L"p\\src\\new"));
        } else {
            EXPECT_EQ(L"<nothing>", description);
            EXPECT_FALSE(present(L"p\\src"));
            for (const std::wstring& f : c.movedFiles) EXPECT_TRUE(present(destinationPath + f)) << textOf(String(f.c_str()));
            std::vector<std::wstring> inDestination = list(destinationPath);
            // Sorted so that the comparison does not depend on the order in which the folder is
            // listed.
            std::sort(inDestination.begin(), inDestination.end());
            // The match is exact: in the overwrite row o.txt must be gone, so the destination is
            // replaced, not merged with the source.
            EXPECT_EQ((std::vector<std::wstring>{L"f.txt", L"sub"}), inDestination);
            // Nothing stays aside.
            std::vector<std::wstring> inParent = list(L"p");
            // A "~" marks a destination that was moved aside, such as "dst~" with eight hex
            // digits.
            for (const std::wstring& name : inParent) EXPECT_EQ(std::wstring::npos, name.find(L'~')) << textOf(String(name.c_str()));
        }
        removeTree(pathOf(L"p"));
    }
}

// The destination moved aside keeps room for its suffix however long its name.
TEST_F(SystemMoves, MovesAFolderOntoOneOfTheLongestName) {
    // The suffix, "~" and eight digits, takes 9 characters, and a name may have at most 255. 250 +
    // 9 = 259 and 255 + 9 = 264 both go over, so the name has to be shortened before the suffix is
    // added.
    for (size_t length : {250u, 255u}) {
        SCOPED_TRACE(length);
        const std::wstring name = std::wstring(length, L'd');
        // Without the "\\?\" prefix CreateDirectoryW refuses paths of 248 characters or more by
        // default, and the name alone is longer than that.
        const std::wstring longRoot = L"\\\\?\\" + pathOf(L"");
        makeFolder(L"src");
        write(L"src\\f.txt", "f");
        ASSERT_TRUE(CreateDirectoryW((longRoot + L"\\" + name).c_str(), nullptr));
        writeFile(longRoot + L"\\" + name + L"\\o.txt", "o");
        P<IURI> source = uriOf(L"src\\"), destination = uriOf(name + L"\\");
        EXPECT_EQ(L"<nothing>", descriptionOf([&] { system()->moveFolder(source.get(), destination.get(), true); }));
        EXPECT_EQ("f", readFile(longRoot + L"\\" + name + L"\\f.txt"));
        // Both src and the folder moved aside must be gone.
        EXPECT_EQ((std::vector<std::wstring>{name}), list(L""));
        // The long form is needed here too; a folder left over would spoil the exact list in the
        // next round.
        removeTree(longRoot + L"\\" + name);
    }
}

TEST_F(SystemMoves, AFailingFolderMoveKeepsTheDestination) {
    makeFolder(L"dst");
    write(L"dst\\o.txt", "o");
    P<IURI> source = uriOf(L"missing\\"), destination = uriOf(L"dst\\");
    EXPECT_EQ(L"Error moving folder '" + textOf(source->toString()) + L"' to '" + textOf(destination->toString()) + L"'.",
              descriptionOf([&] { system()->moveFolder(source.get(), destination.get(), true); }));
    EXPECT_EQ("o", read(L"dst\\o.txt"));
    // The destination stands under its own name with nothing beside it, so a move that sets it
    // aside before finding the source missing has to bring it back.
    EXPECT_EQ((std::vector<std::wstring>{L"dst"}), list(L""));
}

TEST_F(SystemMoves, MoveFolderOntoAFolderHoldingAnOpenFile) {
    makeFolder(L"src");
    write(L"src\\f.txt", "f");
    makeFolder(L"dst");
    write(L"dst\\open.txt", "open");
    HANDLE held = hold(L"dst\\open.txt");
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    bool threw = false;
    try {
        // The open file gets in the way of clearing the old destination, at the latest when its
        // contents are to be deleted.
        system()->moveFolder(uriOf(L"src\\").get(), uriOf(L"dst\\").get(), true);
    } catch (const CException&) {
        threw = true;
    }
    // Closed before open.txt is read back below.
    CloseHandle(held);
    // An error is due in both outcomes, even where the source has arrived, because the old
    // destination could not be removed.
    EXPECT_TRUE(threw);
    // Whether src is still there tells the two outcomes apart.
    if (!present(L"src")) {
        // Wine moves folders holding open files: the source arrived, and the old
        // destination stays aside with the file that could not be deleted.
        EXPECT_EQ("f", read(L"dst\\f.txt"));
        std::vector<std::wstring> names = list(L"");
        ASSERT_EQ(2u, names.size());
        // The two names come in no fixed order, so the one that is not dst is taken.
        std::wstring aside = names[0] == L"dst" ? names[1] : names[0];
        EXPECT_EQ(0u, aside.find(L"dst~"));
        // "dst~" has 4 characters and the hex digits add 8, which makes 12; the digit check below
        // therefore starts at index 4.
        EXPECT_EQ(12u, aside.size());
        EXPECT_EQ(std::wstring::npos, aside.find_first_not_of(L"0123456789abcdef", 4));
        EXPECT_EQ("open", read(aside + L"\\open.txt"));
    } else {
        // Windows refuses to move the destination aside: both stay as they were.
        EXPECT_EQ("f", read(L"src\\f.txt"));
        EXPECT_EQ("open", read(L"dst\\open.txt"));
    }
}

} // namespace
