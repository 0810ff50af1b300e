#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "rilo/CCastError.h"
#include "rilo/CEndOfStreamError.h"
#include "rilo/CError.h"
#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryIOStream.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/win32/CDiskIOStream.h"
#include "rilo/win32/CDiskInStream.h"
#include "rilo/win32/CDiskOutStream.h"
#include "rilo/win32/WinHelpers.h"
#include "streamTestSupport.h"

using namespace rilo;
using rilo::win32::CDiskIOStream;
using rilo::win32::CDiskInStream;
using rilo::win32::CDiskOutStream;

namespace {

class DiskStream : public TempFolder {};

DWORD WINAPI closeLater(LPVOID handle) {
    Sleep(600);
    CloseHandle(static_cast<HANDLE>(handle));
    return 0;
}

TEST_F(DiskStream, OpenModes) {
    std::wstring p = path(L"modes.bin");
    P<IURI> uri = uriOf(p);
    // 1: an existing file only.
    EXPECT_THROW(CDiskIOStream(uri.get(), 0, 1, 3, false), CFileNotFoundError);
    EXPECT_FALSE(fileThere(p));
    // 3: opens or creates, keeping what is there.
    { CDiskIOStream s(uri.get(), 0, 3, 3, false); s.writeFully("hello", 5); }
    EXPECT_EQ("hello", readFile(p));
    { CDiskIOStream s(uri.get(), 0, 3, 3, false); EXPECT_EQ(5, s.getSize()); s.writeFully("J", 1); }
    EXPECT_EQ("Jello", readFile(p));
    // 1 opens it now, without emptying it.
    { CDiskIOStream s(uri.get(), 0, 1, 1, false); EXPECT_EQ(5, s.getSize()); }
    // 2: created again, empty.
    { CDiskIOStream s(uri.get(), 0, 2, 2, false); EXPECT_EQ(0, s.getSize()); }
    EXPECT_EQ("", readFile(p));
}

TEST_F(DiskStream, BadShareOrCreationValues) {
    P<IURI> uri = uriOf(path(L"bad.bin"));
    EXPECT_THROW(CDiskIOStream(uri.get(), 3, 3, 3, false), CInvalidArgError);
    EXPECT_THROW(CDiskIOStream(uri.get(), -1, 3, 3, false), CInvalidArgError);
    EXPECT_THROW(CDiskIOStream(uri.get(), 0, 0, 3, false), CInvalidArgError);
    EXPECT_THROW(CDiskIOStream(uri.get(), 0, 4, 3, false), CInvalidArgError);
}

TEST_F(DiskStream, MissingFileAndWrongURIs) {
    std::wstring p = folder + L"\\missing.bin";
    try {
        CDiskInStream s(uriOf(p).get(), 0);
        FAIL() << "opened";
    } catch (const CFileNotFoundError& e) {
        EXPECT_EQ(L"The file '" + p + L"' was not found.", show(e.getDescription()));
    }
    // A missing folder on the way.
    EXPECT_THROW(CDiskInStream(uriOf(folder + L"\\no\\such.bin").get(), 0), CFileNotFoundError);
    CURI registry(String("registry:HKEY_CURRENT_USER/Software"));
    EXPECT_THROW(CDiskIOStream(&registry, 0, 3, 3, false), CFileNotFoundError);
    CURI noPath(String("file://server"));
    EXPECT_THROW(CDiskIOStream(&noPath, 0, 3, 3, false), CFileNotFoundError);
}

TEST_F(DiskStream, AFolderOpenedAsAFileIsAccessDenied) {
    try {
        CDiskIOStream s(uriOf(folder).get(), 0, 3, 3, false);
        FAIL() << "opened";
    } catch (const CFileAccessDeniedError& e) {
        EXPECT_EQ(L"Access to the file '" + folder + L"' was denied.", show(e.getDescription()));
    }
}

TEST_F(DiskStream, ReadWriteSeekAndSize) {
    std::wstring p = path(L"rw.bin");
    CDiskIOStream s(uriOf(p).get(), 0, 2, 3, false);
    EXPECT_EQ(0, s.getSize());
    EXPECT_TRUE(s.isEndOfStream());
    EXPECT_EQ(10, s.write("0123456789", 10));
    s.flush();
    EXPECT_EQ(10, s.getSize());
    EXPECT_EQ(10, s.getPosition());
    s.seek(2);
    char buf[4];
    EXPECT_EQ(4, s.read(buf, 4));
    EXPECT_EQ("2345", std::string(buf, 4));
    s.seekFromEnd(-3);
    EXPECT_EQ(7, s.getPosition());
    s.seekRelative(-7);
    EXPECT_EQ(0, s.getPosition());
    EXPECT_FALSE(s.isEndOfStream());
    // Positions past the end are allowed; a write there extends the file.
    s.seek(12);
    EXPECT_TRUE(s.isEndOfStream());
    s.writeFully("!", 1);
    EXPECT_EQ(13, s.getSize());
    // Before the start Windows refuses.
    EXPECT_THROW(s.seek(-1), CError);
    P<IURI> uri;
    EXPECT_EQ(show(uriOf(p)->toString()), show(s.getURI(uri)->toString()));
}

TEST_F(DiskStream, SkipAndSkipFullyAtTheEnd) {
    std::wstring p = path(L"skip.bin");
    writeFile(p, std::string(130, 's'));
    CDiskInStream s(uriOf(p).get(), 0);
    s.seek(100);
    EXPECT_EQ(30, s.skip(100));
    EXPECT_EQ(130, s.getPosition());
    s.seek(100);
    // skipFully does not look at the end.
    s.skipFully(100);
    EXPECT_EQ(200, s.getPosition());
    // Behind the end nothing is left to skip.
    EXPECT_EQ(0, s.skip(5));
    EXPECT_EQ(200, s.getPosition());
    s.seek(0);
    EXPECT_EQ(10, s.skip(10u));
}

TEST_F(DiskStream, ShortReadFully) {
    std::wstring p = path(L"short.bin");
    writeFile(p, "0123456789");
    CDiskInStream s(uriOf(p).get(), 0);
    s.seek(6);
    char buf[10];
    try {
        s.readFully(buf, 10);
        FAIL() << "no error";
    } catch (const CEndOfStreamError& e) {
        EXPECT_EQ(L"Unexpected end of data stream.", show(e.getDescription()));
    }
    EXPECT_EQ(10, s.getPosition());
    EXPECT_EQ("6789", std::string(buf, 4));
}

TEST_F(DiskStream, NegativeCountsAreRefused) {
    std::wstring p = path(L"neg.bin");
    writeFile(p, "0123456789");
    CDiskIOStream s(uriOf(p).get(), 0, 1, 3, false);
    char buf[4];
    EXPECT_THROW(s.read(buf, -1), CInvalidArgError);
    EXPECT_THROW(s.readFully(buf, -5), CInvalidArgError);
    EXPECT_THROW(s.skip(-1), CInvalidArgError);
    EXPECT_THROW(s.skipFully(-1), CInvalidArgError);
    EXPECT_THROW(s.write(buf, -1), CInvalidArgError);
    EXPECT_THROW(s.writeFully(buf, -1), CInvalidArgError);
    EXPECT_EQ(0, s.getPosition());
    EXPECT_EQ(10, s.getSize());
    EXPECT_EQ(0, s.read(buf, 0));
    s.writeFully(buf, 0);
    EXPECT_EQ(10, s.getSize());
}

TEST_F(DiskStream, CloseTwiceAndUseAfterClose) {
    std::wstring p = path(L"closed.bin");
    CDiskOutStream s(uriOf(p).get(), 0, 2, false);
    s.writeFully("abc", 3);
    s.close();
    s.close();
    EXPECT_TRUE(s.isClosed());
    try {
        s.writeFully("x", 1);
        FAIL() << "no error";
    } catch (const CStreamClosedError& e) {
        EXPECT_EQ(L"The stream has been closed.", show(e.getDescription()));
    }
    EXPECT_THROW(s.getSize(), CStreamClosedError);
    EXPECT_THROW(s.getPosition(), CStreamClosedError);
    EXPECT_THROW(s.flush(), CStreamClosedError);
    EXPECT_THROW(s.seek(0), CStreamClosedError);
    P<IStreamMarker> m;
    EXPECT_THROW(s.createMarker(m), CStreamClosedError);
    P<IURI> uri;
    EXPECT_TRUE(s.getURI(uri));
    EXPECT_EQ("abc", readFile(p));

    CDiskInStream in(uriOf(p).get(), 0);
    in.close();
    char buf[1];
    EXPECT_THROW(in.read(buf, 1), CStreamClosedError);
    EXPECT_THROW(in.skip(1), CStreamClosedError);
}

TEST_F(DiskStream, DeleteOnClose) {
    std::wstring p = path(L"temp.bin");
    CDiskOutStream s(uriOf(p).get(), 2, 2, true);
    s.writeFully("gone soon", 9);
    EXPECT_TRUE(fileThere(p));
    s.close();
    EXPECT_FALSE(fileThere(p));
    std::wstring q = path(L"temp2.bin");
    { CDiskIOStream t(uriOf(q).get(), 2, 2, 3, true); }
    EXPECT_FALSE(fileThere(q));
}

TEST_F(DiskStream, Markers) {
    std::wstring p = path(L"marks.bin");
    writeFile(p, "0123456789");
    CDiskInStream s(uriOf(p).get(), 0);
    s.seek(4);
    P<IStreamMarker> m;
    s.createMarker(m);
    s.seek(9);
    s.gotoMarker(m.get());
    EXPECT_EQ(4, s.getPosition());
    // A memory stream's marker belongs to another class.
    P<CMemoryIOStream> memory = adopt(new CMemoryIOStream());
    P<IStreamMarker> foreign;
    memory->createMarker(foreign);
    EXPECT_THROW(s.gotoMarker(foreign.get()), CCastError);
    EXPECT_THROW(memory->gotoMarker(m.get()), CCastError);
    EXPECT_THROW(s.gotoMarker(nullptr), CInvalidArgError);
    EXPECT_EQ(4, s.getPosition());
}

TEST_F(DiskStream, SharingViolationIsRetriedForWritesOnly) {
    std::wstring p = path(L"held.bin");
    writeFile(p, "held");
    HANDLE holder = CreateFileW(p.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    P<IURI> uri = uriOf(p);
    String sharing = win32::getSystemErrorText(ERROR_SHARING_VIOLATION);

    DWORD start = GetTickCount();
    try {
        CDiskInStream s(uri.get(), 0);
        FAIL() << "opened";
    } catch (const CError& e) {
        EXPECT_EQ(show(sharing), show(e.getDescription()));
    }
    EXPECT_LT(GetTickCount() - start, 1000u);

    start = GetTickCount();
    EXPECT_THROW(CDiskOutStream(uri.get(), 2, 3, false), CError);
    EXPECT_LT(GetTickCount() - start, 1000u);

    start = GetTickCount();
    try {
        CDiskOutStream s(uri.get(), 0, 3, false);
        FAIL() << "opened";
    } catch (const CError& e) {
        EXPECT_EQ(show(sharing), show(e.getDescription()));
    }
    DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 2900u);
    EXPECT_LT(waited, 6000u);
    CloseHandle(holder);
}

TEST_F(DiskStream, AWriteOpenGetsTheFileWhenTheHolderLetsGo) {
    std::wstring p = path(L"released.bin");
    writeFile(p, "x");
    HANDLE holder = CreateFileW(p.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    HANDLE timerThread = CreateThread(nullptr, 0, &closeLater, holder, 0, nullptr);
    CDiskOutStream s(uriOf(p).get(), 1, 3, false);
    EXPECT_FALSE(s.isClosed());
    WaitForSingleObject(timerThread, INFINITE);
    CloseHandle(timerThread);
}

TEST_F(DiskStream, LargeWritesGoOutWhole) {
    std::wstring p = path(L"large.bin");
    std::string data(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31);
    {
        CDiskOutStream s(uriOf(p).get(), 0, 2, false);
        s.writeFully(data.data(), static_cast<int>(data.size()));
        EXPECT_EQ(static_cast<int64_t>(data.size()), s.getSize());
    }
    EXPECT_TRUE(readFile(p) == data);
}

} // namespace
