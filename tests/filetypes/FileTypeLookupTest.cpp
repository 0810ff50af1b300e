/*
 * Tests the lookup of a type by extension and by file. Extension lookups are compared with a table
 * whose .rilotest rows come from the registry keys that the test environment creates, and pointer
 * comparisons show which questions share one object. For extensions without a default icon, a
 * scripted function replaces the shell query, so that its answer is fixed and its arguments can be
 * checked. File lookups share the extension's type for .txt, but give folders, programs and
 * shortcuts a type of their own.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "fileTypesTestSupport.h"
#include "rilo/IFileTypesManager.h"
#include "rilo/IIconFactory.h"
#include "rilo/IWin32FileType.h"
#include "rilo/win32/CFileTypesManager.h"

using namespace rilo;

namespace {

struct LookupCase {
    const char* extension;
    const wchar_t* description; // null: no type
    const wchar_t* executable;
    const wchar_t* applicationName;
    const wchar_t* icon;
};

// Each .rilotest1 row derives from the class key: the DefaultIcon value "C:\Tools\app.exe",0
// becomes winresicon:/C:/Tools/app.exe,0. In the .rilotest2 row the percent signs of %SystemRoot%
// appear escaped as %25. The repeated .mp3 row checks that a second lookup after a miss also finds
// nothing.
const LookupCase kLookups[] = {
    {".rilotest1", L"Rilo Test One", L"file:///C:/windows/notepad.exe", L"notepad", L"winresicon:/C:/Tools/app.exe,0"},
    {".RILOTEST1", L"Rilo Test One", L"file:///C:/windows/notepad.exe", L"notepad", L"winresicon:/C:/Tools/app.exe,0"},
    {".rilotest2", L"Rilo Test Two", L"<none>", L"", L"winresicon:%25SystemRoot%25/system32/shell32.dll,-3"},
    {".txt", L"Text Document", L"file:///C:/windows/system32/notepad.exe", L"notepad", L"winresicon:imageres.dll,-2"},
    {".exe", L"Application", L"<none>", L"", L"winresicon:imageres.dll,-15"},
    {".EXE", L"Application", L"<none>", L"", L"winresicon:imageres.dll,-15"},
    {".mp3", nullptr, nullptr, nullptr, nullptr},
    {".mp3", nullptr, nullptr, nullptr, nullptr},
    {"", nullptr, nullptr, nullptr, nullptr},
};

TEST(FileTypeLookup, TypesOfExtensions) {
    IFileTypesManager* m = getFileTypesManager();
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.extension);
        P<IFileType> type = m->getFileType(String(c.extension));
        if (!c.description) {
            EXPECT_FALSE(type);
            continue;
        }
        ASSERT_TRUE(type);
        EXPECT_EQ(c.description, show(type->getDescription()));
        EXPECT_EQ(c.executable, uriText(type->getExecutable()));
        EXPECT_EQ(c.applicationName, show(type->getApplicationName()));
        EXPECT_EQ(c.icon, uriText(type->getIconURI()));
        // The extension as it was first asked for.
        EXPECT_EQ(1u, extensionsOf(type.get()).size());
        const IWin32FileType* w = interfaceCast<IWin32FileType>(type.get());
        ASSERT_NE(nullptr, w);
        EXPECT_FALSE(w->isGroup());
        EXPECT_EQ(-2, w->getPerceivedType());
    }
    // A null string gives no type, like the empty one in the table.
    EXPECT_FALSE(m->getFileType(String()));
}

TEST(FileTypeLookup, OneObjectPerExtensionWhateverItsCase) {
    IFileTypesManager* m = getFileTypesManager();
    EXPECT_EQ(m->getFileType(String(".rilotest1")).get(), m->getFileType(String(".RILOTEST1")).get());
    EXPECT_EQ(m->getFileType(String(".exe")).get(), m->getFileType(String(".ExE")).get());
    EXPECT_NE(m->getFileType(String(".rilotest1")).get(), m->getFileType(String(".rilotest2")).get());
}

TEST(FileTypeLookup, IconPathsKeepTheirForm) {
    P<IFileType> one = getFileTypesManager()->getFileType(String(".rilotest1"));
    P<IFileType> two = getFileTypesManager()->getFileType(String(".rilotest2"));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(L"/C:/Tools/app.exe,0", show(one->getIconURI()->getPath()));
    // getPath gives the percent signs unescaped, unlike the full URI text in the table, and the
    // variable is still not expanded.
    EXPECT_EQ(L"%SystemRoot%/system32/shell32.dll,-3", show(two->getIconURI()->getPath()));
    // The icon factory expands the environment strings of such a location.
    EXPECT_TRUE(getIconFactory()->createIcon(two->getIconURI().get(), Size{32, 32}));
}

// A shell in SHGetFileInfoW's place for one extension (Wine answers index 0 for every
// extension without a default icon); what it was asked, in order.
int scriptedIndex = 0;
// Kept outside the function because a plain function pointer cannot carry state; each row clears
// it before making its manager.
std::vector<std::wstring> scriptedQueries;

DWORD_PTR WINAPI scriptedFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags) {
    // Recorded before the branch below, so queries passed on to the real shell are listed too.
    scriptedQueries.push_back(std::wstring(path) + L" " + std::to_wstring(attributes) + L" " +
                              std::to_wstring(size) + L" " + std::to_wstring(flags));
    // Matches the lower case pattern only, so the manager must ask in lower case even though the
    // test looks up .RiloNoIcon.
    if (std::wstring(path) != L"*.rilonoicon") return SHGetFileInfoW(path, attributes, info, size, flags);
    wcscpy(info->szTypeName, L"Scripted Type");
    info->iIcon = scriptedIndex;
    return 1;
}

TEST(FileTypeLookup, WithoutADefaultIconTheShellsIndexGivesTheType) {
    fixture::addClassKey(L".rilonoicon", L"RiloTest.NoIcon");
    // The class gets a name but no DefaultIcon key, which is what makes the manager turn to the
    // shell.
    fixture::addClassKey(L"RiloTest.NoIcon", L"Rilo No Icon");
    struct Row {
        int shellIndex;
        const wchar_t* description;
        const wchar_t* icon;
    } rows[] = {
        {7, L"Scripted Type", L"winsysicon:7"},
        {1, L"Scripted Type", L"winsysicon:1"},
        // Index 0 is no icon of its own: the association's name and the stock document icon.
        {0, L"Rilo No Icon", L"winresicon:imageres.dll,-2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shellIndex);
        scriptedIndex = row.shellIndex;
        scriptedQueries.clear();
        // A new manager for each row, as one that had already answered would return its stored
        // type and never see the new index.
        P<win32::CFileTypesManager> m = adopt(new win32::CFileTypesManager(nullptr, scriptedFileInfo));
        P<IFileType> type = m->getFileType(String(".RiloNoIcon"));
        ASSERT_TRUE(type);
        EXPECT_EQ(row.description, show(type->getDescription()));
        EXPECT_EQ(row.icon, uriText(type->getIconURI()));
        EXPECT_EQ(std::vector<std::wstring>{L".RiloNoIcon"}, extensionsOf(type.get()));
        EXPECT_EQ(L"", show(type->getApplicationName()));
        EXPECT_EQ(L"<none>", uriText(type->getExecutable()));
        // Exactly one query: 128 is FILE_ATTRIBUTE_NORMAL, 692 is the size of SHFILEINFOW with
        // 4-byte handles (3 * 4 + 520 + 160), and 17425 is 16384 + 1024 + 16 + 1, the flags for
        // icon index, type name, use of attributes and small icon.
        EXPECT_EQ(std::vector<std::wstring>{L"*.rilonoicon 128 692 17425"}, scriptedQueries);
        // Another spelling must find the stored object.
        EXPECT_EQ(type.get(), m->getFileType(String(".rilonoicon")).get());
    }
}

TEST(FileTypeLookup, TypesOfFiles) {
    IFileTypesManager* m = getFileTypesManager();
    P<IFileType> text = m->getFileType(String(".txt"));
    // Two different .txt files both get the very object that the extension lookup returned.
    EXPECT_EQ(text.get(), m->getFileTypeOfFile(fixture::fileURI(L"a.txt").get()).get());
    EXPECT_EQ(text.get(), m->getFileTypeOfFile(fixture::fileURI(L"b.txt").get()).get());

    const struct { P<IURI> uri; const wchar_t* description; const wchar_t* extension; } kOwn[] = {
        {fixture::folderURI(), L"Folder", L""},
        {fixture::fileURI(L"a.exe"), L"Application", L".exe"},
        {fixture::fileURI(L"x.lnk"), L"Shortcut", L".lnk"},
    };
    std::vector<IFileType*> seen;
    for (const auto& k : kOwn) {
        SCOPED_TRACE(k.description);
        P<IFileType> type = m->getFileTypeOfFile(k.uri.get());
        ASSERT_TRUE(type);
        EXPECT_EQ(k.description, show(type->getDescription()));
        EXPECT_EQ(std::vector<std::wstring>{k.extension}, extensionsOf(type.get()));
        EXPECT_EQ(type.get(), m->getFileTypeOfFile(k.uri.get()).get());
        // Typed by its own path: a system image list entry of its own.
        EXPECT_EQ(0, show(type->getIconURI()->toString()).find(L"winsysicon:"));
        // Compared with the types of the earlier rows, so no two of these files may share an
        // object.
        for (IFileType* other : seen) EXPECT_NE(other, type.get());
        seen.push_back(type.get());
    }
    EXPECT_NE(m->getFileType(String(".exe")).get(), m->getFileTypeOfFile(fixture::fileURI(L"a.exe").get()).get());
    // This file does exist in the test folder, so it is the lack of an extension that leaves it
    // without a type.
    EXPECT_FALSE(m->getFileTypeOfFile(fixture::fileURI(L"noextension").get()));
    EXPECT_FALSE(m->getFileTypeOfFile(nullptr));
}

} // namespace
