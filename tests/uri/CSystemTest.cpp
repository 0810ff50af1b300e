#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CURI.h"
#include "rilo/CURIFormatError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/IWin32System.h"
#include "uriTestSupport.h"
#include "../support/testFiles.h"

using namespace rilo;

namespace {

TEST(System, OneObjectPerProcess) {
    ISystem* a = getSystem();
    ISystem* b = getSystem();
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b);
}

TEST(System, NativePathsComeFromThePathService) {
    ISystem* s = getSystem();
    CURI file(String("file:///C:/Program%20Files/a.txt"));
    CURI registry(String("registry:HKEY_CURRENT_USER/Software"));
    EXPECT_EQ(L"C:\\Program Files\\a.txt", show(s->toNativePath(&file, true)));
    EXPECT_EQ(L"C:\\Program Files\\a.txt", show(s->toNativePath(&file, false)));
    EXPECT_EQ(L"registry:HKEY_CURRENT_USER/Software", show(s->toNativePath(&registry, true)));
    EXPECT_EQ(L"", show(s->toNativePath(&registry, false)));

    P<IURI> back = s->fromNativePath(String(L"\\\\server\\share\\a b.txt"));
    EXPECT_EQ(L"file://server/share/a%20b.txt", show(back->toString()));
    EXPECT_TRUE(s->isRelativePath(String("a\\b")));
    EXPECT_FALSE(s->isRelativePath(String("C:\\b")));
}

TEST(System, AnswersWhetherThePlatformIsNT) {
    win32::IWin32System* s = interfaceCast<win32::IWin32System>(getSystem());
    ASSERT_NE(nullptr, s);
    OSVERSIONINFOW v = {};
    v.dwOSVersionInfoSize = sizeof v;
    GetVersionExW(&v);
    EXPECT_EQ(v.dwPlatformId == VER_PLATFORM_WIN32_NT, s->isNT());
    EXPECT_TRUE(s->isNT());
}

class SystemOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder(L"rilo_system_test_");
        ASSERT_FALSE(folder.empty());
        folder.pop_back();
        file = folder + L"\\b.txt";
        ASSERT_NO_FATAL_FAILURE(writeFile(file, ""));
    }
    void TearDown() override { removeTree(folder); }
    std::wstring folder, file;
};

TEST_F(SystemOnDisk, FileExistsForFileURIs) {
    ISystem* s = getSystem();
    EXPECT_TRUE(s->fileExists(s->fromNativePath(String(file.c_str())).get()));
    // A folder counts as absent.
    EXPECT_FALSE(s->fileExists(s->fromNativePath(String(folder.c_str())).get()));
    EXPECT_FALSE(s->fileExists(s->fromNativePath(String((folder + L"\\none.txt").c_str())).get()));
    CURI upper{String((L"FILE:///" + file).c_str())};
    EXPECT_TRUE(s->fileExists(&upper));
}

TEST(System, FileErrorsNameTheNativePath) {
    struct { const wchar_t* uri; const wchar_t* path; } cases[] = {
        {L"file:///C:/dir/M%C3%BCller%20a.txt", L"C:\\dir\\M\u00FCller a.txt"},
        {L"file://server/share/x.264", L"\\\\server\\share\\x.264"},
        {L"out/x.264", L"out\\x.264"},
        // Other schemes: the URI's own text.
        {L"registry:HKEY_CURRENT_USER/Software", L"registry:HKEY_CURRENT_USER/Software"},
    };
    for (const auto& c : cases) {
        CURI u{String(c.uri)};
        EXPECT_EQ(L"The file '" + std::wstring(c.path) + L"' was not found.",
                  show(CFileNotFoundError(&u).getDescription()));
        EXPECT_EQ(L"Access to the file '" + std::wstring(c.path) + L"' was denied.",
                  show(CFileAccessDeniedError(&u).getDescription()));
    }
}

TEST(System, FileErrorForAPathWithNulIsTheFormatError) {
    CURI u(String("file:///C:/report.txt%00.exe"));
    EXPECT_THROW(CFileNotFoundError{&u}, CURIFormatError);
    EXPECT_THROW(CFileAccessDeniedError{&u}, CURIFormatError);
}

} // namespace
