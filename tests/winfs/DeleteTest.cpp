/*
 * Checks the three delete operations of CFileSystem on real files, folders and links. They share
 * one contract: true when the item was removed, false when there was nothing to remove or the URI
 * names no path of this file system, and a CError with the path and the system's reason when
 * Windows refuses. The second argument chooses between deleting for good and moving to the recycle
 * bin, whose contents are looked up in the trash folder that Wine uses. The link test needs a
 * folder prepared outside and is skipped without it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "rilo/CError.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/WinHelpers.h"
#include "winfsSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace winfstest;

namespace {

// Where the shell's recycle bin keeps items under Wine: $XDG_DATA_HOME/Trash/files.
std::wstring trashFiles() {
    wchar_t home[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"XDG_DATA_HOME", home, MAX_PATH);
    // GetEnvironmentVariableW returns 0 for an unset variable and the needed size when the buffer
    // is too small; in both cases there is no usable path, and the result is empty.
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    std::wstring path = L"Z:" + std::wstring(home) + L"/Trash/files/";
    for (wchar_t& c : path) if (c == L'/') c = L'\\';
    return path;
}

class WindowsDelete : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        fs = adopt(new CFileSystem());
        // Names that no other program or test puts in the trash.
        tag = L"tovi2_winfs_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
              std::to_wstring(reinterpret_cast<uintptr_t>(this));
    }
    std::wstring deleteError(const std::wstring& path, unsigned code) {
        return L"Error deleting the file '" + path + L"' (" + show(getSystemErrorText(code)) + L").";
    }
    std::wstring folderError(const std::wstring& path, unsigned code) {
        return L"Error deleting folder '" + path + L"' (" + show(getSystemErrorText(code)) + L").";
    }
    P<CFileSystem> fs;
    std::wstring tag;
};

// The read-only bit does not stop a deletion, and a missing parent folder counts as a missing
// file: the answer is false, with no error.
TEST_F(WindowsDelete, DeletesFiles) {
    writeFile(at(L"plain.txt"), "x");
    writeFile(at(L"ro.txt"), "x");
    SetFileAttributesW(at(L"ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    struct Case {
        const wchar_t* name;
        bool answer;
    } cases[] = {{L"plain.txt", true}, {L"ro.txt", true}, {L"missing.txt", false}, {L"none\\missing.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(String(c.name)));
        EXPECT_EQ(c.answer, fs->deleteFile(uriAt(c.name).get(), false));
        EXPECT_FALSE(exists(at(c.name)));
    }
    // Refused without looking: nothing that names a path of this file system.
    writeFile(at(L"kept.txt"), "x");
    P<IURI> empty = uri(""), desktop = specialFolderURI(CSIDL_DESKTOP), other = uri("registry:HKEY_CURRENT_USER/x");
    for (const IURI* u : {empty.get(), desktop.get(), other.get()}) {
        EXPECT_FALSE(fs->deleteFile(u, false));
        EXPECT_FALSE(fs->deleteFolder(u, false));
        EXPECT_FALSE(fs->deleteFolderRecursive(u, false));
    }
    EXPECT_FALSE(fs->deleteFile(nullptr, true));
    EXPECT_TRUE(exists(at(L"kept.txt")));
}

// Windows refuses to delete a read-only file, so the bit has to go first. When the deletion then
// fails, it has to be put back, or a failed call would still have changed the file.
TEST_F(WindowsDelete, AFileHeldOpenKeepsItsReadOnlyBit) {
    std::wstring path = at(L"held.txt");
    writeFile(path, "x");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // Share mode 0 keeps others from opening or deleting the file until the handle is closed.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    try {
        fs->deleteFile(uriAt(L"held.txt").get(), false);
        ADD_FAILURE() << "deleted";
    } catch (const CError& e) {
        EXPECT_EQ(deleteError(path, ERROR_SHARING_VIOLATION), show(e.getDescription()));
    }
    CloseHandle(h);
    EXPECT_TRUE(exists(path));
    EXPECT_TRUE(attributesOf(path) & FILE_ATTRIBUTE_READONLY);
}

// Without recursion only an empty folder goes: with a file inside, the call throws
// ERROR_DIR_NOT_EMPTY and the file stays. A second call on a removed folder answers false.
TEST_F(WindowsDelete, DeletesFoldersAndTrees) {
    makeFolder(L"empty");
    makeFolder(L"full");
    writeFile(at(L"full\\a.txt"), "a");
    EXPECT_TRUE(fs->deleteFolder(uriAt(L"empty\\").get(), false));
    EXPECT_FALSE(exists(at(L"empty")));
    EXPECT_FALSE(fs->deleteFolder(uriAt(L"empty\\").get(), false));
    try {
        fs->deleteFolder(uriAt(L"full\\").get(), false);
        ADD_FAILURE() << "removed";
    } catch (const CError& e) {
        EXPECT_EQ(folderError(at(L"full\\"), ERROR_DIR_NOT_EMPTY), show(e.getDescription()));
    }
    EXPECT_TRUE(exists(at(L"full\\a.txt")));

    // Depth first, read-only files too; the URI may name the folder without its slash.
    for (const wchar_t* top : {L"tree\\", L"tree"}) {
        SCOPED_TRACE(plain(String(top)));
        makeFolder(L"tree");
        makeFolder(L"tree\\x");
        makeFolder(L"tree\\x\\y");
        makeFolder(L"tree\\x\\empty");
        writeFile(at(L"tree\\x\\y\\deep.txt"), "d");
        writeFile(at(L"tree\\ro.txt"), "r");
        // One read-only file lies deep and one at the top, so the bit has to be dealt with on both
        // levels.
        SetFileAttributesW(at(L"tree\\x\\y\\deep.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        SetFileAttributesW(at(L"tree\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(fs->deleteFolderRecursive(uriAt(top).get(), false));
        EXPECT_FALSE(exists(at(L"tree")));
    }
    EXPECT_FALSE(fs->deleteFolderRecursive(uriAt(L"tree\\").get(), false));
}

// One body serves the three operations through a pointer to member. With the recycle bin,
// deleteFolder takes a folder together with its contents, which the plain delete refuses.
TEST_F(WindowsDelete, UndoableDeletesGoToTheRecycleBin) {
    std::wstring trash = trashFiles();
    ASSERT_FALSE(trash.empty()) << "XDG_DATA_HOME is not set";
    struct Case {
        const wchar_t* kind;
        bool folder;
        bool (CFileSystem::*operation)(const IURI*, bool);
    } cases[] = {
        {L"file", false, &CFileSystem::deleteFile},
        {L"folder", true, &CFileSystem::deleteFolder},
        {L"tree", true, &CFileSystem::deleteFolderRecursive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(String(c.kind)));
        std::wstring name = tag + L"_" + c.kind;
        if (c.folder) {
            makeFolder(name);
            writeFile(at(name + L"\\inside.txt"), "i");
        } else {
            writeFile(at(name), "f");
        }
        EXPECT_TRUE((fs.get()->*c.operation)(uriAt(c.folder ? name + L"\\" : name).get(), true));
        EXPECT_FALSE(exists(at(name)));
        // The item is looked up in the trash by its plain name, which is why the tag has to be
        // unlike anything already there.
        EXPECT_TRUE(exists(trash + name));
        if (c.folder) {
            EXPECT_TRUE(exists(trash + name + L"\\inside.txt"));
        }
        // Cleans the trash for either kind of item: removeTree is for the folders, DeleteFileW for
        // the single file. The .trashinfo record lies in the info folder beside files.
        removeTree(trash + name);
        DeleteFileW((trash + name).c_str());
        DeleteFileW((trash + L"..\\info\\" + name + L".trashinfo").c_str());
        // Gone: nothing to bin.
        EXPECT_FALSE((fs.get()->*c.operation)(uriAt(name).get(), true));
    }
}

TEST_F(WindowsDelete, AnUndoableDeleteOfAWildcardBinsNothing) {
    std::wstring trash = trashFiles();
    writeFile(at(tag + L"_1.log"), "1");
    writeFile(at(tag + L"_2.log"), "2");
    for (const wchar_t* pattern : {L"*.log", L"?.log"}) {
        std::wstring name = tag + L"_" + pattern;
        EXPECT_FALSE(fs->deleteFile(uriAt(name).get(), true));
        EXPECT_FALSE(fs->deleteFile(fileURI(L"\\\\?\\" + at(name)).get(), true));
    }
    EXPECT_TRUE(exists(at(tag + L"_1.log")));
    EXPECT_TRUE(exists(at(tag + L"_2.log")));
    EXPECT_FALSE(exists(trash + tag + L"_1.log"));
}

// The link fixture: a folder "tree" holding a Unix link "link" to the folder "target",
// which holds keep.txt (made by the test run, outside Windows).
std::wstring linkFixture() {
    const char* dir = std::getenv("WINFS_LINK_FIXTURE");
    if (!dir || !*dir) return std::wstring();
    std::wstring path = L"Z:";
    for (const char* p = dir; *p; ++p) path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    return path + L"\\";
}

// A recursive delete that followed the link would empty the target folder, which lies outside the
// tree it was given. This holds whether the link is met inside the tree or named as the top
// folder.
TEST(WindowsDeleteLinks, AFolderLinkIsRemovedNotEntered) {
    std::wstring fixture = linkFixture();
    if (fixture.empty()) GTEST_SKIP() << "run through ctest for the link fixture";
    // With a plain folder in place of the link the test would prove nothing, so it stops here
    // unless Windows sees a directory that is a reparse point.
    ASSERT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              attributesOf(fixture + L"tree\\link") & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    P<CFileSystem> fs = adopt(new CFileSystem());
    // The link inside a tree and the link itself as the top folder.
    struct Case {
        const wchar_t* top;
        const wchar_t* named;
    } cases[] = {{L"tree\\", L"tree\\link"}, {L"tree\\link\\", L"tree\\link"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(String(c.top)));
        try {
            // Windows removes the link; Wine cannot, and says so for the link.
            EXPECT_TRUE(fs->deleteFolderRecursive(fileURI(fixture + c.top).get(), false));
        } catch (const CError& e) {
            std::wstring text = show(e.getDescription());
            // Compared only up to the opening bracket: the text must name the link as the folder
            // that failed, while the system's reason is left open.
            EXPECT_EQ(0u, text.find(L"Error deleting folder '" + fixture + c.named + L"' (")) << plain(e.getDescription());
        }
        // Checked after either outcome, removal or error.
        EXPECT_EQ("keep", readFile(fixture + L"target\\keep.txt"));
    }
}

} // namespace
