/*
 * Compares the folders, module and file associations that the system object reports with what
 * Windows answers through separate calls. Both sides are brought to one form before comparing:
 * file URIs as text ending in a slash through folderText, shell items as file-system paths without
 * a final separator. The association tests need a registered file type, so their suite writes
 * registry keys once before its first test and removes them after its last.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "rilo/CError.h"
#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/CItemIDList.h"
#include "rilo/win32/IWin32System.h"
#include "rilo/win32/systemFolders.h"
#include "tmpFilesSupport.h"

using namespace tmpfilestest;
using rilo::win32::CItemIDList;

namespace {

// The shell's own path of a special folder, through the folder-path call (not the item
// ID list the system walks).
std::wstring shellPath(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // A failed check here does not stop the test; the zeroed buffer then gives an empty path, and
    // the number in the message tells which folder it was.
    EXPECT_EQ(S_OK, SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) << csidl;
    return path;
}

std::wstring withoutSeparator(std::wstring path) {
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

// The file-system path of a "shellid:" URI's item without a final separator, or "<none>".
std::wstring pathOfShellURI(const IURI* u) {
    P<CItemIDList> list = CItemIDList::fromShellURI(u);
    wchar_t path[MAX_PATH] = {};
    // The call fails for items that have no place in the file system, such as This Computer.
    if (!SHGetPathFromIDListW(list->shellList(), path)) return L"<none>";
    return withoutSeparator(path);
}

// The null check comes first so that a missing answer makes the expectation fail instead of being
// dereferenced.
bool isShellFolderURI(const IURI* u) { return u && u->isScheme(String::lit("shellid")) && u->isFolder(); }

TEST(UserFolders, KindsWithPathsAnswerTheShellsPaths) {
    // The position in the array is the kind passed to getUserFolder: kind 1 is the music folder
    // and kind 9 the profile. Kinds 0 and 4 both give the documents.
    const int csidl[] = {CSIDL_PERSONAL,        CSIDL_MYMUSIC,     CSIDL_MYVIDEO,      CSIDL_MYPICTURES,
                         CSIDL_PERSONAL,        CSIDL_STARTUP,     CSIDL_COMMON_PICTURES, CSIDL_COMMON_VIDEO,
                         CSIDL_COMMON_MUSIC,    CSIDL_PROFILE};
    for (int kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kind);
        P<IURI> folder = getSystem()->getUserFolder(kind);
        ASSERT_TRUE(folder);
        EXPECT_TRUE(folder->isScheme(String::lit("file")));
        EXPECT_TRUE(folder->isFolder());
        EXPECT_EQ(folderText(shellPath(csidl[kind])), uriText(folder.get()));
    }
}

TEST(UserFolders, NetworkAndThisComputerAreShellItems) {
    // The network folder's "path" here is a shell name beginning with "::", not a path.
    for (int kind : {10, 11}) {
        SCOPED_TRACE(kind);
        P<IURI> folder = getSystem()->getUserFolder(kind);
        EXPECT_TRUE(isShellFolderURI(folder.get())) << uriText(folder.get());
    }
    win32::IWin32System* s = interfaceCast<win32::IWin32System>(getSystem());
    // Kind 11 must be the very item that the Windows number CSIDL_DRIVES gives, so the two
    // numberings are tied together here.
    EXPECT_EQ(uriText(getSystem()->getUserFolder(11).get()), uriText(s->getSpecialFolder(CSIDL_DRIVES).get()));
}

TEST(UserFolders, UnknownKindsAnswerTheDocuments) {
    const std::wstring documents = folderText(shellPath(CSIDL_PERSONAL));
    for (int kind : {42, 12, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(documents, uriText(getSystem()->getUserFolder(kind).get()));
    }
}

TEST(StandardFolders, AreShellItemsOfTheSameFolders) {
    P<IURI> music = getSystem()->getStandardFolder(1);
    ASSERT_TRUE(isShellFolderURI(music.get())) << uriText(music.get());
    EXPECT_EQ(withoutSeparator(pathOf(getSystem()->getUserFolder(1).get())), pathOfShellURI(music.get()));

    // Every kind is a shell item, also those with paths; unknown kinds give the documents.
    const std::wstring documents = withoutSeparator(shellPath(CSIDL_PERSONAL));
    // Kind 10 is a shell item for getUserFolder, yet here it is expected to give the documents
    // like the unknown 42.
    for (int kind : {0, 4, 42, 10}) {
        SCOPED_TRACE(kind);
        P<IURI> folder = getSystem()->getStandardFolder(kind);
        ASSERT_TRUE(isShellFolderURI(folder.get())) << uriText(folder.get());
        EXPECT_EQ(documents, pathOfShellURI(folder.get()));
    }
    EXPECT_EQ(withoutSeparator(shellPath(CSIDL_PROFILE)), pathOfShellURI(getSystem()->getStandardFolder(9).get()));
}

TEST(SystemFolders, AppDataDesktopAndWindows) {
    wchar_t* known = nullptr;
    // The shell allocates this string and the caller must free it with CoTaskMemFree, so it is
    // copied before that.
    ASSERT_EQ(S_OK, SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known));
    std::wstring localAppData = known;
    CoTaskMemFree(known);
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);

    struct Case {
        const char* name;
        P<IURI> folder;
        std::wstring path;
    } cases[] = {
        {"app data", getSystem()->getAppDataFolder(), localAppData},
        {"desktop", getSystem()->getDesktopFolder(), shellPath(CSIDL_DESKTOPDIRECTORY)},
        {"windows", getSystem()->getWindowsFolder(), windows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.folder);
        EXPECT_EQ(folderText(c.path), uriText(c.folder.get()));
        EXPECT_EQ(L'/', uriText(c.folder.get()).back());
    }
}

TEST(SystemFolders, TempAndCurrentFolders) {
    wchar_t temp[MAX_PATH] = {}, current[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    GetCurrentDirectoryW(MAX_PATH, current);
    EXPECT_EQ(folderText(temp), uriText(getSystem()->getTempFolder().get()));
    EXPECT_EQ(folderText(current), uriText(getSystem()->getCurrentDirectory().get()));
}

TEST(SystemFolders, ModuleURIIsTheExecutable) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    P<IURI> module = getSystem()->getModuleURI();
    EXPECT_EQ(uriText(fileURI(path).get()), uriText(module.get()));
    EXPECT_EQ(L"test_tmpfiles.exe", show(module->getFileName()));
    // One URI for the system's life.
    EXPECT_EQ(module.get(), getSystem()->getModuleURI().get());
}

TEST(ShellFolderValues, ReadTheCurrentUsersValues) {
    wchar_t personal[MAX_PATH] = {};
    // Size in bytes, not characters; the call overwrites it with the size of the data.
    DWORD size = sizeof personal;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER,
                                          L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                          L"Personal", RRF_RT_REG_SZ, nullptr, personal, &size));
    EXPECT_EQ(personal, show(win32::readShellFolderValue(String::lit("Personal"), String::lit("none"))));
    // A missing value gives the caller's default, and a null default comes back as null rather
    // than as empty text.
    EXPECT_EQ(L"none", show(win32::readShellFolderValue(String::lit("No Such Rilo Folder"), String::lit("none"))));
    EXPECT_EQ(L"<null>", show(win32::readShellFolderValue(String::lit("No Such Rilo Folder"), String())));
}

TEST(ShellFolderValues, FirstFixedDriveIsC) {
    EXPECT_EQ(L"file:///C:/", uriText(win32::firstFixedDrive().get()));
}

// A file type of this test program's own, registered for the association tests.
class Associations : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wchar_t exe[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        helper() = exe;
        // Both parts are quoted because either path may hold spaces; the expected answer is the
        // program alone, without quotes or argument.
        const std::wstring command = L"\"" + helper() + L"\" \"%1\"";
        // The extension names a class, and the class holds the open command; a lookup follows both
        // steps.
        setDefault(L".rilotmpfiles", L"RiloTmpFiles.Document");
        setDefault(L"RiloTmpFiles.Document\\shell\\open\\command", command);
    }
    static void TearDownTestSuite() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".rilotmpfiles");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"RiloTmpFiles.Document");
    }
    static void setDefault(const std::wstring& key, const std::wstring& value) {
        HKEY k = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &k, nullptr));
        // REG_SZ data is counted in bytes with its terminating null: the 21 characters of the
        // class name are stored as 44 bytes.
        RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
    // A static inside a function gives the suite's static set-up and the tests one shared string;
    // the set-up assigns through the returned reference.
    static std::wstring& helper() {
        static std::wstring path;
        return path;
    }
};

TEST_F(Associations, AFileOfARegisteredTypeGivesItsHelper) {
    // Nothing here makes this file: the lookup is expected to work from the extension alone.
    P<IURI> file = uri("file:///C:/nowhere/report.rilotmpfiles");
    P<IURI> helperURI = getSystem()->getAssociatedExecutable(file.get());
    ASSERT_TRUE(helperURI);
    EXPECT_EQ(uriText(fileURI(helper()).get()), uriText(helperURI.get()));
}

TEST_F(Associations, UnknownTypesGiveNull) {
    // The first extension starts with the registered one and goes on, so a match on the beginning
    // would be caught. The second name has no extension.
    for (const char* text : {"file:///C:/nowhere/report.rilotmpfilesnone", "file:///C:/nowhere/noextension"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(getSystem()->getAssociatedExecutable(uri(text).get()));
    }
}

} // namespace
