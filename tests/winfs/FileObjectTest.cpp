/*
 * Compares what CFileSystem reports about files, folders and the C: drive with what Windows
 * answers when asked directly, then changes attributes and times and looks again. Fixture tests
 * start from a fresh scratch folder holding a.txt (five bytes) and the empty folder sub, and fetch
 * their objects mostly through object(). A file object keeps a record of the item as it was when
 * fetched. The tests that set something therefore look both at the object that made the change and
 * at a newly fetched one, which shows what reached the disk.
 */
#include <gtest/gtest.h>

#include "rilo/CError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/IFileInformation.h"
#include "rilo/IFileObject.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CFileSystemFileObject.h"
#include "rilo/win32/WinHelpers.h"
#include "winfsSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace winfstest;

namespace {

class WindowsFileObject : public ScratchTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because at() and uriAt() build on the folder it makes.
        ScratchTest::SetUp();
        fs = adopt(new CFileSystem());
        writeFile(at(L"a.txt"), "12345");
        makeFolder(L"sub");
    }
    P<IFileObject> object(const std::wstring& relative) { return fs->getFileObject(uriAt(relative).get()); }
    P<CFileSystem> fs;
};

TEST_F(WindowsFileObject, DescribesFilesAndFolders) {
    struct Case {
        const wchar_t* path;
        bool folder;
        const wchar_t* name;
        uint64_t size;
    } cases[] = {
        {L"a.txt", false, L"a.txt", 5},
        {L"sub", true, L"sub", 0},
        {L"sub\\", true, L"sub", 0},
    };
    // A closing backslash changes neither kind nor name: "sub\" is still a folder called "sub".
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(String(c.path)));
        P<IFileObject> o = object(c.path);
        EXPECT_EQ(c.folder ? IFileObject::KIND_FOLDER : IFileObject::KIND_FILE, o->getKind());
        EXPECT_EQ(c.folder, o->isFolder());
        EXPECT_EQ(!c.folder, o->isFile());
        EXPECT_EQ(c.folder, o->isContainer());
        EXPECT_EQ(c.folder, o->isFileSystemAncestor());
        EXPECT_EQ(c.name, show(o->getName()));
        EXPECT_EQ(c.size, o->getSize());
        // A folder carries FILE_ATTRIBUTE_DIRECTORY in Windows, yet 0 is expected: the library's
        // value is not the raw Windows one but has its own bits for hidden and read-only.
        EXPECT_EQ(0u, o->getAttributes());
        // The object reports the URI it was asked for, compared as text.
        EXPECT_EQ(uriText(uriAt(c.path).get()), uriText(o->getURI().get()));
        // The shell's icons, normal and open.
        EXPECT_FALSE(o->getIcon(false).isNull());
        EXPECT_FALSE(o->getIcon(true).isNull());
    }
}

TEST_F(WindowsFileObject, TimesAreThoseOfTheSearchRecord) {
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW(at(L"a.txt").c_str(), &d);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // The search handle can go at once, since FindFirstFileW has already copied the record into d.
    FindClose(h);
    P<IFileObject> o = object(L"a.txt");
    EXPECT_EQ(fileTimeToMicroseconds(d.ftCreationTime), o->getCreationTime());
    EXPECT_EQ(fileTimeToMicroseconds(d.ftLastAccessTime), o->getLastAccessTime());
    EXPECT_EQ(fileTimeToMicroseconds(d.ftLastWriteTime), o->getLastWriteTime());
    // Microseconds since 1900: a file made now is well past 2020 (3786825600 s).
    EXPECT_GT(o->getLastWriteTime(), 3786825600LL * 1000000);
}

TEST_F(WindowsFileObject, AMissingItemIsNotFound) {
    // In a directory search "*.txt" and "a.tx?" would both match a.txt, so a lookup that passed
    // patterns on would wrongly find a file. Names with wildcards must end in the same error as
    // names that do not exist.
    for (const wchar_t* name : {L"missing.txt", L"none\\a.txt", L"*.txt", L"a.tx?", L"sub\\*"}) {
        SCOPED_TRACE(plain(String(name)));
        P<IURI> u = uriAt(name);
        try {
            fs->getFileObject(u.get());
            ADD_FAILURE() << "found";
        } catch (const CFileNotFoundError& e) {
            // The expected text comes from an error built for the same URI, so the test does not
            // depend on the wording.
            EXPECT_EQ(show(CFileNotFoundError(u.get()).getDescription()), show(e.getDescription()));
        }
    }
    // A wildcard behind the long-path prefix as well.
    P<IURI> prefixed = fileURI(L"\\\\?\\" + at(L"*.txt"));
    // The prefix has a question mark of its own, which is not a wildcard; the star after it is
    // what must be refused.
    EXPECT_THROW(fs->getFileObject(prefixed.get()), CFileNotFoundError);
    // The manager's questions go through the file object: a pattern names no file.
    IFileSystemManager* manager = getFileSystemManager().get();
    EXPECT_TRUE(manager->fileExists(uriAt(L"a.txt").get()));
    EXPECT_FALSE(manager->fileExists(uriAt(L"*.txt").get()));
    EXPECT_THROW(manager->getFileSize(uriAt(L"a.tx?").get()), CFileNotFoundError);
}

