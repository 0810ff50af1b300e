#include <gtest/gtest.h>

#include <string>

#include "rilo/CReadOnlyError.h"
#include "rilo/IFileObjectCursor.h"
#include "rilo/win32/CShellFileObject.h"
#include "shellTestSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace shelltest;

namespace {

// Only a parsing name that is an absolute path makes a shell item a file.
TEST(ShellItemPath, AbsolutePathsAreDrivePathsAndShares) {
    const struct { const wchar_t* path; bool absolute; } cases[] = {
        {L"C:\\", true},
        {L"c:\\dir\\a.txt", true},
        {L"Z:/a", true},
        {L"\\\\server\\share", true},
        {L"\\\\server\\share\\dir\\", true},
        {L"\\\\?\\C:\\a", true},
        {L"", false},
        {L"C:", false},
        {L"C:a.txt", false},
        {L"1:\\a", false},
        {L"\u00E9:\\a", false},
        {L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", false},
        {L"a.txt", false},
        {L"\\dir\\a.txt", false},
        {L"\\\\server", false},
        {L"\\\\server\\", false},
        {L"\\\\\\share", false},
        {L"\\\\server\\\\share", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << plain(String(c.path)));
        EXPECT_EQ(c.absolute, CShellFileObject::isAbsolutePath(String(c.path)));
    }
    EXPECT_FALSE(CShellFileObject::isAbsolutePath(String()));
}

class ShellItemOfTheComputer : public ShellFixture {};

// Items of the computer folder whose parsing name is no absolute path ("", "C:") claim
// to live in the file system, but have no file path: their URI is their "shellid:" URI
// and they cannot be changed.
TEST_F(ShellItemOfTheComputer, WithoutAnAbsoluteParsingNameItHasNoFilePath) {
    const std::wstring computer = uriText(specialFolderURI(CSIDL_DRIVES));
    const struct { const char* what; const wchar_t* item; } cases[] = {
        {"drive item without a name", L"2300/"},
        {"drive item of the empty text", L"2f00/"},
        {"drive item of a bare drive name", L"2f433a00/"},
    };
    P<CFileSystem> fs = adopt(new CFileSystem());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring text = computer + c.item;
        P<IURI> shellURI = uri(plain(String(text.c_str())).c_str());
        P<IFileObject> object = fs->getFileObject(shellURI.get());
        ASSERT_TRUE(dynamic_cast<CShellFileObject*>(object.get()));
        EXPECT_EQ(text, uriText(object->getURI()));
        EXPECT_EQ(L"The object " + text + L" is read-only and cannot be changed.",
                  errorOf([&] { object->setAttributes(0); }));
        EXPECT_THROW(object->setCreationTime(0), CReadOnlyError);
        EXPECT_EQ(UINT64_MAX, object->getSize());
        EXPECT_EQ(L"The ITEMIDLIST does not refer to a path.", errorOf([&] { toFileURI(shellURI.get()); }));
    }
    // The drive itself is a file-system folder.
    P<IURI> drive = shellURIOf(L"C:\\", true);
    EXPECT_EQ(L"file:///C:/", uriText(fs->getFileObject(drive.get())->getURI()));
    EXPECT_EQ(L"file:///C:/", uriText(toFileURI(drive.get())));
}

} // namespace
