/*
 * Pins down the conversion between "file" URIs and Windows paths in both directions, and the path
 * questions built around it, such as whether a file exists or two URIs mean the same path. Many
 * checks are tables whose rows run through one loop, so a new case is a new row. The conversion is
 * reached through the shared getPathes service, with the static CPathes form used where the
 * long-path prefix has to be switched off. The last tests work on real files in a scratch folder
 * and reach beyond MAX_PATH.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "rilo/CError.h"
#include "rilo/CURI.h"
#include "rilo/CURIFormatError.h"
#include "rilo/IPathes.h"
#include "rilo/win32/CPathes.h"
#include "uriTestSupport.h"
#include "../support/testFiles.h"

using namespace rilo;

namespace {

// Stands for "no value" in the tables below. It is defined after the includes because a macro of
// one letter would also replace that name inside the headers.
#define N nullptr

String windowsPath(const wchar_t* uriText, bool flag = false) {
    // The braces matter: with round brackets the line would declare a function named u. The URI
    // lives on the stack, long enough for the one call.
    CURI u{String(uriText)};
    return getPathes()->toWindowsPath(&u, flag);
}

std::wstring repeat(wchar_t c, size_t n) { return std::wstring(n, c); }

TEST(Pathes, AccessorAnswersOneService) {
    P<IPathes>& a = getPathes();
    P<IPathes>& b = getPathes();
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(a);
    EXPECT_EQ(L"\\", show(a->getSeparator()));
}

TEST(Pathes, ToWindowsPathTable) {
    // The flag changes what a URI that is not a file gives: the registry row returns its own text
    // with true and an empty path with false.
    struct { const wchar_t* uri; bool flag; const wchar_t* path; } cases[] = {
        {L"", false, L""},
        {L"", true, L""},
        {L"file:///C:/Program%20Files/a.txt", false, L"C:\\Program Files\\a.txt"},
        {L"file://server/share/a.txt", false, L"\\\\server\\share\\a.txt"},
        {L"file://server/share/x", true, L"\\\\server\\share\\x"},
        {L"dir/a.txt", false, L"dir\\a.txt"},
        {L"file:///C:/x", false, L"C:\\x"},
        {L"FILE:///C:/x/", false, L"C:\\x\\"},
        // The leading "/" is always dropped.
        {L"file:///share/x", false, L"share\\x"},
        {L"file:///C:/M%C3%BCller.txt", false, L"C:\\M\u00FCller.txt"},
        {L"registry:HKEY_CURRENT_USER/Software", true, L"registry:HKEY_CURRENT_USER/Software"},
        {L"registry:HKEY_CURRENT_USER/Software", false, L""},
        {L"file://server", false, L"\\\\server\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(want(c.path), show(windowsPath(c.uri, c.flag))) << narrow(c.uri);
    }
    EXPECT_EQ(L"", show(getPathes()->toWindowsPath(nullptr, true)));
}

TEST(Pathes, LongPathBoundary) {
    // 239 characters stay as they are; from 240 on the long-path prefix is used.
    std::wstring d239 = L"C:\\" + repeat(L'a', 236);
    std::wstring d240 = L"C:\\" + repeat(L'a', 237);
    std::wstring d300 = L"C:\\" + repeat(L'b', 297);
    EXPECT_EQ(d239, show(windowsPath((L"file:///C:/" + repeat(L'a', 236)).c_str())));
    EXPECT_EQ(L"\\\\?\\" + d240, show(windowsPath((L"file:///C:/" + repeat(L'a', 237)).c_str())));
    EXPECT_EQ(L"\\\\?\\" + d300, show(windowsPath((L"file:///C:/" + repeat(L'b', 297)).c_str())));
    // \\server\ + 231 characters = 240.
    std::wstring net = L"server\\" + repeat(L'n', 231);
    // For a server path "\\?\UNC\" takes the place of the two leading backslashes, which is why
    // net is written without them. The 240 counts the path before that change.
    EXPECT_EQ(L"\\\\?\\UNC\\" + net, show(windowsPath((L"file://server/" + repeat(L'n', 231)).c_str())));
    std::wstring net239 = L"\\\\server\\" + repeat(L'n', 230);
    EXPECT_EQ(net239, show(windowsPath((L"file://server/" + repeat(L'n', 230)).c_str())));
}

TEST(Pathes, LongPathsThatCannotBePrefixedThrow) {
    // The long-path prefix needs a full path, so a relative one of 240 characters has no way out.
    std::wstring relative = repeat(L'r', 240);
    try {
        windowsPath(relative.c_str());
        FAIL() << "no error";
    } catch (const CError& e) {
        EXPECT_EQ(L"Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='" +
                      relative + L"').",
                  show(e.getDescription()));
    }
    EXPECT_NO_THROW(windowsPath(repeat(L'r', 239).c_str()));
    // Without NT there is no prefix at all.
    CURI drive{String((L"file:///C:/" + repeat(L'a', 237)).c_str())};
    // The last argument turns the prefix off, so the 240 characters that convert elsewhere fail
    // here, while 239 still pass.
    EXPECT_THROW(win32::CPathes::toWindowsPath(&drive, false, false), CError);
    CURI drive239{String((L"file:///C:/" + repeat(L'a', 236)).c_str())};
    EXPECT_NO_THROW(win32::CPathes::toWindowsPath(&drive239, false, false));
}

TEST(Pathes, NulInThePathIsRefused) {
    // %00 decodes to a null character. Windows would end the path there and open "evil.txt",
    // though the URI seems to name an ".exe".
    CURI u(String("file:///C:/evil.txt%00.exe"));
    EXPECT_THROW(getPathes()->toWindowsPath(&u, false), CURIFormatError);
    EXPECT_THROW(getPathes()->exists(&u), CURIFormatError);
}

// ".." that climbs above a drive or share would leave a path relative to the current
// folder, or name another share: such file URIs are refused; ".." below the root, and
// relative URIs, convert as they are.
TEST(Pathes, DotDotPastTheRootIsRefused) {
    // A row without a path must throw. The depth below the root decides: in "C:/x/../../y" it goes
    // 1, 0, -1 and is refused, while "C:/x/y/../../z" goes 1, 2, 1, 0 and gives "C:\z". For a
    // server the share belongs to the root, so "srv/share/x/../../y/" is refused as well. "%2E%2E"
    // counts as "..", but "..x" is an ordinary name.
    struct { const wchar_t* uri; const wchar_t* path; } cases[] = {
        {L"file:///C:/x/../../../../../y/", N},
        {L"file:///C:/x/../../y", N},
        {L"file:///C:/..", N},
        {L"file:///C:/x/./../../y", N},
        {L"file:///C:/x/%2E%2E/../y", N},
        {L"file://srv/share/x/../../../y/", N},
        {L"file://srv/share/x/../../y/", N},
        {L"file://srv/share/../x", N},
        {L"file:///x/../../y", N},
        {L"file:///C:/x/../y", L"C:\\y"},
        {L"file:///C:/x/y/../../z", L"C:\\z"},
        {L"file:///C:/..x/y", L"C:\\..x\\y"},
        {L"file://srv/share/x/../y", L"\\\\srv\\share\\y"},
        {L"file:///share/x", L"share\\x"},
        {L"file:///share/x/../y", L"share\\y"},
        {L"../x.txt", L"..\\x.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.uri));
        if (c.path) {
            EXPECT_EQ(c.path, show(windowsPath(c.uri)));
        } else {
            EXPECT_THROW(windowsPath(c.uri), CURIFormatError);
        }
    }
}

TEST(Pathes, FromWindowsPathTable) {
    // A null host and an empty one differ: relative URIs have none, drive paths have an empty one.
    // text is the encoded form and uriPath the decoded, so "a#b%c.txt" is expected as
    // "a%23b%25c.txt" in the first.
    struct { const wchar_t* path; const wchar_t* text; const wchar_t* host; const wchar_t* uriPath; bool relative; } cases[] = {
        {L"\\\\?\\UNC\\srv\\sh\\a", L"file://srv/sh/a", L"srv", L"/sh/a", false},
        {L"\\\\?\\C:\\a", L"file:///C:/a", L"", L"/C:/a", false},
        {L"//srv", L"file://srv", L"srv", N, false},
        {L"\\\\srv\\", L"file://srv/", L"srv", L"/", false},
        {L"dir\\a", L"dir/a", N, L"dir/a", true},
        {L"", L"", N, L"", true},
        {L"C:\\Program Files\\a.txt", L"file:///C:/Program%20Files/a.txt", L"", L"/C:/Program Files/a.txt", false},
        {L"C:\\a#b%c.txt", L"file:///C:/a%23b%25c.txt", L"", L"/C:/a#b%c.txt", false},
        {L"\\\\server\\share\\\u00FC.txt", L"file://server/share/\u00FC.txt", L"server", L"/share/\u00FC.txt", false},
        // Only an ASCII letter before the colon makes a drive path.
        {L"c:\\a", L"file:///c:/a", L"", L"/c:/a", false},
        {L"Z:", L"file:///Z:", L"", L"/Z:", false},
        {L"::{645FF040-5081-101B-9F08-00AA002F954E}", L"::%7B645FF040-5081-101B-9F08-00AA002F954E%7D", N, L"::{645FF040-5081-101B-9F08-00AA002F954E}", true},
        {L"1:\\a", nullptr, N, L"1:/a", true},
        {L"\u00E9:\\a", nullptr, N, L"\u00E9:/a", true},
    };
    for (const auto& c : cases) {
        P<IURI> u = getPathes()->fromWindowsPath(String(c.path));
        SCOPED_TRACE(narrow(c.path));
        ASSERT_TRUE(u);
        if (c.text) {
            EXPECT_EQ(want(c.text), show(u->toString()));
        }
        EXPECT_EQ(want(c.host), show(u->getHost()));
        EXPECT_EQ(want(c.uriPath), show(u->getPath()));
        EXPECT_EQ(c.relative, u->isRelative());
    }
}

TEST(Pathes, RoundTrips) {
    const wchar_t* paths[] = {L"C:\\Program Files\\a b.txt", L"\\\\server\\share\\x", L"dir\\a.txt",
                              L"C:\\a#b%c;d.txt", L"D:\\\u00E9t\u00E9\\"};
    for (const wchar_t* p : paths) {
        P<IURI> u = getPathes()->fromWindowsPath(String(p));
        EXPECT_EQ(std::wstring(p), show(getPathes()->toWindowsPath(u.get(), false))) << narrow(p);
    }
    std::wstring longPath = L"\\\\?\\C:\\" + repeat(L'l', 300);
    P<IURI> u = getPathes()->fromWindowsPath(String(longPath.c_str()));
    // The prefix is taken off on the way in and added again on the way out, since 303 characters
    // are past the limit.
    EXPECT_EQ(longPath, show(getPathes()->toWindowsPath(u.get(), false)));
}

TEST(Pathes, IsRelative) {
    EXPECT_FALSE(getPathes()->isRelative(String("C:\\x")));
    EXPECT_FALSE(getPathes()->isRelative(String("\\\\server\\share")));
    EXPECT_TRUE(getPathes()->isRelative(String("x\\y")));
    EXPECT_TRUE(getPathes()->isRelative(String(".\\x")));
}

TEST(Pathes, IsValidFileName) {
    // before is what the output text holds on entry and after what it holds on return. Findings
    // are added behind a comma, so "x" becomes "x, /, :"; repeats stay, as "a**" gives "*, *"; a
    // valid name leaves the text alone. Control characters such as tab count as valid.
    struct { const wchar_t* name; const wchar_t* before; bool valid; const wchar_t* after; } cases[] = {
        {L"a<b>c", L"", false, L"<, >"},
        {L"a/b:c", L"x", false, L"x, /, :"},
        {L"a**", L"", false, L"*, *"},
        {L"\"|?\\", L"", false, L"\", |, ?, \\"},
        {L"ok name.txt", L"kept", true, L"kept"},
        {L"tab\there\x01", L"", true, L""},
    };
    for (const auto& c : cases) {
        String invalid(c.before);
        EXPECT_EQ(c.valid, getPathes()->isValidFileName(String(c.name), &invalid)) << narrow(c.name);
        EXPECT_EQ(want(c.after), show(invalid)) << narrow(c.name);
    }
    EXPECT_FALSE(getPathes()->isValidFileName(String("a:b"), nullptr));
}

TEST(Pathes, IsSamePath) {
    // The order of the two matters: a file matches the folder that holds it when the folder comes
    // second, but not the other way round. Letter case counts in the scheme and not in the path,
    // queries and hosts make no difference, and a relative URI does not match even itself.
    struct { const wchar_t* a; const wchar_t* b; bool same; } cases[] = {
        {L"file:///C:/Dir/", L"file:///c:/dir/", true},
        {L"file:///C:/dir/a.txt", L"file:///C:/dir/", true},
        {L"file:///C:/dir/", L"file:///C:/dir/a.txt", false},
        {L"file:///C:/dir/a.txt?x=1", L"file:///C:/DIR/A.TXT?y=2", true},
        {L"file:///C:/dir/a.txt", L"proto:///C:/dir/a.txt", false},
        {L"file:///C:/dir/a.txt", L"FILE:///C:/dir/a.txt", false},
        {L"dir/a.txt", L"dir/a.txt", false},
        {L"file://h1/x", L"file://h2/x", true},
        {L"file:///C:/dirx", L"file:///C:/dir", false},
    };
    for (const auto& c : cases) {
        CURI a{String(c.a)};
        CURI b{String(c.b)};
        EXPECT_EQ(c.same, getPathes()->isSamePath(&a, &b)) << narrow(c.a) << " / " << narrow(c.b);
    }
    CURI a(String("file:///x"));
    EXPECT_FALSE(getPathes()->isSamePath(&a, nullptr));
}

TEST(Pathes, ExpandsEnvironmentVariables) {
    SetEnvironmentVariableW(L"RILO_URI_TEST", L"value");
    EXPECT_EQ(L"value\\x %NOT_SET_ANYWHERE%",
              show(getPathes()->expandEnvironmentStrings(String(L"%RILO_URI_TEST%\\x %NOT_SET_ANYWHERE%"))));
    // Longer than the first buffer (but within what Windows expands at all, 32767
    // units): the size Windows answers is asked for again.
    std::wstring big = repeat(L'v', 16100);
    // Two of these and the dash make 32201 units, still under 32767.
    SetEnvironmentVariableW(L"RILO_URI_BIG", big.c_str());
    String expanded = getPathes()->expandEnvironmentStrings(String(L"%RILO_URI_BIG%-%RILO_URI_BIG%"));
    std::wstring text = show(expanded);
    EXPECT_EQ(32201u, text.size());
    // EXPECT_EQ would print both long texts on a failure; this shows the first 40 characters.
    EXPECT_TRUE(text == big + L"-" + big) << "head " << narrow(text.substr(0, 40));
    // A null value removes the variables, as they belong to the process and later tests would see
    // them.
    SetEnvironmentVariableW(L"RILO_URI_TEST", nullptr);
    SetEnvironmentVariableW(L"RILO_URI_BIG", nullptr);
}

TEST(Pathes, UnexpandsEnvironmentVariables) {
    String windows = getPathes()->expandEnvironmentStrings(String(L"%SystemRoot%\\system32"));
    String back = getPathes()->unexpandEnvironmentStrings(windows);
    EXPECT_EQ(L"%SystemRoot%\\system32", show(back));
}

class PathesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder(L"rilo_uri_test_");
        ASSERT_FALSE(folder.empty());
        folder.pop_back();
        file = folder + L"\\a file.txt";
        // A fatal failure inside writeFile leaves only that function, so it has to be passed on
        // here to keep the test body from running.
        ASSERT_NO_FATAL_FAILURE(writeFile(file, ""));
    }
    // The "\\?\" form reaches the entries beyond MAX_PATH too.
    void TearDown() override { removeTree(L"\\\\?\\" + folder); }
    P<IURI> uriOf(const std::wstring& path) { return getPathes()->fromWindowsPath(String(path.c_str())); }

    std::wstring folder, file, longFolder, longFile;
};

TEST_F(PathesOnDisk, ExistsForFilesOnly) {
    EXPECT_TRUE(getPathes()->exists(uriOf(file).get()));
    EXPECT_FALSE(getPathes()->exists(uriOf(folder).get()));
    EXPECT_FALSE(getPathes()->exists(uriOf(folder + L"\\missing.txt").get()));
    CURI registry(String("registry:HKEY_CURRENT_USER/Software"));
    EXPECT_FALSE(getPathes()->exists(&registry));
    CURI empty;
    EXPECT_FALSE(getPathes()->exists(&empty));
    EXPECT_FALSE(getPathes()->exists(nullptr));
}

TEST_F(PathesOnDisk, ExistsBeyondMaxPath) {
    // Each name stays within the 255 characters allowed for one, yet together they add 306, which
    // is past MAX_PATH wherever the scratch folder lies.
    longFolder = L"\\\\?\\" + folder + L"\\" + repeat(L'f', 200);
    ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
    longFile = longFolder + L"\\" + repeat(L'g', 100) + L".txt";
    HANDLE h = CreateFileW(longFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    CloseHandle(h);
    // The URI is built from the plain path; the conversion adds the prefix again.
    P<IURI> u = uriOf(longFile.substr(4));
    EXPECT_EQ(longFile, show(getPathes()->toWindowsPath(u.get(), false)));
    EXPECT_TRUE(getPathes()->exists(u.get()));
}

} // namespace