TEST_F(WindowsFileObject, ADriveRootIsAFolderNamedByItsDrive) {
    P<IFileObject> o = fs->getFileObject(uri("file:///C:/").get());
    EXPECT_TRUE(o->isFolder());
    // Zeroed, so that a drive without a label, or a failed query, leads to the plain name "C:".
    wchar_t label[MAX_PATH + 1] = {};
    GetVolumeInformationW(L"C:\\", label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(label[0] ? std::wstring(label) + L" (C:)" : std::wstring(L"C:"), show(o->getName()));
    // Wine's volume device answers neither size nor times (error 1): both stay 0.
    HANDLE device = CreateFileW(L"\\\\.\\C:", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, device);
    DWORD high = 0;
    // INVALID_FILE_SIZE can also be the low half of a real size, so the last error decides. It
    // must be cleared first, or an older error would make a valid size look unknown.
    SetLastError(NO_ERROR);
    DWORD low = GetFileSize(device, &high);
    bool sizeKnown = low != INVALID_FILE_SIZE || GetLastError() == NO_ERROR;
    FILETIME c, a, w;
    bool timesKnown = GetFileTime(device, &c, &a, &w) != FALSE;
    CloseHandle(device);
    // Sizes and times are checked just where the device gives none; a system that answers is left
    // unchecked.
    if (!sizeKnown) {
        EXPECT_EQ(0u, o->getSize());
    }
    if (!timesKnown) {
        // The expected value is a zero FILETIME put through the conversion, which need not be the
        // number 0: FILETIME counts from 1601, the library from 1900.
        EXPECT_EQ(fileTimeToMicroseconds(FILETIME{0, 0}), o->getCreationTime());
    }
}

TEST_F(WindowsFileObject, NamesTheTypeByExtension) {
    writeFile(at(L"b.unknownrilowinfs"), "");
    EXPECT_EQ(L"Text Document", show(object(L"a.txt")->getTypeName()));
    // An unknown extension gives a null string, not a made-up name.
    EXPECT_TRUE(object(L"b.unknownrilowinfs")->getTypeName().isNull());
}

TEST_F(WindowsFileObject, GivesFileInformation) {
    P<IFileInformation> info = fs->getFileInformation(uriAt(L"a.txt").get());
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(5, info->getFileSize());
}

TEST(WindowsDriveName, ComposesLabelAndDrive) {
    struct Case {
        const wchar_t* label;
        const wchar_t* want;
    } cases[] = {{L"Label", L"Label (D:)"}, {L"", L"D:"}, {nullptr, L"D:"}, {L"Data Disk", L"Data Disk (D:)"}};
    // A null label in the table becomes a default String, which must give the same result as an
    // empty label: the drive alone, without brackets.
    for (const Case& c : cases)
        EXPECT_EQ(c.want, show(CFileSystemFileObject::driveDisplayName(c.label ? String(c.label) : String(), String("D:"))));
}

TEST_F(WindowsFileObject, SetsHiddenAndReadOnlyOnly) {
    struct Case {
        uint32_t bits;
        DWORD windows;
    } cases[] = {
        {0, 0},
        {IFileObject::ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
        {IFileObject::ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY},
        {3, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
    };
    const DWORD both = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        std::wstring path = at(L"a.txt");
        // Every round starts with both bits and the archive bit set. The case 0 thus proves that
        // bits are cleared, and the archive bit proves that setAttributes leaves other Windows
        // attributes alone.
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE | both));
        P<IFileObject> o = object(L"a.txt");
        EXPECT_EQ(3u, o->getAttributes());
        o->setAttributes(c.bits);
        // The new value is looked up in three places: the object's own record, the attributes on
        // disk, and an object fetched afresh.
        EXPECT_EQ(c.bits, o->getAttributes());
        EXPECT_EQ(c.windows, attributesOf(path) & both);
        EXPECT_TRUE(attributesOf(path) & FILE_ATTRIBUTE_ARCHIVE);
        EXPECT_EQ(c.bits, object(L"a.txt")->getAttributes());
    }
    // The last case leaves the file read-only, and Windows refuses to delete such a file, so the
    // attributes are reset before the scratch folder is removed.
    SetFileAttributesW(at(L"a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFileObject, SetsTheCreationTimeOnly) {
    // 123456700 microseconds are 2 minutes and 3.4567 seconds. FILETIME counts in tenths of a
    // microsecond, so the value survives the round trip exactly and can be compared for equality.
    const int64_t when = 3786825600LL * 1000000 + 123456700;  // 2020-01-01 plus, in whole 100 ns
    for (const wchar_t* name : {L"a.txt", L"sub"}) {
        SCOPED_TRACE(plain(String(name)));
        P<IFileObject> o = object(name);
        // Read before the change, as the values that setCreationTime must leave untouched.
        int64_t accessed = o->getLastAccessTime(), written = o->getLastWriteTime();
        o->setCreationTime(when);
        EXPECT_EQ(when, o->getCreationTime());
        EXPECT_EQ(accessed, o->getLastAccessTime());
        EXPECT_EQ(written, o->getLastWriteTime());
        P<IFileObject> again = object(name);
        EXPECT_EQ(accessed, again->getLastAccessTime());
        EXPECT_EQ(written, again->getLastWriteTime());
        // Wine keeps no creation time of its own; where the system does, it is the new one.
        if (again->getCreationTime() != written) {
            EXPECT_EQ(when, again->getCreationTime());
        }
    }

    // The record changes only after success.
    P<IFileObject> gone = object(L"sub");
    // The object was fetched while the folder still existed; removing the folder behind its back
    // makes the following calls fail.
    RemoveDirectoryW(at(L"sub").c_str());
    int64_t before = gone->getCreationTime();
    EXPECT_THROW(gone->setCreationTime(when), CException);
    EXPECT_EQ(before, gone->getCreationTime());
    EXPECT_THROW(gone->setAttributes(1), CFileNotFoundError);
    // Still 0 and not 1, so the failed call has not touched the record.
    EXPECT_EQ(0u, gone->getAttributes());
}

} // namespace
