/*
 * Compares the times that the shell objects report for the root of drive C: with those Windows
 * gives for the volume device. The device is read first; the same expectation is then held against
 * the root's own file object and against its entry in the computer folder. A subfolder serves as
 * the contrast, with a real time of its own.
 */
#include <gtest/gtest.h>

#include "rilo/IFileObjectCursor.h"
#include "rilo/win32/CShellFileObject.h"
#include "rilo/win32/WinHelpers.h"
#include "shellTestSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace shelltest;

namespace {

class ShellDriveRoot : public ShellFixture {};

// The drive root's times, as the shell lists it: -1 where the volume device tells none.
TEST_F(ShellDriveRoot, TimesTheVolumeDoesNotTellAreUnknown) {
    // The path has no trailing backslash, so it names the volume device and not its root folder.
    // Access 0 is enough to ask for its times.
    HANDLE device = CreateFileW(L"\\\\.\\C:", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, device);
    FILETIME created = {}, accessed = {}, written = {};
    GetFileTime(device, &created, &accessed, &written);
    CloseHandle(device);
    auto want = [](const FILETIME& t) {
        return t.dwLowDateTime == 0 && t.dwHighDateTime == 0 ? -1 : fileTimeToMicroseconds(t);
    };
    P<IFileObject> root = adopt(new CFileSystem())->getFileObject(shellURIOf(L"C:\\", true).get());
    ASSERT_TRUE(dynamic_cast<CShellFileObject*>(root.get()));
    EXPECT_EQ(L"file:///C:/", uriText(root->getURI()));
    EXPECT_EQ(want(created), root->getCreationTime());
    EXPECT_EQ(want(accessed), root->getLastAccessTime());
    EXPECT_EQ(want(written), root->getLastWriteTime());
    // The same entry in the computer folder's listing.
    P<IFileObjectCursor> computer = adopt(new CFileSystem())->openShellFolderCursor(specialFolderURI(CSIDL_DRIVES).get());
    // Without this flag, a listing that lacks the drive would pass with nothing compared.
    bool listed = false;
    while (computer->next()) {
        if (uriText(computer->getURI()) != L"file:///C:/") continue;
        listed = true;
        EXPECT_EQ(want(created), computer->getCreationTime());
        EXPECT_EQ(want(written), computer->getLastWriteTime());
    }
    EXPECT_TRUE(listed);
    // A folder of the drive keeps its times.
    P<IFileObject> sub = adopt(new CFileSystem())->getFileObject(shellURIOf(at(L"sub"), true).get());
    EXPECT_GT(sub->getLastWriteTime(), 3786825600LL * 1000000);
}

} // namespace
