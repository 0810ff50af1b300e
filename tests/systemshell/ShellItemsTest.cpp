#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <shobjidl.h>

#include <functional>
#include <string>

#include "rilo/CURI.h"
#include "rilo/IURI.h"
#include "rilo/win32/SystemShellServices.h"
#include "TaskMemorySpy.h"
#include "systemShellTestSupport.h"

using namespace rilo;

namespace {

const wchar_t* const recycleBinParseName = L"::{645FF040-5081-101B-9F08-00AA002F954E}";
const CLSID recycleBinClassId = {0x645FF040, 0x5081, 0x101B, {0x9F, 0x08, 0x00, 0xAA, 0x00, 0x2F, 0x95, 0x4E}};

// A list the shell made, freed with the shell's own call.
class ShellList {
public:
    ShellList() = default;
    explicit ShellList(LPITEMIDLIST list) : m_list(list) {}
    ~ShellList() { CoTaskMemFree(m_list); }
    ShellList(const ShellList&) = delete;
    ShellList& operator=(const ShellList&) = delete;
    void reset(LPITEMIDLIST list) {
        CoTaskMemFree(m_list);
        m_list = list;
    }
    LPITEMIDLIST get() const { return m_list; }

private:
    LPITEMIDLIST m_list = nullptr;
};

LPITEMIDLIST parse(const std::wstring& path) {
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHParseDisplayName(path.c_str(), nullptr, &list, 0, nullptr))) return nullptr;
    return list;
}

LPITEMIDLIST special(int csidl) {
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list))) return nullptr;
    return list;
}

// The path the shell itself gives a list, or "<none>".
std::wstring shellPath(LPCITEMIDLIST list) {
    wchar_t buffer[MAX_PATH] = {};
    if (!list || !SHGetPathFromIDListW(list, buffer)) return L"<none>";
    return buffer;
}

std::wstring uriText(const P<IURI>& uri) { return uri ? textOf(uri->toString()) : std::wstring(L"<null>"); }

class ShellItems : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new std::wstring(makeTestFolder(L"rilo_systemshell_items"));
        std::wstring& f = *folder;
        HANDLE h = CreateFileW((f + L"\\a b.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        CloseHandle(h);
        // A run that died may have left it (process ids come back).
        ASSERT_TRUE(CreateDirectoryW((f + L"\\sub").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);

        IShellLinkW* link = nullptr;
        ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                               reinterpret_cast<void**>(&link))));
        link->SetPath((f + L"\\a b.txt").c_str());
        IPersistFile* persist = nullptr;
        ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))));
        EXPECT_TRUE(SUCCEEDED(persist->Save((f + L"\\a b.lnk").c_str(), TRUE)));
        persist->Release();
        link->Release();
    }
    static void TearDownTestSuite() {
        std::wstring& f = *folder;
        DeleteFileW((f + L"\\a b.lnk").c_str());
        DeleteFileW((f + L"\\a b.txt").c_str());
        RemoveDirectoryW((f + L"\\sub").c_str());
        RemoveDirectoryW(f.c_str());
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        file.reset(parse(filePath()));
        sub.reset(parse(subPath()));
        shortcut.reset(parse(*folder + L"\\a b.lnk"));
        controlPanel.reset(special(CSIDL_CONTROLS));
        network.reset(special(CSIDL_NETWORK));
        ASSERT_NE(nullptr, file.get());
        ASSERT_NE(nullptr, sub.get());
        ASSERT_NE(nullptr, shortcut.get());
        ASSERT_NE(nullptr, controlPanel.get());
        ASSERT_NE(nullptr, network.get());
    }

    static std::wstring filePath() { return *folder + L"\\a b.txt"; }
    static std::wstring subPath() { return *folder + L"\\sub"; }

    static std::wstring* folder;
    ShellList file, sub, shortcut, controlPanel, network;
    win32::IWin32System* s = winSystem();
};

std::wstring* ShellItems::folder = nullptr;

TEST_F(ShellItems, PathsAndURIsOfItems) {
    struct Case {
        const char* name;
        LPCITEMIDLIST list;
        bool followLinks;
        std::wstring path; // empty: the null string
    } cases[] = {
        {"subfolder", sub.get(), false, subPath() + L"\\"},
        {"subfolder, following links", sub.get(), true, subPath() + L"\\"},
        {"file", file.get(), false, filePath()},
        {"file, following links", file.get(), true, filePath()},
        {"shortcut", shortcut.get(), false, *folder + L"\\a b.lnk"},
        {"shortcut, following links", shortcut.get(), true, filePath()},
        {"control panel", controlPanel.get(), false, L""},
        {"network folder", network.get(), false, L""},
        {"no list", nullptr, false, L""},
    };
    for (const Case& c : cases) {
        String path = s->idListToPath(c.list, c.followLinks);
        EXPECT_EQ(c.path.empty() ? std::wstring(L"<null>") : c.path, show(path)) << c.name;
        P<IURI> uri = s->idListToURI(c.list, c.followLinks);
        EXPECT_EQ(c.path.empty() ? std::wstring(L"<null>") : fileURIText(c.path), uriText(uri)) << c.name;
    }
}

