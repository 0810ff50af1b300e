#ifndef TESTS_SYSFILES_SCRATCHFOLDER_H
#define TESTS_SYSFILES_SCRATCHFOLDER_H

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "rilo/CException.h"
#include "rilo/IURI.h"
#include "rilo/ISystem.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "../support/testFiles.h"
#include "../support/textOf.h"

// Each test works in a folder of its own under the temporary folder, removed with all
// it holds (read-only files too) in tear-down.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = makeScratchFolder(L"tovi2_sysfiles_");
        ASSERT_FALSE(root.empty());
        root.pop_back();
    }
    void TearDown() override { removeTree(root); }

    std::wstring pathOf(const std::wstring& name) const { return name.empty() ? root : root + L"\\" + name; }

    // The "file" URI of a name in the scratch folder ("x/" gives the folder form).
    rilo::P<rilo::IURI> uriOf(const std::wstring& name) const {
        rilo::P<rilo::IURI> uri = system()->fromNativePath(rilo::String(pathOf(name).c_str()));
        return uri;
    }

    static rilo::ISystem* system() { return rilo::getSystem(); }

    void write(const std::wstring& name, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
        writeFile(pathOf(name), bytes);
        if (attributes != FILE_ATTRIBUTE_NORMAL) SetFileAttributesW(pathOf(name).c_str(), attributes);
    }

    void makeFolder(const std::wstring& name) const { ASSERT_TRUE(CreateDirectoryW(pathOf(name).c_str(), nullptr)); }

    // The file's bytes, or "<none>".
    std::string read(const std::wstring& name) const { return readFile(pathOf(name)); }

    bool present(const std::wstring& name) const { return GetFileAttributesW(pathOf(name).c_str()) != INVALID_FILE_ATTRIBUTES; }

    // Names in a folder of the scratch folder, "." and ".." left out.
    std::vector<std::wstring> list(const std::wstring& folder) const { return namesInFolder(pathOf(folder)); }

    // Opens the file for reading and writing, by default without sharing (held until closed).
    HANDLE hold(const std::wstring& name, DWORD sharing = 0) const {
        return CreateFileW(pathOf(name).c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    }

    std::wstring root;
};

// Closes a handle (when valid) after a delay, on a thread of its own; joins on destruction.
class DelayedRelease {
public:
    DelayedRelease(HANDLE handle, int delayMs)
        : m_thread([handle, delayMs] {
              std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
              if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
          }) {}
    ~DelayedRelease() { m_thread.join(); }

private:
    std::thread m_thread;
};

// The description of what the call throws, as UTF-16 text ("<nothing>" if it returns).
template <typename Call>
std::wstring descriptionOf(Call call) {
    try {
        call();
    } catch (const rilo::CException& e) {
        return show(e.getDescription());
    }
    return L"<nothing>";
}

// The system's text for an error code, as Windows gives it (final line break dropped).
inline std::wstring systemText(DWORD code) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
    return text;
}

#endif
