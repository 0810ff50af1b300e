#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CURI.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/win32/CFileSystemVolume.h"
#include "../support/textOf.h"
#include "volumeFixtures.h"

using namespace rilo;
using namespace rilo::win32;
using namespace voltest;

namespace {

P<IURI> uri(const char* text) { return adopt<IURI>(new CURI(String(text))); }

P<CFileSystemVolume> volume(const char* idOrPath) { return adopt(new CFileSystemVolume(String(idOrPath))); }

TEST(FileSystemVolume, PathFromIdOrPath) {
    struct Case {
        const char* made;
        const wchar_t* path;
    } cases[] = {
        {"osfs:C:", L"C:\\"},
        {"osfs:C:/", L"C:\\"},
        {"osfs:\\\\?\\Volume{1}\\", L"\\\\?\\Volume{1}\\"},
        {"D:\\", L"D:\\"},
        {"D:", L"D:"},
        {"OSFS:C:", L"OSFS:C:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        EXPECT_EQ(c.path, textOf(volume(c.made)->getPath()));
    }
}

TEST(FileSystemVolume, IdOfC) {
    std::wstring cVolume = volumeNameOfWindows(L"C:\\");
    ASSERT_FALSE(cVolume.empty());
    EXPECT_EQ(L"osfs:" + cVolume, textOf(volume("C:\\")->getID()));
    EXPECT_EQ(L"osfs:" + cVolume, textOf(volume("osfs:C:")->getID()));
    // A folder that is no mount point keeps its path.
    EXPECT_EQ(L"osfs:C:\\windows\\", textOf(volume("C:\\windows\\")->getID()));
    // Without volume names, the path.
    EXPECT_EQ(L"osfs:C:\\",
              textOf(adopt(new CFileSystemVolume(String("C:\\"), without({"GetVolumeNameForVolumeMountPointW"})))->getID()));
}

TEST(FileSystemVolume, NameAndFreeSpace) {
    P<CFileSystemVolume> c = volume("C:\\");
    EXPECT_EQ(labelOfWindows(L"C:\\"), show(c->getName()));
    EXPECT_GT(c->getFreeSpace(), 0u);
    EXPECT_GT(c->getTotalFreeSpace(), 0u);
    EXPECT_THROW(volume("Q:\\")->getName(), CFileNotFoundError);
}

TEST(FileSystemVolume, MountPointsOfC) {
    std::set<std::wstring> expected = {L"file:///C:/"};
    EXPECT_EQ(expected, textsOf(volume("C:\\")->getMountPoints()));
    // Through the logical drives: the drives whose volume name is C:'s.
    P<CFileSystemVolume> withoutNames =
        adopt(new CFileSystemVolume(String("C:\\"), without({"GetVolumePathNamesForVolumeNameW"})));
    EXPECT_EQ(expected, textsOf(withoutNames->getMountPoints()));
    // Without any volume names, the drive that is the path.
    P<CFileSystemVolume> noVolumes =
        adopt(new CFileSystemVolume(String("C:\\"), without({"GetVolumeNameForVolumeMountPointW"})));
    EXPECT_EQ(expected, textsOf(noVolumes->getMountPoints()));
}

TEST(FileSystemVolume, DrivePathOfURIs) {
    struct Case {
        const char* uri;
        const wchar_t* expected;
    } cases[] = {
        {"file:///C:/windows/system32/kernel32.dll", L"C:\\"},
        {"file:///C:/", L"C:\\"},
        {"file:///c:/data/", L"c:\\"},
        {"file://server/share/x/y.txt", L"\\\\server\\share\\"},
        {"file:///", L"<null>"},
        {"http://example.com/C:/a", L"<null>"},
    };
    P<CFileSystemVolume> c = volume("C:\\");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.uri);
        EXPECT_EQ(k.expected, show(c->getDrivePathOf(uri(k.uri).get())));
    }
    EXPECT_TRUE(c->getDrivePathOf(nullptr).isNull());
}

struct DriveCase {
    const char* uri;
    int driveType;
    bool remote;
    bool cdrom;
    bool removable;
};

void checkDrives(const DriveCase* cases, size_t n) {
    // The answers are for the URI's drive, whatever the volume.
    P<CFileSystemVolume> other = volume("Q:\\");
    for (size_t i = 0; i < n; ++i) {
        const DriveCase& k = cases[i];
        SCOPED_TRACE(k.uri);
        P<IURI> u = uri(k.uri);
        EXPECT_EQ(k.driveType, other->getDriveType(u.get()));
        EXPECT_EQ(k.remote, other->isRemote(u.get()));
        EXPECT_EQ(k.cdrom, other->isCDROM(u.get()));
        EXPECT_EQ(k.removable, other->isRemovable(u.get()));
    }
}

