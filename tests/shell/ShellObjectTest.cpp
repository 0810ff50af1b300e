/*
 * Exercises the objects that the file system hands out for shell URIs: files and folders on disk,
 * the network folder and the desktop. Changes made through an object are checked against Windows
 * itself, and changes made through Windows are checked by reading an object. Further tests cover
 * the shell folder beneath them, which turns names into item ID lists and finds icons, and the
 * ancestors of a path. The tests share one file system object, made anew in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rilo/CReadOnlyError.h"
#include "rilo/IConstEnum.h"
#include "rilo/win32/CDesktopFileObject.h"
#include "rilo/win32/CFileSystemFileObject.h"
#include "rilo/win32/CShellFileObject.h"
#include "rilo/win32/CShellFolder.h"
#include "rilo/win32/iconURIs.h"
#include "shellTestSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace shelltest;

namespace {

class ShellObject : public ShellFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so its state is ready before the test body asks for
        // paths and URIs.
        ShellFixture::SetUp();
        fs = adopt(new CFileSystem());
    }
    P<CFileSystem> fs;
};

TEST_F(ShellObject, SettersChangeTheFile) {
    P<IFileObject> object = fs->getFileObject(shellURIOf(at(L"a.txt"), false).get());
    ASSERT_TRUE(dynamic_cast<CShellFileObject*>(object.get()));
    // Gives the file a known start with a bit that setAttributes does not manage; each case below
    // expects the archive bit to survive.
    SetFileAttributesW(at(L"a.txt").c_str(), FILE_ATTRIBUTE_ARCHIVE);
    struct Case {
        uint32_t bits;
        DWORD windows;
    } cases[] = {
        {3, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
        {0, FILE_ATTRIBUTE_ARCHIVE},
        {1, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
        {2, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
        {0, FILE_ATTRIBUTE_ARCHIVE},
    };
    // The cases run in order on one file, so each also tests a transition. From 3 to 0 both bits
    // must be cleared on a file that is read-only at that moment, and from 1 to 2 one bit goes
    // while the other comes.
    for (const Case& c : cases) {
        object->setAttributes(c.bits);
        EXPECT_EQ(c.windows, GetFileAttributesW(at(L"a.txt").c_str()));
        EXPECT_EQ(c.bits, object->getAttributes());
    }

    int64_t written = object->getLastWriteTime();
    // One hour earlier in microseconds, 3600 * 1000000, so that a setter that does nothing is
    // noticed.
    int64_t created = object->getCreationTime() - 3600LL * 1000000;
    object->setCreationTime(created);
    EXPECT_EQ(created, object->getCreationTime());
    // Read through a fresh object, so the value comes from the file and shows that setting the
    // creation time left the last write time alone.
    EXPECT_EQ(written, adopt(new CFileSystemFileObject(uriAt(L"a.txt").get()))->getLastWriteTime());
}

TEST_F(ShellObject, HiddenAndReadOnlyEachAlone) {
    struct Case {
        const wchar_t* name;
        DWORD windows;
        uint32_t bits;
    } cases[] = {
        {L"hidden.txt", FILE_ATTRIBUTE_HIDDEN, IFileObject::ATTRIBUTE_HIDDEN},
        {L"readonly.txt", FILE_ATTRIBUTE_READONLY, IFileObject::ATTRIBUTE_READONLY},
        {L"both.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY,
         IFileObject::ATTRIBUTE_HIDDEN | IFileObject::ATTRIBUTE_READONLY},
        {L"neither.txt", FILE_ATTRIBUTE_NORMAL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << plain(String(c.name)));
        writeFile(at(c.name), "x");
        // Set before the object is made, so the object meets the file with its final attributes.
        SetFileAttributesW(at(c.name).c_str(), c.windows);
        P<IFileObject> object = fs->getFileObject(shellURIOf(at(c.name), false).get());
        ASSERT_TRUE(dynamic_cast<CShellFileObject*>(object.get()));
        EXPECT_EQ(c.bits, object->getAttributes());
        // Windows refuses to delete a file while it is read-only, so the attributes are reset
        // before the test ends.
        SetFileAttributesW(at(c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(ShellObject, TheNetworkFolderIsReadOnly) {
    P<IURI> network = specialFolderURI(CSIDL_NETWORK);
    // The URI can be null, and the next statement would pass that on, so the test stops here in
    // that case.
    ASSERT_TRUE(network);
    P<IFileObject> object = fs->getFileObject(network.get());
    EXPECT_EQ(0, object->getKind());
    // The first eight characters are exactly "shellid:". The rest of the URI is left out of the
    // comparison.
    EXPECT_EQ(L"shellid:", uriText(object->getURI()).substr(0, 8));
    EXPECT_EQ(UINT64_MAX, object->getSize());
    EXPECT_THROW(object->setAttributes(0), CReadOnlyError);
}

TEST_F(ShellObject, TheDesktop) {
    P<IFileObject> desktop = fs->getFileObject(uri("shellid:/").get());
    // The URI with nothing after the slash leads to a class of its own, not to CShellFileObject.
    ASSERT_TRUE(dynamic_cast<CDesktopFileObject*>(desktop.get()));
    EXPECT_EQ(1, desktop->getKind());
    EXPECT_TRUE(desktop->isFolder());
    EXPECT_FALSE(desktop->isFile());
    EXPECT_EQ(L"Desktop", show(desktop->getName()));
    EXPECT_EQ(L"shellid:/", uriText(desktop->getURI()));
    EXPECT_EQ(UINT64_MAX, desktop->getSize());
    EXPECT_EQ(-1, desktop->getLastWriteTime());
    // The attributes do not show the read-only bit, yet both setters below refuse. A caller cannot
    // tell from getAttributes() that the desktop is unchangeable.
    EXPECT_EQ(0u, desktop->getAttributes());
    EXPECT_TRUE(desktop->getTypeName().isNull());
    EXPECT_TRUE(iconLoads(desktop->getIcon(false).get()));
    const std::wstring refused = L"The object desktop is read-only and cannot be changed.";
    EXPECT_EQ(refused, errorOf([&] { desktop->setAttributes(0); }));
    EXPECT_EQ(refused, errorOf([&] { desktop->setCreationTime(0); }));
}

TEST_F(ShellObject, TheDesktopFolderParsesPaths) {
    // An empty item ID list stands for the desktop, the root against which the shell parses full
    // paths.
    CShellFolder desktop{CItemIDList()};
    EXPECT_TRUE(desktop.getIDList().isDesktop());
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // The added backslash makes this a folder URI ending in a slash, the form idListToFileURI is
    // expected to give below.
    std::wstring want = uriText(fileURI(std::wstring(windows) + L"\\"));
    // The plain path and the same path with the long-path prefix must lead to the same folder.
    for (std::wstring name : {std::wstring(windows), L"\\\\?\\" + std::wstring(windows)}) {
        SCOPED_TRACE(testing::Message() << plain(String(name.c_str())));
        P<CItemIDList> list = desktop.parseDisplayName(nullptr, String(name.c_str()));
        EXPECT_EQ(want, uriText(idListToFileURI(*list, true)));
    }
    // The result is an HRESULT printed as a signed decimal: -2147024894 is 0x80070002, file not
    // found.
    EXPECT_EQ(L"Error obtaining ITEMIDLIST from path or name:C:\\nonexistent\\x result:-2147024894",
              errorOf([&] { desktop.parseDisplayName(nullptr, String("C:\\nonexistent\\x")); }));
}

// A leading prefix is removed once and the rest stays as it is, even where the same characters
// occur again. The UNC form is not just cut: \\?\UNC\s\h\x must get its two backslashes back and
// become \\s\h\x. A name without the prefix comes back unchanged.
TEST_F(ShellObject, RetryNameDropsOnlyTheLeadingPrefix) {
    struct Case {
        const wchar_t* name;
        const wchar_t* retry;
    } cases[] = {
        {L"\\\\?\\C:\\a", L"C:\\a"},
        {L"\\\\?\\UNC\\s\\h\\x", L"\\\\s\\h\\x"},
        {L"\\\\?\\C:\\a\\\\?\\b", L"C:\\a\\\\?\\b"},
        {L"C:\\a", L"C:\\a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.retry, show(CShellFolder::withoutLongPathPrefix(String(c.name))));
}

TEST_F(ShellObject, IconLocationsMakeIconFileURIs) {
    CShellFolder desktop{CItemIDList()};
    for (const wchar_t* item : {L"a.txt", L"sub"}) {
        SCOPED_TRACE(testing::Message() << plain(String(item)));
        // The desktop parses the full path, so the resulting list is relative to the desktop and
        // can be passed back to it for the icon location.
        P<CItemIDList> child = desktop.parseDisplayName(nullptr, String(at(item).c_str()));
        String location;
        int index = -2;
        ASSERT_TRUE(desktop.getIconLocation(*child, false, location, index));
        EXPECT_FALSE(location.isNull());
        EXPECT_TRUE(iconLoads(makeIconFileURI(location, index).get())) << plain(location) << " " << index;
    }
}

// The shell's own system image list index of a path's item.
int systemImageIndexOf(const std::wstring& path, bool open) {
    // Kept in a local because the call below reads the list through a raw pointer.
    P<CItemIDList> list = pathToIDList(String(path.c_str()));
    SHFILEINFOW info = {};
    // SHGFI_PIDL makes Windows read the first argument as an item ID list instead of a path
    // string, hence the cast. No icon handle is requested, just the index, so there is nothing to
    // destroy afterwards.
    UINT flags = SHGFI_LINKOVERLAY | SHGFI_SYSICONINDEX | SHGFI_ADDOVERLAYS | SHGFI_PIDL | SHGFI_SMALLICON |
                 (open ? SHGFI_OPENICON : 0);
    // -1 cannot be a valid index; the caller asserts that the index is at least 0.
    if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list->shellList()), 0, &info, sizeof info, flags)) return -1;
    return info.iIcon;
}

// Image list indexes are not fixed numbers, so the expected one is asked from Windows at run time;
// index 3, for example, gives "winsysicon:3". Three routes must agree on it: the ID list, the
// shell object and the object of the "file" URI.
TEST_F(ShellObject, ShellIconsAreSystemImageListEntries) {
    struct Item {
        const wchar_t* name;
        bool folder;
    } items[] = {{L"a.txt", false}, {L"sub", true}};
    for (const Item& item : items) {
        for (bool open : {false, true}) {
            SCOPED_TRACE(testing::Message() << plain(String(item.name)) << (open ? " open" : ""));
            int index = systemImageIndexOf(at(item.name), open);
            ASSERT_GE(index, 0);
            const std::wstring want = L"winsysicon:" + std::to_wstring(index);
            P<CItemIDList> list = pathToIDList(String(at(item.name).c_str()));
            EXPECT_EQ(want, uriText(CShellFolder::getIconURIOf(*list, open)));
            // Through the shell object of the item and through the file system's object.
            P<IFileObject> shellObject = fs->getFileObject(shellURIOf(at(item.name), item.folder).get());
            ASSERT_TRUE(dynamic_cast<CShellFileObject*>(shellObject.get()));
            EXPECT_EQ(want, uriText(shellObject->getIcon(open)));
            // A folder's path gets a trailing backslash so that its URI is that of a folder.
            std::wstring name = std::wstring(item.name) + (item.folder ? L"\\" : L"");
            EXPECT_EQ(want, uriText(fs->getFileObject(uriAt(name).get())->getIcon(open)));
        }
    }
}

TEST_F(ShellObject, FileObjectsOfPathsHaveShellAncestorsAndIcons) {
    std::vector<std::wstring> got;
    P<IConstEnum> ancestors = fs->getAncestors(uriAt(L"sub\\").get());
    while (ancestors->hasMore()) got.push_back(uriText(dynamic_cast<const IURI*>(ancestors->next().get())));
    std::vector<std::wstring> want = {L"shellid:/", uriText(specialFolderURI(CSIDL_DRIVES))};
    // Then one "file" folder URI per level: C:/, C:/users/, ... down to sub/.
    std::wstring path = uriText(uriAt(L"sub\\"));
    for (size_t slash = path.find(L'/', std::wstring(L"file:///").size()); slash != std::wstring::npos;
         slash = path.find(L'/', slash + 1))
        want.push_back(path.substr(0, slash + 1));
    EXPECT_EQ(want, got);

    EXPECT_TRUE(iconLoads(fs->getFileObject(uriAt(L"a.txt").get())->getIcon(false).get()));
    EXPECT_TRUE(iconLoads(fs->getFileObject(uriAt(L"sub\\").get())->getIcon(true).get()));
    // The first three characters are the drive root, such as C:\, so this relies on the fixture's
    // folder lying on a drive letter.
    std::wstring drive = folder.substr(0, 3);
    EXPECT_TRUE(iconLoads(fs->getFileObject(fileURI(drive).get())->getIcon(false).get()));
}

} // namespace
