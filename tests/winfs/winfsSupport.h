#ifndef TESTS_WINFS_WINFSSUPPORT_H
#define TESTS_WINFS_WINFSSUPPORT_H

// A scratch folder of this test program's own, and small file helpers.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "rilo/CURI.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/win32/CPathes.h"

#include "../support/testFiles.h"
#include "../support/textOf.h"

namespace winfstest {

using namespace rilo;

inline P<IURI> uri(const std::wstring& text) { return P<IURI>(new CURI(String(text.c_str())), adoptRef); }
inline P<IURI> uri(const char* text) { return P<IURI>(new CURI(String(text)), adoptRef); }

inline std::wstring uriText(const IURI* u) { return u ? show(u->toString()) : std::wstring(L"<null>"); }

// The "file" URI of a Windows path.
inline P<IURI> fileURI(const std::wstring& path) { return getPathes()->fromWindowsPath(String(path.c_str())); }

inline DWORD attributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }
inline bool exists(const std::wstring& path) { return attributesOf(path) != INVALID_FILE_ATTRIBUTES; }

// A fresh folder under the temporary folder for each test, named after this program
// and process (test programs run side by side in one prefix).
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder(L"tovi2_winfs_");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { removeTree(folder.substr(0, folder.size() - 1)); }

    // A path inside the scratch folder.
    std::wstring at(const std::wstring& relative) const { return folder + relative; }
    P<IURI> uriAt(const std::wstring& relative) const { return fileURI(at(relative)); }
    void makeFolder(const std::wstring& relative) const { ASSERT_TRUE(CreateDirectoryW(at(relative).c_str(), nullptr)); }

    std::wstring folder;
};

} // namespace winfstest

#endif
