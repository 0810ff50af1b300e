/*
 * Checks CVolumeManager and withTrailingBackslash against the running Windows. The live tests put
 * a question to the manager and compare its answer with what the fixtures get straight from Win32,
 * so no volume name or label is written down here. To try missing functions, a test hands the
 * manager a resolver from without(), which hides chosen kernel32 entry points and passes the rest
 * on. The descriptor tests need no drive: they lay out raw bytes and call the manager's static
 * parsers. The machine must have a fixed C: and no Q:.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/IString.h"
#include "rilo/win32/CVolumeManager.h"
#include "rilo/win32/WinHelpers.h"
#include "../support/textOf.h"
#include "volumeFixtures.h"

using namespace rilo;
using namespace rilo::win32;
using namespace voltest;

namespace {

// A forward slash at the end is replaced, not followed by a backslash: "C:/" gives "C:\", while
// "C:\" stays as it is.
TEST(WithTrailingBackslash, EndsInOneBackslash) {
    struct Case {
        const char* path;
        const wchar_t* expected;
    } cases[] = {
        {"C:", L"C:\\"},
        {"C:/", L"C:\\"},
        {"C:\\", L"C:\\"},
        {"\\\\server\\share", L"\\\\server\\share\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.expected, textOf(withTrailingBackslash(String(c.path))));
    }
}

TEST(VolumeManagerLists, MatchWhatWindowsLists) {
    CVolumeManager manager;
    EXPECT_EQ(logicalDrivesOfWindows(), textsOf(manager.getLogicalDrives()));
    EXPECT_EQ(volumesOfWindows(), textsOf(manager.getVolumes()));
    EXPECT_TRUE(manager.supportsVolumeNames());
}

// Each row hides one function and says which of the four answers survive. The three volume search
// functions are needed together: with one of them gone getVolumes gives null. Each other row costs
// just the one answer that relies on its function.
TEST(VolumeManagerLists, MissingEntryPointsGiveNullAnswers) {
    struct Case {
        const char* missing;
        bool volumes;
        bool volumeNames;
        bool mountPoints;
        bool volumeOfPath;
    } cases[] = {
        {"FindFirstVolumeW", false, true, true, true},
        {"FindNextVolumeW", false, true, true, true},
        {"FindVolumeClose", false, true, true, true},
        {"GetVolumeNameForVolumeMountPointW", true, false, true, true},
        {"GetVolumePathNamesForVolumeNameW", true, true, false, true},
        {"GetVolumePathNameW", true, true, true, false},
    };
    // Taken from Windows directly, so that the row without GetVolumeNameForVolumeMountPointW still
    // has a real volume name to pass to getMountPoints.
    std::wstring cVolume = volumeNameOfWindows(L"C:\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        CVolumeManager manager(without({c.missing}));
        EXPECT_EQ(c.volumes, manager.getVolumes() != nullptr);
        EXPECT_EQ(c.volumeNames, manager.supportsVolumeNames());
        EXPECT_EQ(c.volumeNames, !manager.getVolumeName(String("C:")).isNull());
        EXPECT_EQ(c.mountPoints, manager.getMountPoints(String(cVolume.c_str())) != nullptr);
        EXPECT_EQ(c.volumeOfPath, !manager.getVolumeOfPath(String("C:\\windows\\system32")).isNull());
    }
}

TEST(VolumeManagerQueries, AnswerForC) {
    CVolumeManager manager;
    std::wstring cVolume = volumeNameOfWindows(L"C:\\");
    ASSERT_FALSE(cVolume.empty());
    // With or without the backslash, either case of letter.
    for (const char* path : {"C:", "C:\\", "c:\\"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(cVolume, show(manager.getVolumeName(String(path))));
    }
    EXPECT_EQ(L"C:\\", show(manager.getVolumeOfPath(String("C:\\windows\\system32"))));
    std::set<std::wstring> mountPoints = textsOf(manager.getMountPoints(String(cVolume.c_str())));
    // A count, not a comparison of the whole set, because the volume may be mounted at further
    // paths too.
    EXPECT_EQ(1u, mountPoints.count(L"C:\\"));
    EXPECT_EQ(labelOfWindows(L"C:\\"), show(manager.getVolumeInformation(String("C:\\"))));
}

TEST(VolumeManagerQueries, AMissingDriveKeepsItsError) {
    CVolumeManager manager;
    // Cleared first so that the code read below must stem from getVolumeName, which has to leave
    // the system's error in place when it answers null.
    SetLastError(0);
    EXPECT_TRUE(manager.getVolumeName(String("Q:\\")).isNull());
    DWORD error = GetLastError();
    EXPECT_TRUE(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) << error;
    EXPECT_THROW(manager.getVolumeInformation(String("Q:\\")), CFileNotFoundError);
    uint64_t free = 0;
    EXPECT_THROW(manager.getFreeSpace(String("Q:"), nullptr, &free), CFileNotFoundError);
}

TEST(VolumeManagerQueries, FreeSpace) {
    CVolumeManager manager;
    uint64_t available = 0;
    uint64_t free = 0;
    manager.getFreeSpace(String("C:"), &available, &free);
    EXPECT_GT(available, 0u);
    EXPECT_GT(free, 0u);
    // Either output may be left out.
    manager.getFreeSpace(String("C:\\"), nullptr, nullptr);

    CVolumeManager withoutEx(without({"GetDiskFreeSpaceExW"}));
    // Zeroed so that the first manager's numbers cannot satisfy the checks. Without the Ex
    // function both outputs carry the same figure.
    available = free = 0;
    withoutEx.getFreeSpace(String("C:/"), &available, &free);
    EXPECT_GT(available, 0u);
    EXPECT_EQ(available, free);
}

// The letter is picked out of loose text: leading blanks and slashes are skipped and what follows
// the letter is ignored, so " /c" and "/C:/windows" both mean drive C. Text without a letter gives
// DRIVE_UNKNOWN, not an error.
TEST(VolumeManagerDrives, DriveTypesAndLetterParsing) {
    CVolumeManager manager;
    struct Case {
        const char* drive;
        UINT expected;
    } cases[] = {
        {"C:\\", GetDriveTypeW(L"C:\\")},
        {"C", GetDriveTypeW(L"C:\\")},
        {" /c", GetDriveTypeW(L"c:\\")},
        {"/C:/windows", GetDriveTypeW(L"C:\\")},
        {"Q:\\", GetDriveTypeW(L"Q:\\")},
        {"", DRIVE_UNKNOWN},
        {"  ", DRIVE_UNKNOWN},
    };
    // Pins what the table relies on. Its expected values come from GetDriveTypeW, so on a machine
    // set up differently they would change unnoticed.
    EXPECT_EQ(static_cast<UINT>(DRIVE_FIXED), GetDriveTypeW(L"C:\\"));
    EXPECT_EQ(static_cast<UINT>(DRIVE_NO_ROOT_DIR), GetDriveTypeW(L"Q:\\"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drive);
        EXPECT_EQ(c.expected, manager.getDriveType(String(c.drive)));
        EXPECT_EQ(c.expected == DRIVE_CDROM, manager.isCDROM(String(c.drive)));
        EXPECT_EQ(c.expected == DRIVE_REMOTE, manager.isRemote(String(c.drive)));
    }
}

// Unlike in getDriveType, the case of the letter matters here: 'c' and 'q' are refused as invalid,
// while 'K' is accepted and fails because its device is not found. The message repeats the
// character parsed from the text, so " /q" reports 'q' and an empty text reports ''.
TEST(VolumeManagerDrives, StorageQueryRefusals) {
    OwnDrive own;
    ASSERT_TRUE(own.mapped());
    CVolumeManager manager;
    std::vector<char> buffer(10000);
    struct Case {
        const char* drive;
        std::wstring description;
    } cases[] = {
        {"c:\\", L"Error while retrieving storage properties for drive 'c' (Invalid drive letter)."},
        {" /q", L"Error while retrieving storage properties for drive 'q' (Invalid drive letter)."},
        {"1:", L"Error while retrieving storage properties for drive '1' (Invalid drive letter)."},
        {"", L"Error while retrieving storage properties for drive '' (Invalid drive letter)."},
        // A drive the mount manager does not know: its device is not found.
        {"K:\\", L"Error while retrieving storage properties for drive 'K' (" + textOf(getSystemErrorText(2)) + L")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drive);
        try {
            manager.getStorageProperties(String(c.drive), buffer.data(), 10000);
            ADD_FAILURE() << "no error";
        } catch (const CError& e) {
            EXPECT_EQ(c.description, textOf(e.getDescription()));
            EXPECT_EQ("Error", plain(e.getName()));
        }
    }
    EXPECT_THROW(manager.isRemovable(String("K:")), CError);
    EXPECT_THROW(manager.getSerialNumber(String("c:")), CError);
}

TEST(VolumeManagerDrives, StorageQueryOfC) {
    CVolumeManager manager;
    // Filled with 'x' so that a zero just past the returned bytes shows that the manager cleared
    // the buffer itself.
    std::vector<char> buffer(10000, 'x');
    DWORD bytes = manager.getStorageProperties(String("C:\\"), buffer.data(), 10000);
    EXPECT_GE(bytes, 32u);
    EXPECT_EQ(0, buffer[bytes]);  // the whole buffer is zeroed first
    EXPECT_FALSE(manager.isRemovable(String("C:")));
    EXPECT_EQ(L"", show(manager.getSerialNumber(String("C:"))));
}

/// A descriptor of which `returned` bytes count, the serial text at `offset`.
struct Descriptor {
    std::vector<char> bytes = std::vector<char>(10000, 0);
    DWORD returned = 40;
    // Stores the offset in the four bytes at 24 and the text at that offset, exactly length bytes
    // with no NUL added. The returned count stays as it was, so a case can place text beyond the
    // bytes that count. Offset plus length must stay within the 10000 bytes.
    Descriptor& serialAt(DWORD offset, const char* text, size_t length) {
        std::memcpy(&bytes[24], &offset, 4);
        std::memcpy(&bytes[offset], text, length);
        return *this;
    }
    Descriptor& serialAt(DWORD offset, const char* text) { return serialAt(offset, text, std::strlen(text) + 1); }
    Descriptor& upTo(DWORD n) {
        returned = n;
        return *this;
    }
};

// Offset and text count only as far as the returned bytes reach: 26 bytes cut off the field at 24
// to 27, and with 40 bytes an offset of 40 is already outside. In the last case no NUL stops the
// text; 44 bytes leave 40 to 43, "3357", which decodes to "W3". The literal "\x01\x02" is closed
// before "AB12" because the hexadecimal escape would otherwise swallow those characters.
TEST(VolumeManagerDescriptors, SerialNumbers) {
    struct Case {
        const char* what;
        Descriptor descriptor;
        const wchar_t* expected;
    } cases[] = {
        {"offset 0", Descriptor().upTo(60), L""},
        {"offset at the bytes returned", Descriptor().serialAt(40, "WD-123").upTo(40), L""},
        {"offset past the bytes returned", Descriptor().serialAt(50, "WD-123").upTo(40), L""},
        {"offset field not returned", Descriptor().serialAt(40, "WD-123").upTo(26), L""},
        {"blanks around", Descriptor().serialAt(40, "  WD-123 ").upTo(60), L"WD-123"},
        {"control characters only", Descriptor().serialAt(40, "  \x01\x02\x1f ").upTo(60), L""},
        {"leading control characters", Descriptor().serialAt(40, "\x01\x02" "AB12").upTo(60), L"AB12"},
        {"swapped hexadecimal", Descriptor().serialAt(40, "3357").upTo(60), L"W3"},
        {"both cases of digits", Descriptor().serialAt(40, "6c6F").upTo(60), L"ol"},
        {"blanks decoded", Descriptor().serialAt(40, "20574420").upTo(60), L"W  D"},
        {"short group", Descriptor().serialAt(40, "335").upTo(60), L"335"},
        {"below 32", Descriptor().serialAt(40, "1F20").upTo(60), L"1F20"},
        {"no NUL before the end", Descriptor().serialAt(40, "33577777", 8).upTo(44), L"W3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, show(CVolumeManager::serialNumberOf(c.descriptor.bytes.data(), c.descriptor.returned)));
    }
}

// Each group of four digits holds two characters in swapped order: in "3357", 33 is '3' and 57 is
// 'W', giving "W3". Decoding is all or nothing: a length that is no multiple of four, a character
// that is no hexadecimal digit, or a byte such as 1F or 7F leaves the text unchanged. "2020"
// decodes to two blanks, which are trimmed away.
TEST(VolumeManagerDescriptors, DecodeSerialNumber) {
    struct Case {
        const char* text;
        const wchar_t* expected;
    } cases[] = {
        {"", L""}, {"3357", L"W3"}, {"335", L"335"}, {"1F20", L"1F20"}, {"WD-123", L"WD-123"},
        {"5734", L"4W"}, {"33573", L"33573"}, {"2020", L""}, {"7F41", L"7F41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, show(CVolumeManager::decodeSerialNumber(String(c.text))));
    }
}

// The removable flag is the byte at 10, the bus type the four bytes at 28. A field counts only
// when the returned bytes cover it: 30 bytes cut the bus type short and 10 end just before the
// flag, so both rows answer false.
TEST(VolumeManagerDescriptors, Removable) {
    struct Case {
        const char* what;
        int removableMedia;
        DWORD busType;
        DWORD returned;
        bool expected;
    } cases[] = {
        {"fixed ATA", 0, 3, 40, false},
        {"removable media", 1, 3, 40, true},
        {"IEEE 1394", 0, 4, 40, true},
        {"Fibre Channel", 0, 6, 40, true},
        {"USB", 0, 7, 40, true},
        {"SD", 0, 12, 40, true},
        {"MMC", 0, 13, 40, true},
        {"SAS", 0, 10, 40, false},
        {"USB, bus type not returned", 0, 7, 30, false},
        {"removable, flag not returned", 1, 3, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> d(100, 0);
        d[10] = static_cast<char>(c.removableMedia);
        std::memcpy(&d[28], &c.busType, 4);
        EXPECT_EQ(c.expected, CVolumeManager::reportsRemovable(d.data(), c.returned));
    }
}

} // namespace
