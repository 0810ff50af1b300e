/*
 * Checks which registered file system CFileSystemManager hands an operation to, and what it
 * answers when none accepts the URI or volume id. Recording file systems log each call that
 * reaches them, so the log tells who was chosen, while outcome() turns a result or an exception
 * into text that a table can hold. Other tests cover the answers combined from several file
 * systems, the arguments refused before any file system is called, and the shared manager
 * instance. An empty log is the proof that nothing was passed on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rilo/CFileNotFoundError.h"
#include "rilo/CFileSystemManager.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidVolumeIDError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/interfaceCast.h"

#include "fsStandIns.h"

using namespace rilo;
using namespace fstest;

namespace {

// Each operation gets both a URI and a volume id and uses the one it needs, so that all fit one
// table; the answer is reduced to text.
typedef std::function<std::string(IFileSystemManager&, const IURI*, const String&)> Call;

std::string yesNo(bool b) { return b ? "true" : "false"; }

// Runs the call and names its outcome: its answer, or the class of its error.
std::string outcome(const std::function<std::string()>& call) {
    // An error of a class not listed here leaves this function and fails the running test instead
    // of passing as an outcome.
    try {
        return call();
    } catch (const CURITypeNotSupportedError& e) {
        // The error keeps no URI; its description names the one it was raised for.
        std::string d = plain(e.getDescription());
        // Takes the 14 characters of "other:/d/f.txt" out of the description. For a null URI
        // nothing is found and the bare class name is returned.
        size_t at = d.find("other:");
        return at == std::string::npos ? "CURITypeNotSupportedError" : "CURITypeNotSupportedError " + d.substr(at, 14);
    } catch (const CInvalidVolumeIDError&) {
        return "CInvalidVolumeIDError";
    } catch (const CFileNotFoundError&) {
        return "CFileNotFoundError";
    } catch (const CInvalidArgError&) {
        return "CInvalidArgError";
    }
}

// Two file systems that accept the same scheme and volume prefix, so that only the manager's
// search order decides which one is called.
struct Managed {
    Log log;
    P<CRecordingFileSystem> a = adopt(new CRecordingFileSystem("A", &log, {"test"}, "vol:"));
    P<CRecordingFileSystem> b = adopt(new CRecordingFileSystem("B", &log, {"test"}, "vol:"));
    P<CFileSystemManager> manager = adopt(new CFileSystemManager());
    Managed() {
        manager->registerFileSystem(a.get());
        manager->registerFileSystem(b.get());
        // Only B needs this, as copyFile is expected to go to it. Without it the interface's own
        // copyFile would run after the call is logged.
        b->copyBehaviour = [] {};
    }
};

// The search order differs by operation: volumes, cursors, file objects and copies go to B,
// registered last, while shell checks, file information, folder creation and deletes go to A,
// registered first. When none accepts, deletes answer false and the others raise an error.
TEST(FileSystemManager, RoutesEachOperation) {
    struct Case {
        const char* name;
        Call call;
        const char* received;    // with both file systems accepting
        const char* whenNone;    // with none accepting
    } cases[] = {
        {"getVolumeOf", [](IFileSystemManager& m, const IURI* u, const String&) { m.getVolumeOf(u); return std::string("ok"); },
         "B.getVolumeOf test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"getVolume", [](IFileSystemManager& m, const IURI*, const String& id) { m.getVolume(id); return std::string("ok"); },
         "B.getVolume vol:7", "CInvalidVolumeIDError"},
        {"getFreeSpace", [](IFileSystemManager& m, const IURI* u, const String&) { return std::to_string(m.getFreeSpace(u)); },
         "B.getFreeSpace test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"getAncestors", [](IFileSystemManager& m, const IURI* u, const String&) { m.getAncestors(u); return std::string("ok"); },
         "B.getAncestors test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"openFolderCursor", [](IFileSystemManager& m, const IURI* u, const String&) { m.openFolderCursor(u, String("*.txt")); return std::string("ok"); },
         "B.openFolderCursor *.txt test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"openShellFolderCursor", [](IFileSystemManager& m, const IURI* u, const String&) { m.openShellFolderCursor(u); return std::string("ok"); },
         "B.openShellFolderCursor test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"getFileObject", [](IFileSystemManager& m, const IURI* u, const String&) { m.getFileObject(u); return std::string("ok"); },
         "B.getFileObject test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"isShellURI", [](IFileSystemManager& m, const IURI* u, const String&) { return yesNo(m.isShellURI(u)); },
         "A.isShellURI test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"getFileInformation", [](IFileSystemManager& m, const IURI* u, const String&) { m.getFileInformation(u); return std::string("ok"); },
         "A.getFileInformation test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"createFolder", [](IFileSystemManager& m, const IURI* u, const String&) { return yesNo(m.createFolder(u, true)); },
         "A.createFolder failIfExists test:/d/f.txt", "CURITypeNotSupportedError other:/d/f.txt"},
        {"deleteFile", [](IFileSystemManager& m, const IURI* u, const String&) { return yesNo(m.deleteFile(u, true)); },
         "A.deleteFile undoable test:/d/f.txt", "false"},
        {"deleteFolder", [](IFileSystemManager& m, const IURI* u, const String&) { return yesNo(m.deleteFolder(u, false)); },
         "A.deleteFolder test:/d/f.txt", "false"},
        {"deleteFolderRecursive", [](IFileSystemManager& m, const IURI* u, const String&) { return yesNo(m.deleteFolderRecursive(u, true)); },
         "A.deleteFolderRecursive undoable test:/d/f.txt", "false"},
        // Without a file system for the destination the copy goes through streams,
        // which serve no such scheme.
        {"copyFile", [](IFileSystemManager& m, const IURI* u, const String&) { P<IURI> s = uri("test:/s.txt"); m.copyFile(s.get(), u, true, nullptr); return std::string("ok"); },
         "B.copyFile test:/s.txt test:/d/f.txt overwrite", "CFileNotFoundError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Managed both;
        P<IURI> accepted = uri("test:/d/f.txt");
        // The outcome is dropped here; the log alone says who was called.
        outcome([&] { return c.call(*both.manager, accepted.get(), String("vol:7")); });
        // One entry exactly: the other file system must not be tried as well.
        EXPECT_EQ(Log{c.received}, both.log);

        // A fresh pair, so that the log holds nothing from the accepted call.
        Managed none;
        P<IURI> refused = uri("other:/d/f.txt");
        // "nope:7" lacks the prefix "vol:", so the id is refused by both, as the URI is by its
        // scheme.
        EXPECT_EQ(c.whenNone, outcome([&] { return c.call(*none.manager, refused.get(), String("nope:7")); }));
        EXPECT_EQ(Log{}, none.log);
    }
}

// One file system saying yes is enough, whichever it is; gamma, known to neither, gives false.
TEST(FileSystemManager, AnswersAcceptanceFromAnyFileSystem) {
    Log log;
    P<CRecordingFileSystem> a = adopt(new CRecordingFileSystem("A", &log, {"alpha"}, "a:"));
    P<CRecordingFileSystem> b = adopt(new CRecordingFileSystem("B", &log, {"beta"}, "b:"));
    CFileSystemManager manager;
    struct Case {
        const char* text;
        bool supported;
        bool volumeID;
    } cases[] = {
        {"alpha:/x", true, true},
        {"beta:/x", true, true},
        {"gamma:/x", false, false},
    };
    manager.registerFileSystem(a.get());
    manager.registerFileSystem(b.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.supported, manager.supportsURI(uri(c.text).get()));
        // Takes the first letter of the URI, so "alpha:/x" gives the id "a:1", which matches A's
        // prefix "a:".
        std::string id = std::string(c.text, 1) + ":1";
        EXPECT_EQ(c.volumeID, manager.isVolumeID(String(id.c_str())));
    }
    // The recording supportsURI calls a method on its argument, so the manager has to answer for
    // null by itself.
    EXPECT_FALSE(manager.supportsURI(nullptr));
    EXPECT_TRUE(manager.getIcon() == nullptr);
    EXPECT_TRUE(manager.getReservedObject(a.get()) == nullptr);
    // Acceptance questions are not logged, so asking them leaves the log empty.
    EXPECT_EQ(Log{}, log);
}

// Reads the enumeration to its end and gives URIs and strings alike as text. It must not be null.
std::vector<std::string> texts(const P<IConstEnum>& e) {
    std::vector<std::string> out;
    while (e->hasMore()) {
        PC<IBase> item = e->next();
        if (const IURI* u = dynamic_cast<const IURI*>(item.get())) out.push_back(text(u));
        else out.push_back(plain(String(dynamic_cast<const IString*>(item.get()))));
    }
    return out;
}

// A is registered twice and counts twice, so its ids and roots come again after B's. No duplicates
// are removed.
TEST(FileSystemManager, CombinesVolumeIDsAndRootsInRegistrationOrder) {
    Log log;
    P<CRecordingFileSystem> a = adopt(new CRecordingFileSystem("A", &log, {"alpha"}));
    P<CRecordingFileSystem> b = adopt(new CRecordingFileSystem("B", &log, {"beta"}));
    a->volumeIDs = {"a1", "a2"};
    b->volumeIDs = {"b1"};
    a->roots = {"alpha:/"};
    b->roots = {"beta:/one/", "beta:/two/"};
    CFileSystemManager manager;
    manager.registerFileSystem(a.get());
    manager.registerFileSystem(b.get());
    manager.registerFileSystem(a.get());

    EXPECT_EQ((std::vector<std::string>{"a1", "a2", "b1", "a1", "a2"}), texts(manager.getVolumeIDs(String("osfs"))));
    EXPECT_EQ((std::vector<std::string>{"alpha:/", "beta:/one/", "beta:/two/", "alpha:/"}), texts(manager.getRootObjects()));
    EXPECT_EQ((Log{"A.getVolumeIDs osfs", "B.getVolumeIDs osfs", "A.getVolumeIDs osfs", "A.getRootObjects",
                   "B.getRootObjects", "A.getRootObjects"}),
              log);

    manager.unregisterFileSystem(a.get());
    // Unregistering takes off the first matching entry: A, B, A becomes B, A, and the ids now
    // start with b1.
    EXPECT_EQ((std::vector<std::string>{"b1", "a1", "a2"}), texts(manager.getVolumeIDs(String())));
    manager.unregisterFileSystem(a.get());
    // By now A has no entry left, and this extra call changes nothing.
    manager.unregisterFileSystem(a.get());
    EXPECT_EQ((std::vector<std::string>{"b1"}), texts(manager.getVolumeIDs(String())));
}

// Questions and deletes answer false for null, while the rest raise an error whose class depends
// on the operation. Passing null on would show in the log or be dereferenced by a recording
// supportsURI.
TEST(FileSystemManager, NullURIsReachNoFileSystem) {
    Managed m;
    P<IURI> file = uri("test:/f.txt");
    IFileSystemManager& fsm = *m.manager;
    EXPECT_FALSE(fsm.deleteFile(nullptr, false));
    EXPECT_FALSE(fsm.deleteFolderRecursive(nullptr, false));
    EXPECT_FALSE(fsm.fileExists(nullptr));
    EXPECT_FALSE(fsm.folderExists(nullptr));
    // The empty string is returned only if no error is raised, and then fails the comparison.
    EXPECT_EQ("CURITypeNotSupportedError", outcome([&] { fsm.getFileObject(nullptr); return std::string(); }));
    EXPECT_EQ("CURITypeNotSupportedError", outcome([&] { fsm.openFolderCursor(nullptr, String()); return std::string(); }));
    EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.copyFile(nullptr, file.get(), true, nullptr); return std::string(); }));
    EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.copyFile(file.get(), nullptr, true, nullptr); return std::string(); }));
    EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.moveFile(nullptr, file.get(), true); return std::string(); }));
    EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.moveFolder(nullptr, nullptr, true); return std::string(); }));
    EXPECT_EQ("CFileNotFoundError", outcome([&] { fsm.getFileSize(nullptr); return std::string(); }));
    EXPECT_EQ("CFileNotFoundError", outcome([&] { fsm.getFileTimes(nullptr); return std::string(); }));
    EXPECT_EQ(Log{}, m.log);
}

// A trailing slash marks a folder URI: file operations refuse "test:/d/", and moveFolder refuses
// "test:/f.txt". Each wrong URI is tried as source and as destination, with a good one at the
// other end, so that neither check can hide the other.
TEST(FileSystemManager, CopiesAndMovesRefuseEmptyAndFolderURIs) {
    Managed m;
    P<IURI> file = uri("test:/f.txt");
    P<IURI> folder = uri("test:/d/");
    P<IURI> empty = uri("");
    IFileSystemManager& fsm = *m.manager;
    const IURI* wrongFiles[] = {folder.get(), empty.get()};
    for (const IURI* wrong : wrongFiles) {
        EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.copyFile(wrong, file.get(), true, nullptr); return std::string(); }));
        EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.copyFile(file.get(), wrong, true, nullptr); return std::string(); }));
        EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.moveFile(wrong, file.get(), true); return std::string(); }));
        EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.moveFile(file.get(), wrong, true); return std::string(); }));
    }
    const IURI* wrongFolders[] = {file.get(), empty.get()};
    for (const IURI* wrong : wrongFolders) {
        EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.moveFolder(wrong, folder.get(), true); return std::string(); }));
        EXPECT_EQ("CInvalidArgError", outcome([&] { fsm.moveFolder(folder.get(), wrong, true); return std::string(); }));
    }
    // The schemes are accepted by both file systems, so only the shape of the URIs can have
    // stopped these calls.
    EXPECT_EQ(Log{}, m.log);
}

TEST(FileSystemManager, TheSingletonIsOneManager) {
    P<IFileSystemManager>& first = getFileSystemManager();
    // An assertion, not an expectation, because the lines below use the pointer.
    ASSERT_TRUE(first != nullptr);
    EXPECT_EQ(first.get(), getFileSystemManager().get());
    // The manager is a volume listener itself; that is how it can subscribe to file systems and
    // pass their events on.
    EXPECT_TRUE(interfaceCast<IFileSystemVolumeListener>(first.get()) != nullptr);
}

} // namespace