TEST_F(ShellItems, LinksResolveToTheirTarget) {
    for (bool copy : {false, true}) {
        LPITEMIDLIST target = s->resolveLink(shortcut.get(), copy);
        ASSERT_NE(nullptr, target) << copy;
        EXPECT_EQ(filePath(), shellPath(target)) << copy;
        s->shellFree(target);
    }
    EXPECT_EQ(nullptr, s->resolveLink(file.get(), false));
    LPITEMIDLIST copy = s->resolveLink(file.get(), true);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(file.get(), copy);
    ASSERT_EQ(ILGetSize(file.get()), ILGetSize(copy));
    EXPECT_EQ(0, memcmp(file.get(), copy, ILGetSize(copy)));
    s->shellFree(copy);
}

TEST_F(ShellItems, BindingGivesTheDesktopAFolderOrNothing) {
    IShellFolder* desktop = s->getDesktopShellFolder();
    ASSERT_NE(nullptr, desktop);
    USHORT terminator = 0;
    LPCITEMIDLIST empty = reinterpret_cast<LPCITEMIDLIST>(&terminator);
    IShellFolder* bound = static_cast<IShellFolder*>(s->bindToObject(empty, IID_IShellFolder));
    ASSERT_NE(nullptr, bound);
    // One object: the same identity through IUnknown.
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    desktop->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
    bound->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
    EXPECT_EQ(a, b);
    a->Release();
    b->Release();
    bound->Release();
    desktop->Release();

    IShellFolder* folderObject = static_cast<IShellFolder*>(s->bindToObject(sub.get(), IID_IShellFolder));
    ASSERT_NE(nullptr, folderObject);
    IPersistFolder2* persist = nullptr;
    ASSERT_TRUE(SUCCEEDED(folderObject->QueryInterface(IID_IPersistFolder2, reinterpret_cast<void**>(&persist))));
    LPITEMIDLIST where = nullptr;
    ASSERT_TRUE(SUCCEEDED(persist->GetCurFolder(&where)));
    EXPECT_EQ(subPath(), shellPath(where));
    CoTaskMemFree(where);
    persist->Release();
    folderObject->Release();

    EXPECT_EQ(nullptr, s->bindToObject(file.get(), IID_IShellFolder));
    EXPECT_EQ(nullptr, s->bindToObject(nullptr, IID_IShellFolder));
}

TEST_F(ShellItems, ParentBindingHandsOverTheChild) {
    LPCITEMIDLIST child = nullptr;
    IShellFolder* parent = static_cast<IShellFolder*>(s->bindToParent(file.get(), IID_IShellFolder, &child));
    ASSERT_NE(nullptr, parent);
    ASSERT_NE(nullptr, child);
    STRRET name = {};
    ASSERT_TRUE(SUCCEEDED(parent->GetDisplayNameOf(child, SHGDN_FORPARSING, &name)));
    wchar_t text[MAX_PATH] = {};
    StrRetToBufW(&name, child, text, MAX_PATH);
    EXPECT_EQ(filePath(), std::wstring(text));
    s->shellFree(const_cast<LPITEMIDLIST>(child));
    parent->Release();

    parent = static_cast<IShellFolder*>(s->bindToParent(file.get(), IID_IShellFolder, nullptr));
    ASSERT_NE(nullptr, parent);
    parent->Release();

    // A list below a file: the parent does not bind, and no child is handed over.
    UINT fileSize = ILGetSize(file.get());
    std::string below(reinterpret_cast<const char*>(file.get()), fileSize - 2);
    below += std::string("\x05\x00xyz\x00\x00", 7);
    child = reinterpret_cast<LPCITEMIDLIST>(&child);
    EXPECT_EQ(nullptr, s->bindToParent(reinterpret_cast<LPCITEMIDLIST>(below.data()), IID_IShellFolder, &child));
    EXPECT_EQ(nullptr, child);
}

