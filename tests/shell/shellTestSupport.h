#ifndef TESTS_SHELL_SHELLTESTSUPPORT_H
#define TESTS_SHELL_SHELLTESTSUPPORT_H

// A folder of this test program's own with a few items, seen through the shell.

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <string>

#include "rilo/CError.h"
#include "rilo/CURI.h"
#include "rilo/IIconFactory.h"
#include "rilo/ISystem.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CItemIDList.h"

#include "../support/testFiles.h"
#include "../support/textOf.h"

namespace shelltest {

using namespace rilo;

inline P<IURI> uri(const char* text) { return P<IURI>(new CURI(String(text)), adoptRef); }
inline std::wstring uriText(const IURI* u) { return u ? show(u->toString()) : std::wstring(L"<null>"); }
inline std::wstring uriText(const P<IURI>& u) { return uriText(u.get()); }
inline P<IURI> fileURI(const std::wstring& path) { return getSystem()->fromNativePath(String(path.c_str())); }

// The "shellid:" folder URI of a path.
inline P<IURI> shellURIOf(const std::wstring& path, bool folder) {
    return win32::CItemIDList::toShellURI(*win32::pathToIDList(String(path.c_str())), folder);
}

// Whether the icon factory can make an icon of the URI.
inline bool iconLoads(const IURI* icon) {
    if (!icon) return false;
    try {
        return static_cast<bool>(getIconFactory()->loadIcon(icon, Size{16, 16}));
    } catch (const CError&) {
        return false;
    }
}

// The description of the CError the call throws, or "<none>".
template <class F>
std::wstring errorOf(F call) {
    try {
        call();
    } catch (const CError& e) {
        return show(e.getDescription());
    }
    return L"<none>";
}

// a.txt (5 bytes), h.txt (hidden, read-only) and sub\inner.txt in a fresh temporary
// folder named after this program and process; COM for the test's thread.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        folder = makeScratchFolder(L"tovi2_shell_");
        ASSERT_FALSE(folder.empty());
        writeFile(at(L"a.txt"), "12345");
        writeFile(at(L"h.txt"), "h");
        SetFileAttributesW(at(L"h.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
        ASSERT_TRUE(CreateDirectoryW(at(L"sub").c_str(), nullptr));
        writeFile(at(L"sub\\inner.txt"), "inner");
    }
    void TearDown() override {
        removeTree(folder.substr(0, folder.size() - 1));
        CoUninitialize();
    }

    std::wstring at(const std::wstring& relative) const { return folder + relative; }
    P<IURI> uriAt(const std::wstring& relative) const { return fileURI(at(relative)); }

    std::wstring folder;  // ends in "\"
};

} // namespace shelltest

#endif
