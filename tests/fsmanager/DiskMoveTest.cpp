#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileError.h"
#include "rilo/CURI.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/IPathes.h"

#include "../support/testFiles.h"
#include "../support/textOf.h"
#include "../support/wineHost.h"

using namespace rilo;

namespace {

// Files, folders and links below a folder as one text: "name=bytes;" for files,
// "name/;" for folders, "name@;" for folder links, which are not entered.
std::string treeOf(const std::wstring& folder, const std::wstring& prefix = L"") {
    std::map<std::wstring, std::string> entries;
    for (const std::wstring& name : namesInFolder(folder)) {
        std::wstring path = folder + L"\\" + name;
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) entries[name] = plain(String((prefix + name + L"@;").c_str()));
        else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            entries[name] = plain(String((prefix + name + L"/;").c_str())) + treeOf(path, prefix + name + L"/");
        else entries[name] = plain(String((prefix + name + L"=").c_str())) + readFile(path) + ";";
    }
    std::string out;
    for (const auto& e : entries) out += e.second;
    return out;
}

// The recycle bin's file of that name under Wine ($XDG_DATA_HOME/Trash), and its note.
std::string binnedFile(const std::wstring& name) {
    const char* data = std::getenv("XDG_DATA_HOME");
    return std::string(data ? data : "") + "/Trash/files/" + plain(String(name.c_str()));
}
std::string binNote(const std::wstring& name) {
    const char* data = std::getenv("XDG_DATA_HOME");
    return std::string(data ? data : "") + "/Trash/info/" + plain(String(name.c_str())) + ".trashinfo";
}

// A scratch folder holding p\A\f.txt and p\A\sub\g.txt, with the real file-system
// manager. Links are made on the Unix side, where Wine shows them as folder links, and
// removed there again before the folder goes (deleting through a link would empty its
// target).
class DiskMoves : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder(L"tovi2_fsmanager_disk_");
        ASSERT_FALSE(folder.empty());
        folder += L"p";
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(at(L"A").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(at(L"A\\sub").c_str(), nullptr));
        writeFile(at(L"A\\f.txt"), "f");
        writeFile(at(L"A\\sub\\g.txt"), "g");
        base = plain(getPathes()->fromWindowsPath(String((folder + L"\\").c_str()))->toString());
    }
    void TearDown() override {
        for (const std::wstring& link : links) runUnix({"rm", "-f", unixPathOf(link).c_str()});
        removeTree(folder.substr(0, folder.size() - 2));
    }
    std::wstring at(const std::wstring& relative) const { return folder + L"\\" + relative; }
    P<IURI> uriOf(const std::string& relative) const {
        return adopt<IURI>(new CURI(String((base + relative).c_str())));
    }
    // A folder link named name in the folder parent, to the folder target.
    void link(const std::wstring& parent, const std::wstring& name, const std::wstring& target) {
        std::wstring path = parent + L"\\" + name;
        std::string unixPath = unixPathOf(parent) + "/" + plain(String(name.c_str()));
        ASSERT_TRUE(runUnix({"ln", "-s", unixPathOf(target).c_str(), unixPath.c_str()}));
        links.push_back(path);
        ASSERT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
                  GetFileAttributesW(path.c_str()) & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    }
    // The description of the CFileError the folder move throws, or "<moved>".
    std::string moveFolder(const IURI* from, const IURI* to, bool overwrite) {
        try {
            getFileSystemManager()->moveFolder(from, to, overwrite);
        } catch (const CFileError& e) {
            return plain(e.getDescription());
        }
        return "<moved>";
    }
    static std::string refusal(const IURI* from, const IURI* to) {
        return "Error moving folder '" + plain(from->toString()) + "' to '" + plain(to->toString()) + "'.";
    }

    std::wstring folder;  // ...\p
    std::string base;     // its URI text, ending in "/"
    std::vector<std::wstring> links;
};

// Every spelling Windows resolves to A, into A or onto A, is refused before anything is
// copied or deleted; a link to A counts as A.
TEST_F(DiskMoves, AFolderIsNotMovedIntoOrOntoItself) {
    ASSERT_TRUE(CreateDirectoryW(at(L"X").c_str(), nullptr));
    link(folder, L"L", at(L"A"));
    struct Case {
        const char* from;
        const char* to;
        bool overwrite;
    } cases[] = {
        {"A/", "A/sub/", false},     {"A/", "%41/sub/", false},  {"A/", "X/../A/sub/", false},
        {"A/", "./A/sub/", false},   {"A/", "A./sub/", false},   {"A/", "/A/sub/", false},
        {"A/", "L/sub/", false},     {"A/", "a/new/", true},     {"A/", "%41/", true},
        {"A/sub/", "%41/", true},    {"A/sub/", "X/../A/", true}, {"A/sub/", "L/", true},
        {"A/sub/", "A./", true},     {"A/sub/", "./", true},     {"L/sub/", "A/", true},
    };
    const std::string before = treeOf(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + (c.overwrite ? " overwrite" : ""));
        P<IURI> from = uriOf(c.from), to = uriOf(c.to);
        EXPECT_EQ(refusal(from.get(), to.get()), moveFolder(from.get(), to.get(), c.overwrite));
        EXPECT_EQ(before, treeOf(folder));
    }
    // A name that only begins alike is another folder.
    P<IURI> from = uriOf("A/"), to = uriOf("AB/");
    EXPECT_EQ("<moved>", moveFolder(from.get(), to.get(), false));
    EXPECT_EQ("f.txt=f;sub/;sub/g.txt=g;", treeOf(at(L"AB")));
}

