/*
 * Moves folders inside an in-memory file system through CFileSystemManager::moveFolder and
 * compares the whole tree, the error text and the logged calls with what each case expects. A move
 * shows up as folder creations and file copies followed by one undoable recursive delete of the
 * source. The first test covers finished moves, a copy that fails half-way and plain refusals; the
 * second covers refusals that depend on how a URI is spelled. Each case builds its own tree, so no
 * case sees what another left.
 */
#include <gtest/gtest.h>

#include <string>

#include "rilo/CFileError.h"
#include "rilo/CFileSystemManager.h"

#include "fsStandIns.h"

using namespace rilo;
using namespace fstest;

namespace {

// In the form dump() gives: path, equals sign, contents, semicolon, in path order. Folders have no
// contents, hence "/A/=;".
const char* const TREE_A = "/A/=;/A/sub/=;/A/sub/a.txt=a;/A/sub/empty/=;/A/sub/y.txt=y;/A/x.txt=x;";
const char* const TREE_B = "/B/=;/B/sub/=;/B/sub/a.txt=a;/B/sub/empty/=;/B/sub/y.txt=y;/B/x.txt=x;";

// The folder /A/ with x.txt and the sub-folder sub/ holding y.txt.
void addTreeA(CMemFileSystem& mem) {
    // addFolder and addFile store just the one path, so each folder of the tree is added by
    // itself.
    mem.addFolder("/A/");
    mem.addFile("/A/x.txt", "x");
    mem.addFolder("/A/sub/");
    mem.addFile("/A/sub/y.txt", "y");
}

// With overwrite the old destination is replaced, not merged: old.txt is gone from TREE_B. In the
// failing case sub/ comes first, a.txt and empty/ arrive, then y.txt fails. The error names the
// inner folders, the partial copy stays, x.txt is not reached and the source is still whole,
// because it is deleted only after everything is copied.
TEST(FileSystemManagerMoveFolder, MovesTwoLevels) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        bool overwrite;
        bool destinationExists;
        const char* failPath;
        const char* error;  // null: moved
        const char* after;
    } cases[] = {
        {"into a new folder", "mem:/A/", "mem:/B/", false, false, "", nullptr, TREE_B},
        {"onto a folder, no overwrite", "mem:/A/", "mem:/B/", false, true, "", "Error moving folder 'mem:/A/' to 'mem:/B/'. The folder already exists.",
         "/A/=;/A/sub/=;/A/sub/a.txt=a;/A/sub/empty/=;/A/sub/y.txt=y;/A/x.txt=x;/B/=;/B/old.txt=old;"},
        {"onto a folder, overwrite", "mem:/A/", "mem:/B/", true, true, "", nullptr, TREE_B},
        {"a file copy failing below", "mem:/A/", "mem:/B/", false, false, "/A/sub/y.txt", "Error moving folder 'mem:/A/sub/' to 'mem:/B/sub/'.",
         "/A/=;/A/sub/=;/A/sub/a.txt=a;/A/sub/empty/=;/A/sub/y.txt=y;/A/x.txt=x;/B/=;/B/sub/=;/B/sub/a.txt=a;/B/sub/empty/=;"},
        {"into itself", "mem:/A/", "mem:/A/", true, false, "", "Error moving folder 'mem:/A/' to 'mem:/A/'.", TREE_A},
        {"into its sub-folder", "mem:/A/", "mem:/A/sub/", false, false, "", "Error moving folder 'mem:/A/' to 'mem:/A/sub/'.", TREE_A},
        {"onto its parent", "mem:/A/sub/", "mem:/A/", true, false, "", "Error moving folder 'mem:/A/sub/' to 'mem:/A/'.", TREE_A},
        {"a name that only begins alike", "mem:/A/", "mem:/AB/", false, false, "", nullptr,
         "/AB/=;/AB/sub/=;/AB/sub/a.txt=a;/AB/sub/empty/=;/AB/sub/y.txt=y;/AB/x.txt=x;"},
    };
    // The cursor walks a folder in name order: sub/ before x.txt, a.txt before y.txt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        P<CMemFileSystem> mem = adopt(new CMemFileSystem(&log));
        addTreeA(*mem);
        mem->addFile("/A/sub/a.txt", "a");
        mem->addFolder("/A/sub/empty/");
        if (c.destinationExists) {
            mem->addFolder("/B/");
            mem->addFile("/B/old.txt", "old");
        }
        // An empty failPath lets each copy through, as the paths used here start with a slash.
        mem->failPath = c.failPath;
        CFileSystemManager manager;
        manager.registerFileSystem(mem.get());

        std::string error;
        try {
            manager.moveFolder(uri(c.from).get(), uri(c.to).get(), c.overwrite);
        } catch (const CFileError& e) {
            error = plain(e.getDescription());
            EXPECT_TRUE(e.getURI() == nullptr);
        }
        // An empty text stands for a move that raised no error.
        EXPECT_EQ(c.error ? c.error : "", error);
        EXPECT_EQ(c.after, mem->dump());
        bool sentAway = false;
        for (const std::string& call : log) {
            if (call == std::string("mem.deleteFolderRecursive ") + c.from + " undoable") sentAway = true;
        }
        // The source must be sent away, undoable, exactly when the move succeeds. After a failure
        // it may be the only full copy.
        EXPECT_EQ(c.error == nullptr, sentAway);
        // Matches the cases moving /A/ into itself or into /A/sub/, which must be refused before
        // any logged call.
        if (c.error && std::string(c.error).find("folder 'mem:/A/' to 'mem:/A/") != std::string::npos) {
            EXPECT_EQ(Log{}, log);
        }
    }
}

