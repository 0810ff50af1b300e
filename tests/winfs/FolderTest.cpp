/*
 * Checks creating folders, testing paths, listing ancestors and turning shell item URIs into file
 * URIs, and which URIs the file system manager accepts. createFolder has three outcomes that the
 * tests keep apart: true when the folder is there afterwards, false for a drive that does not
 * exist, and a CError for the other failures. Paths and system error texts that differ between
 * machines are asked of Windows at run time, and URIs are compared as text.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include "rilo/CError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/IConstEnum.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/IIcon.h"
#include "rilo/IIconFactory.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CItemIDList.h"
#include "rilo/win32/WinHelpers.h"
#include "winfsSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace winfstest;

namespace {

// Uses the enumerator up, so it serves for one comparison. An item that is not an IURI comes out
// of the cast as null and is listed as "<null>", which shows up as a mismatch instead of a crash.
std::vector<std::wstring> texts(IConstEnum* e) {
    std::vector<std::wstring> out;
    while (e->hasMore()) out.push_back(uriText(dynamic_cast<const IURI*>(e->next().get())));
    return out;
}

class WindowsFolders : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        fs = adopt(new CFileSystem());
    }
    // Takes the system's own text for the error code, so the expected message fits any display
    // language.
    std::wstring createError(const IURI* u, unsigned code) {
        return L"Error creating folder '" + uriText(u) + L"' (" + show(getSystemErrorText(code)) + L").";
    }
    P<CFileSystem> fs;
};

TEST_F(WindowsFolders, CreatesMissingLevelsParentsFirst) {
    P<IURI> deep = uriAt(L"a\\b\\c\\");
    // Three levels are missing here, and CreateDirectoryW makes just the last level of a path, so
    // the parents have to be created one by one before it.
    EXPECT_TRUE(fs->createFolder(deep.get(), false));
    EXPECT_TRUE(attributesOf(at(L"a\\b\\c")) & FILE_ATTRIBUTE_DIRECTORY);
    // With failIfExists false, a folder that is already there counts as success.
    EXPECT_TRUE(fs->createFolder(deep.get(), false));
    // Without the trailing slash too.
    EXPECT_TRUE(fs->createFolder(uriAt(L"a\\b\\d").get(), false));
    EXPECT_TRUE(attributesOf(at(L"a\\b\\d")) & FILE_ATTRIBUTE_DIRECTORY);
    try {
        // The same folder with failIfExists true is an error that carries ERROR_ALREADY_EXISTS.
        fs->createFolder(deep.get(), true);
        ADD_FAILURE() << "created";
    } catch (const CError& e) {
        EXPECT_EQ(createError(deep.get(), ERROR_ALREADY_EXISTS), show(e.getDescription()));
    }
}

TEST_F(WindowsFolders, AFileIsNoFolder) {
    writeFile(at(L"a.txt"), "a");
    // The closing backslash makes the second URI look like a folder, but the file in its place
    // decides. The message is the same whatever failIfExists says.
    for (const wchar_t* name : {L"a.txt", L"a.txt\\"}) {
        for (bool failIfExists : {false, true}) {
            SCOPED_TRACE(testing::Message() << plain(String(name)) << " " << failIfExists);
            P<IURI> u = uriAt(name);
            try {
                fs->createFolder(u.get(), failIfExists);
                ADD_FAILURE() << "created";
            } catch (const CError& e) {
                EXPECT_EQ(L"Error creating folder '" + uriText(u.get()) + L"' - the URI specified is not a folder.",
                          show(e.getDescription()));
            }
        }
    }
    // The failed attempts must not have replaced or emptied the file.
    EXPECT_EQ("a", readFile(at(L"a.txt")));
}

TEST_F(WindowsFolders, ADriveRootIsThereOrNot) {
    EXPECT_TRUE(fs->createFolder(uri("file:///C:/").get(), false));
    // A drive that is not there is not made (the prefix has only C: and Z:).
    ASSERT_EQ(DRIVE_NO_ROOT_DIR, GetDriveTypeW(L"Q:\\"));
    // A missing drive gives false instead of an exception, even with failIfExists set and with the
    // slash after the drive left out.
    EXPECT_FALSE(fs->createFolder(uri("file:///Q:/").get(), false));
    EXPECT_FALSE(fs->createFolder(uri("file:///Q:").get(), true));
    P<IURI> root = uri("file:///C:/");
    try {
        fs->createFolder(root.get(), true);
        ADD_FAILURE() << "created";
    } catch (const CError& e) {
        EXPECT_EQ(createError(root.get(), ERROR_ALREADY_EXISTS), show(e.getDescription()));
    }
}

TEST_F(WindowsFolders, PathExistsForFoldersOnly) {
    makeFolder(L"dir");
    writeFile(at(L"f.txt"), "f");
    // A folder path of 300 characters takes the long-path form.
    std::wstring longName = at(L"");
    std::wstring level(60, L'n');
    std::wstring relative;
    // Each round adds 61 characters, 60 letters and a backslash. A scratch path of 50 characters
    // grows to 111, 172, 233, 294 and 355, so five levels are made.
    while (longName.size() + relative.size() < 300) {
        relative += level;
        // Without the prefix Windows limits a path to MAX_PATH, 260 characters, and the deeper
        // levels could not be made.
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + at(relative)).c_str(), nullptr)) << GetLastError();
        relative += L"\\";
    }
    // A URI without a usable path, an empty one and a null pointer all answer false without
    // throwing. A drive root counts as a folder with or without its slash.
    struct Case {
        P<IURI> u;
        bool exists;
    } cases[] = {
        {uriAt(L"dir"), true},          {uriAt(L"dir\\"), true},          {uriAt(L"f.txt"), false},
        {uriAt(L"missing\\"), false},   {uri("file:///"), false},         {uri(""), false},
        {uriAt(relative), true},        {uri("file:///C:/"), true},       {uri("file:///C:"), true},
        {P<IURI>(), false},
    };
    ISystem* s = getSystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(c.u ? c.u->toString() : String("<null>")));
        EXPECT_EQ(c.exists, s->pathExists(c.u.get()));
    }
    // Goes from the deepest level up, because RemoveDirectoryW takes empty folders only. With five
    // levels the backslashes found are at 304, 243, 182, 121 and 60, and the search then ends with
    // npos. The test for k > 0 keeps k - 1 from wrapping around.
    for (size_t k = relative.rfind(L'\\'); k != std::wstring::npos && k > 0; k = relative.rfind(L'\\', k - 1))
        RemoveDirectoryW((L"\\\\?\\" + at(relative.substr(0, k))).c_str());
}

TEST_F(WindowsFolders, AncestorsOfAShellItemRunFromTheDesktop) {
    makeFolder(L"x");
    makeFolder(L"x\\y");
    LPITEMIDLIST parsed = nullptr;
    ASSERT_EQ(S_OK, SHParseDisplayName(at(L"x\\y").c_str(), nullptr, &parsed, 0, nullptr));
    CItemIDList list(parsed, false);
    P<IURI> shell = CItemIDList::toShellURI(list, false);

    std::vector<std::wstring> want = {uriText(specialFolderURI(CSIDL_DESKTOP).get()),
                                      uriText(specialFolderURI(CSIDL_DRIVES).get())};
    EXPECT_EQ(L"shellid:/", want[0]);
    // One folder URI per level, from the drive root down to the item itself.
    std::wstring path = at(L"x\\y\\");
    for (size_t k = path.find(L'\\'); k != std::wstring::npos; k = path.find(L'\\', k + 1))
        want.push_back(uriText(fileURI(path.substr(0, k + 1)).get()));
    // Holds only while the temporary folder is on drive C:.
    EXPECT_EQ(L"file:///C:/", want[2]);
    EXPECT_EQ(want, texts(fs->getAncestors(shell.get()).get()));

    // The desktop is the single root, the same URI that starts the ancestor list.
    EXPECT_EQ(std::vector<std::wstring>{want[0]}, texts(fs->getRootObjects().get()));
}

TEST_F(WindowsFolders, ShellItemsInFileForm) {
    wchar_t desktop[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
    // The root of the shell's tree turns into the user's desktop folder on disk.
    EXPECT_EQ(uriText(fileURI(std::wstring(desktop) + L"\\").get()), uriText(toFileURI(uri("shellid:/").get()).get()));
    P<IURI> file = uriAt(L"f.txt");
    // A file URI comes back unchanged; a scheme that is neither file nor shell item is refused
    // with an error type of its own.
    EXPECT_EQ(uriText(file.get()), uriText(toFileURI(file.get()).get()));
    EXPECT_THROW(toFileURI(uri("registry:HKEY_CURRENT_USER/x").get()), CURITypeNotSupportedError);
    // "My Computer" has no path.
    try {
        toFileURI(specialFolderURI(CSIDL_DRIVES).get());
        ADD_FAILURE() << "a path";
    } catch (const CError& e) {
        EXPECT_EQ(L"The ITEMIDLIST does not refer to a path.", show(e.getDescription()));
    }
    // The network folder: Windows gives no path, Wine a "::{class}" text; both fail.
    P<CItemIDList> network = specialFolderIDList(CSIDL_NETWORK);
    // The system may have no network folder to offer, and then there is nothing to check.
    if (network) {
        EXPECT_THROW(idListToPath(*network, false), CError);
    }
    // A folder id without a location.
    EXPECT_TRUE(specialFolderURI(0x7F).isNull());
    EXPECT_TRUE(specialFolderIDList(0x7F).isNull());
}

TEST(WindowsFileSystemManager, ServesFileAndShellURIs) {
    IFileSystemManager* manager = getFileSystemManager().get();
    // The scheme is matched without regard to case, and text without a scheme is not supported.
    struct Case {
        const char* uri;
        bool supported;
    } cases[] = {{"file:///C:/a.txt", true}, {"shellid:/1f50", true}, {"FILE:///C:/", true},
                 {"registry:HKEY_CURRENT_USER/x", false}, {"a.txt", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(c.supported, manager->supportsURI(uri(c.uri).get()));
    }
    EXPECT_TRUE(manager->getIcon().isNull());

    // The Windows file system's own icon is a picture of 16 by 16.
    P<CFileSystem> fs = adopt(new CFileSystem());
    P<IURI> icon = fs->getIcon();
    ASSERT_FALSE(icon.isNull());
    // The icon is handed out as a URI that names an embedded resource; the icon factory turns it
    // into a picture.
    EXPECT_TRUE(icon->isScheme(String("embeddedresourceicon")));
    P<IIcon> loaded = getIconFactory()->loadIcon(icon.get(), Size{16, 16});
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(16, loaded->getSize().width);
    EXPECT_EQ(16, loaded->getSize().height);
    EXPECT_EQ(std::vector<std::wstring>{L"shellid:/"}, texts(manager->getRootObjects().get()));
}

} // namespace