// A link to a folder of the tree would copy the tree into itself without end: the walk
// fails at the link and the source stays. A link out of the tree is copied through.
TEST_F(DiskMoves, AFolderLinkIntoTheTreeEndsTheMove) {
    // A name of this process's own: a moved tree goes to the shared recycle bin.
    const std::wstring name = L"tovi2_fsmanager_tree_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring tree = at(name);
    ASSERT_TRUE(CreateDirectoryW(tree.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((tree + L"\\sub").c_str(), nullptr));
    writeFile(tree + L"\\f.txt", "f");
    writeFile(tree + L"\\sub\\g.txt", "g");
    ASSERT_TRUE(CreateDirectoryW(at(L"C").c_str(), nullptr));
    writeFile(at(L"C\\c.txt"), "c");
    struct Case {
        std::wstring target;  // of the link <tree>\link
        const char* to;       // where the tree moves
        bool refused;
    } cases[] = {
        {tree, "B/", true},
        {tree + L"\\sub", "B/", true},
        // Out of the tree, but holding it, or holding the copy as it grows.
        {folder, "B/", true},
        {at(L"C"), "C/B/", true},
        {at(L"C"), "B/", false},
    };
    const std::string treeURI = plain(String(name.c_str())) + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(String(c.target.c_str())) + " to " + c.to);
        link(tree, L"link", c.target);
        const std::string before = treeOf(tree);
        P<IURI> from = uriOf(treeURI), to = uriOf(c.to);
        std::string outcome = moveFolder(from.get(), to.get(), false);
        if (c.refused) {
            EXPECT_EQ(refusal(uriOf(treeURI + "link/").get(), uriOf(std::string(c.to) + "link/").get()), outcome);
            EXPECT_EQ(before, treeOf(tree));
            EXPECT_EQ(std::string::npos, treeOf(at(L"B")).find("link"));
            EXPECT_EQ(std::string::npos, treeOf(at(L"C")).find("link"));
            runUnix({"rm", "-f", unixPathOf(tree + L"\\link").c_str()});
        } else {
            EXPECT_EQ("<moved>", outcome);
            EXPECT_EQ("f.txt=f;link/;link/c.txt=c;sub/;sub/g.txt=g;", treeOf(at(L"B")));
            EXPECT_EQ("c", readFile(at(L"C\\c.txt")));
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(tree.c_str()));
            // The tree went to the recycle bin with its link: take both out there, where
            // the link is not followed.
            ASSERT_TRUE(std::getenv("XDG_DATA_HOME"));
            EXPECT_TRUE(runUnix({"rm", "-rf", binnedFile(name).c_str(), binNote(name).c_str()}));
        }
        removeTree(at(L"B"));
        removeTree(at(L"C\\B"));
    }
}

// A moved file's source goes to the recycle bin whatever the length of its path: the
// shell is given the path without its long-path prefix.
TEST_F(DiskMoves, ASourceOfALongPathGoesToTheRecycleBin) {
    ASSERT_TRUE(std::getenv("XDG_DATA_HOME")) << "XDG_DATA_HOME is not set";
    for (size_t length : {250u, 400u}) {
        SCOPED_TRACE(length);
        const std::wstring name = L"tovi2_fsmanager_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                  std::to_wstring(length) + L".txt";
        std::wstring path = at(L"long");
        CreateDirectoryW(path.c_str(), nullptr);
        while (path.size() + 1 + name.size() < length) {
            path += L"\\" + std::wstring(std::min<size_t>(9, length - path.size() - name.size() - 2), L'd');
            CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr);
        }
        path += L"\\" + name;
        ASSERT_EQ(length, path.size());
        writeFile(L"\\\\?\\" + path, "long");
        P<IURI> from = getPathes()->fromWindowsPath(String(path.c_str())), to = uriOf("moved.txt");
        getFileSystemManager()->moveFile(from.get(), to.get(), true);
        EXPECT_EQ("long", readFile(at(L"moved.txt")));
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((L"\\\\?\\" + path).c_str()));
        EXPECT_TRUE(runUnix({"test", "-f", binnedFile(name).c_str()}));
        runUnix({"rm", "-f", binnedFile(name).c_str(), binNote(name).c_str()});
        removeTree(L"\\\\?\\" + at(L"long"));
    }
}

} // namespace