TEST(FileSystemVolume, PerURIAnswers) {
    const DriveCase cases[] = {
        {"file:///C:/windows/", DRIVE_FIXED, false, false, false},
        {"file:///c:/windows/", DRIVE_FIXED, false, false, false},
        {"file://server/share/x/", 0, true, false, false},
        {"http://example.com/", 0, true, false, false},
        {"file:///", 0, false, false, false},
    };
    checkDrives(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FileSystemVolume, SerialNumberOfURIs) {
    OwnDrive own;
    ASSERT_TRUE(own.mapped());
    P<CFileSystemVolume> c = volume("C:\\");
    EXPECT_EQ(L"", show(c->getSerialNumberOf(uri("file:///C:/windows/").get())));
    // The storage query takes only upper-case letters: the volume asks for C.
    EXPECT_EQ(L"", show(c->getSerialNumberOf(uri("file:///c:/windows/").get())));
    EXPECT_EQ(L"<null>", show(c->getSerialNumberOf(uri("file://server/share/x/").get())));
    EXPECT_THROW(c->getSerialNumberOf(uri("http://example.com/").get()), CURITypeNotSupportedError);
    // A drive whose device cannot be opened.
    EXPECT_THROW(c->getSerialNumberOf(uri("file:///K:/tmp/").get()), CError);
}

TEST(FileSystemVolume, LocationOfC) {
    // Wine lists no volume devices.
    EXPECT_EQ(L"", show(volume("C:\\")->getLocation()));
    EXPECT_EQ(L"", show(volume("Q:\\")->getLocation()));
}

/// Drive M: made through Wine's mount manager, removable, over a folder of the test's own.
class RemovableDrive : public ::testing::Test {
protected:
    // The define-drive control of Wine's mount manager and its record.
    static const DWORD defineUnixDrive = 0x6DC080;
    struct UnixDrive {
        ULONG size;
        ULONG type;
        ULONG fsType;
        DWORD serial;
        ULONGLONG unixDevice;
        WCHAR letter;
        USHORT mountPointOffset;
        USHORT deviceOffset;
        USHORT labelOffset;
    };

    static bool define(const char* unixPath) {
        HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (manager == INVALID_HANDLE_VALUE) return false;
        std::vector<char> record(sizeof(UnixDrive) + (unixPath ? std::strlen(unixPath) + 1 : 0), 0);
        UnixDrive* drive = reinterpret_cast<UnixDrive*>(record.data());
        drive->size = static_cast<ULONG>(record.size());
        drive->type = 2;  // removable
        drive->letter = L'm';
        if (unixPath) {
            drive->mountPointOffset = sizeof(UnixDrive);
            std::strcpy(record.data() + sizeof(UnixDrive), unixPath);
        }
        DWORD returned = 0;
        BOOL done = DeviceIoControl(manager, defineUnixDrive, record.data(), static_cast<DWORD>(record.size()), nullptr,
                                    0, &returned, nullptr);
        CloseHandle(manager);
        return done != FALSE;
    }

    /// The Unix path of a folder of this program's own in the bin folder. A drive over an
    /// ancestor of the build tree would become the working drive of every test program
    /// started while it exists, and vanish under them.
    static std::string ownFolder() {
        const wchar_t* name = L"volumes_drive_m";
        CreateDirectoryW(name, nullptr);
        return unixPathOf(name);
    }

    void SetUp() override {
        define(nullptr);  // a stale one from an earlier run
        std::string folder = ownFolder();
        ASSERT_FALSE(folder.empty());
        ASSERT_TRUE(define(folder.c_str()));
        ASSERT_EQ(static_cast<UINT>(DRIVE_REMOVABLE), GetDriveTypeW(L"M:\\"));
    }
    void TearDown() override { define(nullptr); }
};

TEST_F(RemovableDrive, IsRemovable) {
    const DriveCase cases[] = {
        {"file:///M:/", DRIVE_REMOVABLE, false, false, true},
        {"file:///m:/", DRIVE_REMOVABLE, false, false, true},
    };
    checkDrives(cases, sizeof(cases) / sizeof(cases[0]));
    CVolumeManager manager;
    EXPECT_TRUE(manager.isRemovable(String("M:")));
}

} // namespace
