/*
 * Checks how the system answers paths far beyond MAX_PATH: a loaded module's path, the current
 * directory and the temporary folder. A fixture grows a chain of folders under the scratch folder
 * to an exact length, and two small guards put process-wide state back, since later tests in the
 * same process share the current directory and the environment. The guards are locals of the test
 * body, so they run before the fixture's TearDown removes the tree.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "rilo/CException.h"
#include "rilo/ISystem.h"
#include "rilo/win32/systemFolders.h"
#include "tmpFilesSupport.h"

using namespace tmpfilestest;

namespace {

class LongPaths : public ScratchTest {
protected:
    // Makes folders under the scratch folder until the path has exactly length characters.
    std::wstring makeLongFolder(size_t length) {
        std::wstring path = folder.substr(0, folder.size() - 1);
        while (path.size() < length) {
            // The 1 is for the separator added below. From 30 characters to 540 the segments are
            // 200, 200 and 107, giving 231, 432 and 540; 200 also keeps a name under the 255
            // characters a folder name may have.
            size_t segment = std::min<size_t>(200, length - path.size() - 1);
            if (segment == 0) segment = 1, path.pop_back();
            path += L'\\' + std::wstring(segment, L'd');
            EXPECT_TRUE(CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr)) << GetLastError();
        }
        EXPECT_EQ(length, path.size());
        return path;
    }
    void TearDown() override {
        // Long paths are removed through their "\\?\" form.
        std::wstring scratch = folder.substr(0, folder.size() - 1);
        removeTree(L"\\\\?\\" + scratch);
        ScratchTest::TearDown();
    }
};

TEST_F(LongPaths, ModulePathOfADllDeepDown) {
    // The separator and the file name take 20 characters, so the whole path has 1100.
    std::wstring dll = makeLongFolder(1100 - 20) + L"\\tmpfiles_module.dll";
    ASSERT_TRUE(CopyFileW(L"tmpfiles_module.dll", (L"\\\\?\\" + dll).c_str(), FALSE)) << GetLastError();
    HMODULE module = LoadLibraryW((L"\\\\?\\" + dll).c_str());
    ASSERT_TRUE(module) << GetLastError();
    std::wstring path = show(win32::getModulePath(module));
    FreeLibrary(module);
    // Either form of the path is accepted, with the long-path prefix or without.
    if (path.compare(0, 4, L"\\\\?\\") == 0) path.erase(0, 4);
    EXPECT_EQ(dll.size(), path.size());
    EXPECT_EQ(dll, path);
}

// Puts the current directory back when the test leaves.
class CurrentDirectoryRestorer {
public:
    CurrentDirectoryRestorer() { GetCurrentDirectoryW(MAX_PATH, m_saved); }
    ~CurrentDirectoryRestorer() { SetCurrentDirectoryW(m_saved); }

private:
    wchar_t m_saved[MAX_PATH] = {};
};

// Sets an environment variable for the test's span and restores it after.
class EnvironmentRestorer {
public:
    explicit EnvironmentRestorer(const wchar_t* name) : m_name(name) {
        m_present = GetEnvironmentVariableW(name, m_saved, 4096) != 0;
    }
    // A null value removes the variable, which restores the state of one that was not set.
    ~EnvironmentRestorer() { SetEnvironmentVariableW(m_name, m_present ? m_saved : nullptr); }

private:
    const wchar_t* m_name;
    bool m_present;
    wchar_t m_saved[4096] = {};
};

TEST_F(LongPaths, CurrentDirectoryOf540Characters) {
    std::wstring deep = makeLongFolder(540);
    CurrentDirectoryRestorer restorer;
    ASSERT_TRUE(SetCurrentDirectoryW(deep.c_str())) << GetLastError();
    EXPECT_EQ(folderText(deep), uriText(getSystem()->getCurrentDirectory().get()));
}

TEST_F(LongPaths, TempFolderThatWindowsCannotAnswerThrows) {
    std::wstring deep = makeLongFolder(679);
    EnvironmentRestorer restorer(L"TMP");
    ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", deep.c_str()));
    wchar_t answer[4096] = {};
    if (GetTempPathW(4096, answer) != 0) {
        // Where Windows answers such a folder, it is the temporary folder.
        EXPECT_EQ(folderText(answer), uriText(getSystem()->getTempFolder().get()));
    } else {
        EXPECT_THROW(getSystem()->getTempFolder(), CException);
    }
}

} // namespace
