#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidVolumeIDError.h"
#include "rilo/CURI.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/IFileSystemVolume.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CFileSystemVolume.h"
#include "../support/textOf.h"
#include "volumeFixtures.h"

using namespace rilo;
using namespace rilo::win32;
using namespace voltest;

namespace {

P<IURI> uri(const char* text) { return adopt<IURI>(new CURI(String(text))); }

std::set<std::wstring> withPrefix(const std::set<std::wstring>& texts) {
    std::set<std::wstring> out;
    for (const std::wstring& t : texts) out.insert(L"osfs:" + t);
    return out;
}

TEST(FileSystemVolumes, RecognisesIds) {
    P<CFileSystem> fs = adopt(new CFileSystem());
    struct Case {
        String id;
        bool expected;
    } cases[] = {
        {String("osfs:C:"), true},
        {String("osfs:\\\\?\\Volume{1}\\"), true},
        {String("OSFS:C:"), false},
        {String("Osfs:C:"), false},
        {String("C:\\"), false},
        {String(""), false},
        {String(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(c.id));
        EXPECT_EQ(c.expected, fs->isVolumeID(c.id));
    }
    EXPECT_THROW(fs->getVolume(String("x")), CInvalidVolumeIDError);
    EXPECT_THROW(fs->getVolume(String("OSFS:C:")), CInvalidVolumeIDError);
    P<IFileSystemVolume> c = fs->getVolume(String("osfs:C:"));
    EXPECT_EQ(L"C:\\", textOf(dynamic_cast<CFileSystemVolume*>(c.get())->getPath()));
}

TEST(FileSystemVolumes, ListsVolumeIds) {
    P<CFileSystem> fs = adopt(new CFileSystem());
    std::set<std::wstring> volumes = withPrefix(volumesOfWindows());
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes, textsOf(fs->getVolumeIDs(String())));
    EXPECT_EQ(volumes, textsOf(fs->getVolumeIDs(String("file"))));
    EXPECT_TRUE(textsOf(fs->getVolumeIDs(String(""))).empty());
    EXPECT_TRUE(textsOf(fs->getVolumeIDs(String("http"))).empty());
    EXPECT_TRUE(textsOf(fs->getVolumeIDs(String("FILE"))).empty());

    P<CFileSystem> withoutNames = adopt(new CFileSystem(without({"GetVolumeNameForVolumeMountPointW"})));
    EXPECT_EQ(withPrefix(logicalDrivesOfWindows()), textsOf(withoutNames->getVolumeIDs(String())));
    // Volume names but no volume search: nothing to list.
    P<CFileSystem> withoutSearch = adopt(new CFileSystem(without({"FindFirstVolumeW"})));
    EXPECT_TRUE(textsOf(withoutSearch->getVolumeIDs(String("file"))).empty());
}

TEST(FileSystemVolumes, VolumeOfURIs) {
    P<CFileSystem> fs = adopt(new CFileSystem());
    struct Case {
        const char* uri;
        const wchar_t* path;
    } cases[] = {
        {"file:///C:/windows/system32/", L"C:\\"},
        {"file:///C:/", L"C:\\"},
        {"file://server/share/x/", L"\\\\server\\share\\"},
        {"file://server/share", L"\\\\server\\share\\"},
        // No mount point for a missing drive: the root comes from the letter.
        {"file:///Q:/x/", L"Q:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        P<IFileSystemVolume> v = fs->getVolumeOf(uri(c.uri).get());
        EXPECT_EQ(c.path, textOf(dynamic_cast<CFileSystemVolume*>(v.get())->getPath()));
    }
    EXPECT_EQ(L"osfs:" + volumeNameOfWindows(L"C:\\"), textOf(fs->getVolumeOf(uri("file:///C:/windows/").get())->getID()));
    EXPECT_THROW(fs->getVolumeOf(uri("http://example.com/a").get()), CURITypeNotSupportedError);
    // Neither mount point, network path nor drive.
    EXPECT_THROW(fs->getVolumeOf(uri("file:///").get()), CURITypeNotSupportedError);
    EXPECT_GT(fs->getFreeSpace(uri("file:///C:/windows/").get()), 0);
}

// From 240 characters paths carry the long-path prefix, and Windows answers their
// roots with it: one volume keeps one id and one root whatever the length.
TEST(FileSystemVolumes, LongPathsHaveTheVolumeOfShortOnes) {
    P<CFileSystem> fs = adopt(new CFileSystem());
    const std::string tail = std::string(300, 'x') + "/y.txt";
    struct Case {
        std::string shortURI;
        const wchar_t* path;
    } cases[] = {
        {"file:///C:/windows/", L"C:\\"},
        {"file://server/share/", L"\\\\server\\share\\"},
        {"file://other/place/", L"\\\\other\\place\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortURI);
        P<IFileSystemVolume> ofShort = fs->getVolumeOf(uri(c.shortURI.c_str()).get());
        P<IFileSystemVolume> ofLong = fs->getVolumeOf(uri((c.shortURI + tail).c_str()).get());
        EXPECT_EQ(c.path, textOf(dynamic_cast<CFileSystemVolume*>(ofLong.get())->getPath()));
        EXPECT_EQ(textOf(ofShort->getID()), textOf(ofLong->getID()));
    }
}

TEST(FileSystemVolumes, MissingDriveHasNoId) {
    // Windows answers 2 for a missing drive letter, and the path does not exist.
    EXPECT_THROW(adopt(new CFileSystemVolume(String("Q:\\")))->getID(), CFileNotFoundError);
}

} // namespace
