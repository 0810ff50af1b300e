/*
 * Checks what a shell folder cursor yields for a folder on disk and for the desktop, how it orders
 * entries, and how it fails. A cursor starts before its first entry, so the tests call next()
 * before they read names, URIs, sizes or times, and the getters then answer for the entry it
 * stands on. The fixture supplies the folder with a.txt, h.txt and sub, and its helpers turn URIs
 * and errors into text that can be compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CReadOnlyError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/win32/CFileSystemFileObject.h"
#include "rilo/win32/CShellFolderCursor.h"
#include "shellTestSupport.h"

using namespace rilo;
using namespace rilo::win32;
using namespace shelltest;

namespace {

// What a listing shows of one entry.
struct Entry {
    // 0 for the two files and 1 for the folder in the listing below.
    int kind;
    bool container;
    // A bit set: 1 is hidden and 2 is read-only, so h.txt with both has 3.
    uint32_t attributes;
    std::wstring uri;
    uint64_t size;
};

class ShellFolderCursor : public ShellFixture {
protected:
    // The entries of a cursor by name, checking each one's times and icons on the way.
    std::map<std::wstring, Entry> list(IFileObjectCursor* cursor) {
        // Keyed by name, so the comparison does not depend on the order in which the shell lists
        // the entries.
        std::map<std::wstring, Entry> out;
        while (cursor->next()) {
            std::wstring name = show(cursor->getName());
            SCOPED_TRACE(testing::Message() << plain(cursor->getName()));
            out[name] = Entry{cursor->getKind(), cursor->isContainer(), cursor->getAttributes(),
                              uriText(cursor->getURI()), cursor->getSize()};
            // A second object, built from the entry's URI alone, gives the expected times. The
            // helper is therefore meant for folders whose entries have "file" URIs.
            P<CFileSystemFileObject> plainObject = adopt(new CFileSystemFileObject(cursor->getURI().get()));
            EXPECT_EQ(plainObject->getLastWriteTime(), cursor->getLastWriteTime());
            EXPECT_EQ(plainObject->getLastAccessTime(), cursor->getLastAccessTime());
            EXPECT_EQ(plainObject->getCreationTime(), cursor->getCreationTime());
            EXPECT_TRUE(iconLoads(cursor->getIcon(false).get()));
            EXPECT_TRUE(iconLoads(cursor->getIcon(true).get()));
        }
        // The end must be stable: another next() after the last entry still answers false.
        EXPECT_FALSE(cursor->next());
        return out;
    }
    // Ends with a slash, since callers append entry names to it directly.
    std::wstring base() { return uriText(uriAt(L"")); }
};

TEST_F(ShellFolderCursor, ListsAFolderWithHiddenItemsByEitherURI) {
    std::map<std::wstring, Entry> want = {
        {L"a.txt", {0, false, 0, base() + L"a.txt", 5}},
        {L"h.txt", {0, false, 3, base() + L"h.txt", 1}},
        {L"sub", {1, true, 0, base() + L"sub/", 0}},
    };
    // The same folder is opened by its "file" URI and by its "shellid" URI. Both must give the
    // same entries, with "file" URIs in either case.
    for (const P<IURI>& folderURI : {uriAt(L""), shellURIOf(folder, true)}) {
        SCOPED_TRACE(testing::Message() << plain(folderURI->toString()));
        P<CShellFolderCursor> cursor = adopt(new CShellFolderCursor(folderURI.get()));
        std::map<std::wstring, Entry> got = list(cursor.get());
        ASSERT_EQ(want.size(), got.size());
        for (const auto& w : want) {
            SCOPED_TRACE(testing::Message() << plain(String(w.first.c_str())));
            // For a missing name, operator[] inserts an empty Entry, and the URI comparison below
            // then fails. The size check comes before the loop because such an insertion would
            // change the size.
            const Entry& g = got[w.first];
            EXPECT_EQ(w.second.kind, g.kind);
            EXPECT_EQ(w.second.container, g.container);
            EXPECT_EQ(w.second.attributes, g.attributes);
            EXPECT_EQ(w.second.uri, g.uri);
            EXPECT_EQ(w.second.size, g.size);
        }
    }
}

TEST_F(ShellFolderCursor, EntriesOpenAsFoldersAndDescribeThemselves) {
    P<CShellFolderCursor> cursor = adopt(new CShellFolderCursor(uriAt(L"").get()));
    // Counts the two entries examined, so that a listing without one of them cannot pass by
    // skipping its branch.
    int seen = 0;
    while (cursor->next()) {
        std::wstring name = show(cursor->getName());
        if (name == L"a.txt") {
            ++seen;
            EXPECT_EQ(L"Text Document", show(cursor->getTypeName()));
            EXPECT_EQ(L"Error binding to shell folder.", errorOf([&] { cursor->openChildCursor(); }));
        } else if (name == L"sub") {
            ++seen;
            EXPECT_TRUE(cursor->isFileSystemAncestor());
            // The child is a cursor of its own and also starts before its first entry, so it needs
            // next() before its name can be read.
            P<IFileObjectCursor> child = cursor->openChildCursor();
            ASSERT_TRUE(child->next());
            EXPECT_EQ(L"inner.txt", show(child->getName()));
            EXPECT_EQ(base() + L"sub/inner.txt", uriText(child->getURI()));
            EXPECT_FALSE(child->next());
        }
    }
    EXPECT_EQ(2, seen);
}

TEST_F(ShellFolderCursor, FileObjectOfAShellURIAnswersAsTheEntry) {
    P<CFileSystem> fs = adopt(new CFileSystem());
    P<IFileObject> object = fs->getFileObject(shellURIOf(at(L"a.txt"), false).get());
    EXPECT_EQ(0, object->getKind());
    EXPECT_EQ(L"a.txt", show(object->getName()));
    // Although the object was opened by a "shellid" URI, it reports the "file" URI of the path.
    EXPECT_EQ(base() + L"a.txt", uriText(object->getURI()));
    EXPECT_EQ(5u, object->getSize());
    EXPECT_EQ(L"Text Document", show(object->getTypeName()));
    EXPECT_TRUE(iconLoads(object->getIcon(false).get()));
}

// The computer is a container without a path of its own, so its size is UINT64_MAX, its times are
// -1 and its setters throw. The remaining entries are then read from the same cursor, which
// already stands on the first one.
TEST_F(ShellFolderCursor, TheDesktopListsTheComputerFirst) {
    P<IFileObjectCursor> cursor = adopt(new CFileSystem())->openShellFolderCursor(uri("shellid:/").get());
    ASSERT_TRUE(dynamic_cast<CShellFolderCursor*>(cursor.get()));
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(uriText(specialFolderURI(CSIDL_DRIVES)), uriText(cursor->getURI()));
    EXPECT_EQ(1, cursor->getKind());
    EXPECT_TRUE(cursor->isContainer());
    EXPECT_TRUE(cursor->isFileSystemAncestor());
    EXPECT_EQ(UINT64_MAX, cursor->getSize());
    EXPECT_EQ(-1, cursor->getLastWriteTime());
    EXPECT_EQ(-1, cursor->getLastAccessTime());
    EXPECT_EQ(-1, cursor->getCreationTime());
    EXPECT_EQ(L"The object " + uriText(cursor->getURI()) + L" is read-only and cannot be changed.",
              errorOf([&] { cursor->setAttributes(0); }));
    EXPECT_THROW(cursor->setCreationTime(0), CReadOnlyError);

    bool sawDocuments = false;
    // Collected just for the failure message, to show what the desktop did list.
    std::wstring names;
    while (cursor->next()) {
        names += show(cursor->getName()) + L" ";
        std::wstring text = uriText(cursor->getURI());
        // The name may contain more than "Documents", but the entry counts only if its URI starts
        // with "file:". Being a folder, it must then end with a slash.
        if (show(cursor->getName()).find(L"Documents") != std::wstring::npos && text.compare(0, 5, L"file:") == 0) {
            sawDocuments = true;
            EXPECT_EQ(L'/', text.back());
        }
    }
    EXPECT_TRUE(sawDocuments) << plain(String(names.c_str()));
}

// orderEntries returns indexes into the entries, not the entries themselves. In the first case {x,
// N, y, C} with priorities {C, N} gives 3, 1, 0, 2, which reads back as C, N, x, y. The other
// cases fix the edges: priorities that are not listed add nothing, matching ignores case, a null
// priority matches nothing, a second copy of a priority entry keeps its place, and an empty list
// stays empty.
TEST_F(ShellFolderCursor, PriorityEntriesComeFirst) {
    const char* C = "shellid:/1f50e04fe0/";
    const char* N = "shellid:/1f60603a/";
    struct Case {
        std::vector<const char*> entries;
        std::vector<const char*> priorities;  // null: a special folder without a location
        std::vector<const char*> want;
    } cases[] = {
        {{"x", N, "y", C}, {C, N}, {C, N, "x", "y"}},
        {{"x", "y"}, {C, N}, {"x", "y"}},
        {{"x", "SHELLID:/1F50E04FE0/", "y"}, {C, N}, {"SHELLID:/1F50E04FE0/", "x", "y"}},
        {{"x", N}, {C, nullptr}, {"x", N}},
        {{C, "x", C}, {C, N}, {C, "x", C}},
        {{}, {C, N}, {}},
    };
    for (const Case& c : cases) {
        std::vector<String> entries, priorities;
        for (const char* e : c.entries) entries.push_back(String(e));
        for (const char* p : c.priorities) priorities.push_back(p ? String(p) : String());
        std::vector<std::string> got, want(c.want.begin(), c.want.end());
        // at() throws if an index is out of range, so a bad result cannot read past the entries.
        for (size_t i : CShellFolderCursor::orderEntries(entries, priorities)) got.push_back(c.entries.at(i));
        EXPECT_EQ(want, got);
    }
}

TEST_F(ShellFolderCursor, WithoutACurrentEntryAnswersNothing) {
    // A cursor before its first entry, and a shell object made without a parent.
    P<CShellFolderCursor> cursor = adopt(new CShellFolderCursor(uriAt(L"").get()));
    P<CShellFileObject> bare = adopt(new CShellFileObject());
    // Both classes are tested through their common interface, because they must give the same
    // answers when they have no item.
    for (IFileObject* object : {static_cast<IFileObject*>(cursor.get()), static_cast<IFileObject*>(bare.get())}) {
        EXPECT_FALSE(object->getIcon(false));
        EXPECT_FALSE(object->getURI());
        EXPECT_TRUE(object->getTypeName().isNull());
        EXPECT_TRUE(object->getName().isNull());
        EXPECT_EQ(-1, object->getKind());
        EXPECT_FALSE(object->isFile() || object->isFolder());
        EXPECT_EQ(0u, object->getAttributes());
        EXPECT_EQ(UINT64_MAX, object->getSize());
        EXPECT_EQ(-1, object->getLastWriteTime());
        // The state error differs from the CReadOnlyError of an existing item that refuses
        // changes: here there is no item to change.
        EXPECT_THROW(object->setAttributes(0), CInvalidObjectStateError);
        EXPECT_THROW(object->setCreationTime(0), CInvalidObjectStateError);
    }
    EXPECT_THROW(cursor->openChildCursor(), CInvalidObjectStateError);
    EXPECT_THROW(bare->init(nullptr, CItemIDList()), CInvalidArgError);

    EXPECT_THROW(CShellFolderCursor(nullptr), CInvalidArgError);
    EXPECT_THROW(CShellFolderCursor(uri("http://example.org/").get()), CURITypeNotSupportedError);
    // A file's URI is of a supported type, so this fails later than the "http" one, when the shell
    // is asked to open a.txt as a folder.
    EXPECT_EQ(L"Error binding to shell folder.", errorOf([&] { CShellFolderCursor(uriAt(L"a.txt").get()); }));
}

} // namespace
