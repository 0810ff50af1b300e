#ifndef TESTS_SUPPORT_SMALLVOLUME_H
#define TESTS_SUPPORT_SMALLVOLUME_H

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rilo/IURI.h"
#include "rilo/ISystem.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "testFiles.h"
#include "wineHost.h"

// A small tmpfs mounted on a fresh folder below the current one, so that writes there
// meet a full volume for real. Tests run as root under Wine; the mount and unmount run
// on the Unix side through Wine's own spawn entry point.
class SmallVolume {
public:
    SmallVolume(const wchar_t* name, const char* size) : m_mounted(false) {
        wchar_t here[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, here);
        m_path = std::wstring(here) + L"\\" + name;
        CreateDirectoryW(m_path.c_str(), nullptr);
        m_unixPath = unixPathOf(m_path);
        if (m_unixPath.empty()) return;
        runUnix({"umount", "-q", m_unixPath.c_str()});  // left over from a run that died
        std::string options = std::string("size=") + size;
        m_mounted = runUnix({"mount", "-t", "tmpfs", "-o", options.c_str(), "tovi2-valuestores", m_unixPath.c_str()});
    }
    ~SmallVolume() {
        if (m_mounted) runUnix({"umount", m_unixPath.c_str()});
        RemoveDirectoryW(m_path.c_str());
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool mounted() const { return m_mounted; }
    std::wstring path(const wchar_t* file) const { return m_path + L"\\" + file; }
    rilo::P<rilo::IURI> uri(const wchar_t* file) const {
        return rilo::getSystem()->fromNativePath(rilo::String(path(file).c_str()));
    }

    // Takes every free byte with the file "filler".
    void fill() const {
        HANDLE h = CreateFileW(path(L"filler").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        std::vector<char> block(4096, 'f');
        for (DWORD size = 4096; size > 0; size /= 2) {
            DWORD n = 0;
            while (WriteFile(h, block.data(), size, &n, nullptr) && n == size) {}
        }
        CloseHandle(h);
    }
    void freeSpace() const { DeleteFileW(path(L"filler").c_str()); }

    // The names in the folder, sorted.
    std::vector<std::wstring> files() const {
        std::vector<std::wstring> names = namesInFolder(m_path);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::wstring m_path;
    std::string m_unixPath;
    bool m_mounted;
};

#endif
