/*
 * Sets up the registry keys and files that the file type tests rely on, and removes them after the
 * last test. A global googletest environment does this once per run, and the functions below give
 * tests the matching URIs. Tests may add further class keys with addClassKey, which records each
 * name in a shared list that TearDown works through.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "fileTypesTestSupport.h"
#include "rilo/ISystem.h"

namespace fixture {

namespace {

std::vector<std::wstring>& addedKeys() {
    // Created on first use, so it does not depend on the order in which static objects are
    // initialized.
    static std::vector<std::wstring> keys;
    return keys;
}

void setDefault(const std::wstring& key, const wchar_t* value) {
    HKEY h = nullptr;
    // Creates missing parent keys too, so RiloTest.One\shell\open\command needs a single call. On
    // failure the assertion leaves only this function, and the caller goes on.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &h, nullptr));
    // The size is in bytes and includes the terminator: "ab" takes (2 + 1) * 2 = 6.
    RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
}

void touch(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    CloseHandle(h);
}

const wchar_t* const kFiles[] = {L"a.txt", L"b.txt", L"a.exe", L"x.lnk", L"noextension"};

class FileTypesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        addClassKey(L".rilotest1", L"RiloTest.One");
        addClassKey(L"RiloTest.One", L"Rilo Test One");
        // Keys below a recorded class are set directly, since deleting the tree of the class
        // removes them as well.
        setDefault(L"RiloTest.One\\DefaultIcon", L"\"C:\\Tools\\app.exe\",0");
        setDefault(L"RiloTest.One\\shell\\open\\command", L"\"C:\\windows\\notepad.exe\" \"%1\"");
        addClassKey(L".rilotest2", L"RiloTest.Two");
        addClassKey(L"RiloTest.Two", L"Rilo Test Two");
        setDefault(L"RiloTest.Two\\DefaultIcon", L"%SystemRoot%\\system32\\shell32.dll,-3");
        CreateDirectoryW(folder().c_str(), nullptr);
        CreateDirectoryW((folder() + L"\\sub").c_str(), nullptr);
        for (const wchar_t* f : kFiles) touch(folder() + L"\\" + f);
    }
    void TearDown() override {
        // Results are ignored, so a key that was recorded twice is simply not found the second
        // time.
        for (const std::wstring& key : addedKeys()) RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
        for (const wchar_t* f : kFiles) DeleteFileW((folder() + L"\\" + f).c_str());
        // RemoveDirectoryW takes only empty folders, so the files and sub have to go before the
        // parent.
        RemoveDirectoryW((folder() + L"\\sub").c_str());
        RemoveDirectoryW(folder().c_str());
    }
};

::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FileTypesEnvironment);

} // namespace

std::wstring folder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The temporary path already ends in a backslash. The process id gives test programs that run
    // at the same time separate folders.
    return std::wstring(temp) + L"rilo_filetypes_test_" + std::to_wstring(GetCurrentProcessId());
}

rilo::P<rilo::IURI> fileURI(const wchar_t* name) {
    return rilo::getSystem()->fromNativePath(rilo::String((folder() + L"\\" + name).c_str()));
}

rilo::P<rilo::IURI> folderURI() {
    // The trailing backslash marks the path as a folder.
    return rilo::getSystem()->fromNativePath(rilo::String((folder() + L"\\sub\\").c_str()));
}

void addClassKey(const wchar_t* name, const wchar_t* defaultValue) {
    // Recorded before the key is created, so it is cleaned up even if setting its value fails.
    addedKeys().push_back(name);
    setDefault(name, defaultValue);
}

} // namespace fixture