// Into itself or onto a folder holding it under any spelling, or from a source that is
// not there: refused before anything is copied or deleted.
TEST(FileSystemManagerMoveFolder, RefusesBeforeTouchingEitherTree) {
    // The spellings reach the same folder by an escape (%41 is A), by dot segments or by letter
    // case. With overwrite the destination is replaced, so one that holds the source would take
    // the source with it. In the last row /B/ exists and must survive a move whose source is
    // missing.
    struct Case {
        const char* from;
        const char* to;
        bool overwrite;
    } cases[] = {
        {"mem:/A/", "mem:/%41/sub/", false},
        {"mem:/A/", "mem:/X/../A/sub/", false},
        {"mem:/A/", "mem:/./A/sub/", false},
        {"mem:/A/", "mem:/a/SUB/", true},
        {"mem:/A/sub/", "mem:/%41/", true},
        {"mem:/A/sub/", "mem:/X/../A/", true},
        {"mem:/A/sub/", "mem:/./a/", true},
        {"mem:/%41/sub/", "mem:/A/", true},
        {"mem:/missing/", "mem:/B/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        Log log;
        P<CMemFileSystem> mem = adopt(new CMemFileSystem(&log));
        addTreeA(*mem);
        mem->addFolder("/B/");
        mem->addFile("/B/old.txt", "old");
        const std::string before = mem->dump();
        CFileSystemManager manager;
        manager.registerFileSystem(mem.get());
        P<IURI> from = uri(c.from), to = uri(c.to);
        std::string error;
        try {
            manager.moveFolder(from.get(), to.get(), c.overwrite);
        } catch (const CFileError& e) {
            error = plain(e.getDescription());
        }
        // The expected message uses the URIs' own text rather than the literals of the table.
        EXPECT_EQ("Error moving folder '" + text(from.get()) + "' to '" + text(to.get()) + "'.", error);
        EXPECT_EQ(before, mem->dump());
        // Comparing trees alone would miss a copy that was made and undone; the empty log rules
        // that out.
        EXPECT_EQ(Log{}, log);
    }
}

} // namespace
