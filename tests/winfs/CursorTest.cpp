/*
 * Checks the cursor that lists a Windows folder, opened through CFileSystem or constructed
 * directly. A cursor starts before its first entry: the tests call next() and use the getters only
 * after it has answered true. They walk small folders made in the scratch area and compare what
 * the cursor says with URIs built separately, or with what Windows reports for the same name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/IFileObjectCursor.h"
#include "rilo/createURI.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CFileSystemFolderCursor.h"
#include "winfsSupport.h"
#include "../support/uriFields.h"

using namespace rilo;
using namespace rilo::win32;
using namespace winfstest;

namespace {

// Each entry as "URI size", sorted (the cursor keeps the system's order).
std::vector<std::wstring> entries(IFileObjectCursor* cursor) {
    std::vector<std::wstring> out;
    while (cursor->next()) {
        out.push_back(uriText(cursor->getURI().get()) + L" " + std::to_wstring(cursor->getSize()));
        EXPECT_TRUE(cursor->getTypeName().isNull());
    }
    // Asked once more on purpose: a finished cursor must stay finished and not start over.
    EXPECT_FALSE(cursor->next());
    std::sort(out.begin(), out.end());
    return out;
}

class WindowsCursor : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        fs = adopt(new CFileSystem());
        makeFolder(L"data");
        writeFile(at(L"data\\a b.txt"), "1");
        writeFile(at(L"data\\c#d.txt"), "22");
        writeFile(at(L"data\\e.bin"), "333");
        makeFolder(L"data\\sub");
        writeFile(at(L"data\\sub\\inner.txt"), "4444");
        makeFolder(L"empty");
        // Ends in a slash, so the tests can append entry names to it directly.
        base = uriText(uriAt(L"data\\").get());
    }
    P<IFileObjectCursor> open(const std::wstring& folderPath, const char* pattern) {
        // A null pointer becomes a null String, which is distinct from the empty String made from
        // ""; both have to list everything.
        return fs->openFolderCursor(fileURI(at(folderPath)).get(), pattern ? String(pattern) : String());
    }
    P<CFileSystem> fs;
    std::wstring base;
};

TEST_F(WindowsCursor, ListsMatchingEntries) {
    // Written in the order that entries() sorts to. In the URI a blank becomes %20 and '#' becomes
    // %23; a folder ends in a slash and has size 0.
    std::vector<std::wstring> all = {base + L"a%20b.txt 1", base + L"c%23d.txt 2", base + L"e.bin 3", base + L"sub/ 0"};
    struct Case {
        const wchar_t* folder;
        const char* pattern;
        std::vector<std::wstring> want;
    } cases[] = {
        {L"data\\", nullptr, all},
        {L"data\\", "", all},
        {L"data\\", "*", all},
        {L"data\\", "*.txt", {base + L"a%20b.txt 1", base + L"c%23d.txt 2"}},
        {L"data\\", "s*", {base + L"sub/ 0"}},
        {L"data\\", "none*", {}},
        // Without the trailing slash: still entries of the folder itself.
        {L"data", nullptr, all},
        {L"empty\\", nullptr, {}},
        {L"missing\\", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << plain(String(c.folder)) << " " << (c.pattern ? c.pattern : "<null>"));
        EXPECT_EQ(c.want, entries(open(c.folder, c.pattern).get()));
    }
    // No path at all: no entries (not those of the drive's root).
    EXPECT_FALSE(fs->openFolderCursor(uri("file:///").get(), String())->next());
    EXPECT_FALSE(CFileSystemFolderCursor(uri("").get(), String()).next());
}

TEST_F(WindowsCursor, EntryURIsAreTheNamesResolvedAgainstTheFolder) {
    const wchar_t* names[] = {L"plain.txt", L"a b.txt", L"100%.txt", L"x#y;z.doc", L"caf\u00e9 \u20ac.txt",
                              L".profile", L"noext", L"dir one"};
    makeFolder(L"names");
    for (const wchar_t* name : names) {
        std::wstring path = at(std::wstring(L"names\\") + name);
        // Names without a dot become folders, here "noext" and "dir one"; ".profile" has a dot and
        // becomes a file.
        if (std::wstring(name).find(L'.') == std::wstring::npos) makeFolder(std::wstring(L"names\\") + name);
        else writeFile(path, "x");
    }
    for (const wchar_t* folder : {L"names\\", L"names"}) {
        P<IURI> folderURI = fileURI(at(folder));
        P<IFileObjectCursor> cursor = fs->openFolderCursor(folderURI.get(), String());
        // The cursor's own copy of its folder, in folder form.
        CURI folderForm = folderURI->isFolder() ? CURI(*folderURI) : CURI(folderURI->toString() + "/");
        int seen = 0;
        while (cursor->next()) {
            ++seen;
            // The slash makes the relative URI name a folder, as the cursor's own URI for such an
            // entry does.
            std::wstring name = show(cursor->getName()) + (cursor->isFolder() ? L"/" : L"");
            P<IURI> relative, expected;
            createURI(relative, String(), String(name.c_str()));
            createURI(expected, folderForm, *relative);
            EXPECT_EQ(uriFieldsOf(*expected), uriFieldsOf(*cursor->getURI())) << plain(String(name.c_str()));
        }
        // Catches a cursor that ends early, with which the loop above would compare too little or
        // nothing.
        EXPECT_EQ(8, seen);
    }
}

TEST_F(WindowsCursor, PresentsEachEntry) {
    P<IFileObjectCursor> cursor = open(L"data\\", "*");
    int seen = 0;
    while (cursor->next()) {
        ++seen;
        std::wstring name = show(cursor->getName());
        WIN32_FIND_DATAW d;
        // Windows is asked for the same name afresh, so the expected values do not pass through
        // the cursor.
        HANDLE h = FindFirstFileW(at(L"data\\" + name).c_str(), &d);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        FindClose(h);
        bool folder = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        EXPECT_EQ(folder, cursor->isFolder());
        EXPECT_EQ(!folder, cursor->isFile());
        EXPECT_EQ(folder ? 1 : 0, cursor->getKind());
        EXPECT_EQ(uriText(uriAt(L"data\\" + name + (folder ? L"\\" : L"")).get()), uriText(cursor->getURI().get()));
        EXPECT_FALSE(cursor->getIcon(false).isNull());
        if (folder) {
            // The folder sub is the only one in data. Walking the child must leave the outer
            // cursor where it was, since the loop goes on and has to reach four entries.
            P<IFileObjectCursor> child = cursor->openChildCursor();
            EXPECT_EQ(std::vector<std::wstring>{base + L"sub/inner.txt 4"}, entries(child.get()));
        } else {
            try {
                cursor->openChildCursor();
                ADD_FAILURE() << "a cursor over a file";
            } catch (const CError& e) {
                EXPECT_EQ(L"The file object is not a folder.", show(e.getDescription()));
            }
        }
    }
    EXPECT_EQ(4, seen);
    EXPECT_FALSE(cursor->next());
}

TEST_F(WindowsCursor, SetsAttributesOfTheCurrentEntry) {
    P<IFileObjectCursor> cursor = open(L"data\\", "e.bin");
    ASSERT_TRUE(cursor->next());
    cursor->setAttributes(IFileObject::ATTRIBUTE_READONLY);
    // The getter has to show the change without another next(). Its 2 differs from the Windows
    // constant FILE_ATTRIBUTE_READONLY, which is 1, so the two sets of bits must not be mixed.
    EXPECT_EQ(2u, cursor->getAttributes());
    EXPECT_TRUE(attributesOf(at(L"data\\e.bin")) & FILE_ATTRIBUTE_READONLY);
    cursor->setAttributes(0);
    EXPECT_FALSE(attributesOf(at(L"data\\e.bin")) & FILE_ATTRIBUTE_READONLY);
}

// A pattern filters names and may not lead into another folder: from data\sub, "..\*" would list
// data. Both kinds of slash count, and the refusal comes on opening, not at the first next().
TEST_F(WindowsCursor, RefusesAPatternNamingAnotherFolder) {
    for (const char* pattern : {"..\\*", "sub/*", "..\\*.bin"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(open(L"data\\sub\\", pattern), CInvalidArgError);
    }
}

} // namespace