TEST_F(ShellItems, UIObjectOfAShortcutIsItsLink) {
    IShellLinkW* link = static_cast<IShellLinkW*>(s->getUIObjectOf(shortcut.get(), IID_IShellLinkW, nullptr));
    ASSERT_NE(nullptr, link);
    wchar_t target[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)));
    EXPECT_EQ(filePath(), std::wstring(target));
    link->Release();
    EXPECT_EQ(nullptr, s->getUIObjectOf(file.get(), IID_IShellLinkW, nullptr));
}

TEST_F(ShellItems, NoShellMemoryIsLeftHeld) {
    P<IURI> recycleBin = s->fromNativePath(String(recycleBinParseName));
    P<IURI> windows = s->fromNativePath(String(L"C:\\windows"));
    UINT fileSize = ILGetSize(file.get());
    std::string below(reinterpret_cast<const char*>(file.get()), fileSize - 2);
    below += std::string("\x05\x00xyz\x00\x00", 7);
    auto release = [](void* object) {
        if (object) static_cast<IUnknown*>(object)->Release();
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"path of a shortcut, following links", [&] { s->idListToPath(shortcut.get(), true); }},
        {"URI of a shortcut, following links", [&] { s->idListToURI(shortcut.get(), true); }},
        {"path of a folder", [&] { s->idListToPath(sub.get(), false); }},
        {"link of a shortcut", [&] { release(s->getUIObjectOf(shortcut.get(), IID_IShellLinkW, nullptr)); }},
        {"link of a plain file", [&] { release(s->getUIObjectOf(file.get(), IID_IShellLinkW, nullptr)); }},
        {"resolving a shortcut", [&] { s->shellFree(s->resolveLink(shortcut.get(), false)); }},
        {"parent that does not bind", [&] {
             LPCITEMIDLIST child = nullptr;
             release(s->bindToParent(reinterpret_cast<LPCITEMIDLIST>(below.data()), IID_IShellFolder, &child));
         }},
        {"recycle bin", [&] { s->isRecycleBin(recycleBin.get()); }},
        {"windows folder", [&] { s->isRecycleBin(windows.get()); }},
    };
    for (const Case& c : cases) {
        c.call(); // the shell may keep caches of its own on first use
        TaskMemorySpy spy;
        ASSERT_TRUE(spy.registered);
        c.call();
        EXPECT_EQ(0u, spy.held()) << c.name;
    }
}

// The shell's item-data call as the recycle-bin test sees it, answering as told.
HRESULT seamResult = S_OK;
CLSID seamClassId = {};
int seamCalls = 0;

HRESULT WINAPI craftedItemData(IShellFolder*, LPCITEMIDLIST, int format, void* data, int size) {
    ++seamCalls;
    if (format != SHGDFIL_DESCRIPTIONID || size < static_cast<int>(sizeof(SHDESCRIPTIONID))) return E_INVALIDARG;
    if (SUCCEEDED(seamResult)) static_cast<SHDESCRIPTIONID*>(data)->clsid = seamClassId;
    return seamResult;
}

TEST(RecycleBin, RecognisedByTheDescriptionClassId) {
    enum Answer { real, recycleBin, otherClass, failure };
    struct Case {
        const char* name;
        std::wstring path; // empty: no URI
        Answer answer;
        bool expected;
    } cases[] = {
        {"recycle bin, shell's own answer", recycleBinParseName, real, false},
        {"recycle bin, description says so", recycleBinParseName, recycleBin, true},
        {"recycle bin, another class", recycleBinParseName, otherClass, false},
        {"recycle bin, description fails", recycleBinParseName, failure, false},
        {"windows folder", L"C:\\windows", real, false},
        {"windows folder, another class", L"C:\\windows", otherClass, false},
        {"missing path", L"C:\\rilo_systemshell_no_such_folder\\x", recycleBin, false},
        {"no URI", L"", recycleBin, false},
    };
    win32::IWin32System* s = winSystem();
    for (const Case& c : cases) {
        seamResult = c.answer == failure ? E_FAIL : S_OK;
        seamClassId = c.answer == recycleBin ? recycleBinClassId : CLSID_ShellDesktop;
        if (c.answer != real) win32::setShellItemDataFunction(&craftedItemData);
        seamCalls = 0;
        P<IURI> uri = c.path.empty() ? P<IURI>() : s->fromNativePath(String(c.path.c_str()));
        EXPECT_EQ(c.expected, s->isRecycleBin(uri.get())) << c.name;
        if (c.answer != real && c.path == recycleBinParseName) {
            EXPECT_EQ(1, seamCalls) << c.name;
        }
        win32::setShellItemDataFunction(nullptr);
    }
    // A path with no native form answers false rather than throwing.
    CURI nul(String("file:///C:/a%00b"));
    EXPECT_FALSE(s->isRecycleBin(&nul));
}

} // namespace
