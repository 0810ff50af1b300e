#ifndef TESTS_VALUESTORES_FILETESTSUPPORT_H
#define TESTS_VALUESTORES_FILETESTSUPPORT_H

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rilo/IURI.h"
#include "rilo/ISystem.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "../support/testFiles.h"

// A fresh folder below the current one for the files of one test; removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* name) {
        wchar_t here[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, here);
        m_path = std::wstring(here) + L"\\" + name;
        clear();
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~ScratchFolder() { clear(); }

    std::wstring path(const wchar_t* file) const { return m_path + L"\\" + file; }
    rilo::P<rilo::IURI> uri(const wchar_t* file) const {
        return rilo::getSystem()->fromNativePath(rilo::String(path(file).c_str()));
    }

    bool exists(const wchar_t* file) const { return GetFileAttributesW(path(file).c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string read(const wchar_t* file) const { return readFile(path(file)); }

    void write(const wchar_t* file, const std::string& bytes) const { writeFile(path(file), bytes); }

    // The names in the folder, sorted.
    std::vector<std::wstring> files() const {
        std::vector<std::wstring> names = namesInFolder(m_path);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    void clear() { removeTree(m_path); }

    std::wstring m_path;
};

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
        run({"umount", "-q", m_unixPath.c_str()});  // left over from a run that died
        std::string options = std::string("size=") + size;
        m_mounted = run({"mount", "-t", "tmpfs", "-o", options.c_str(), "tovi2-valuestores", m_unixPath.c_str()});
    }
    ~SmallVolume() {
        if (m_mounted) run({"umount", m_unixPath.c_str()});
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
    static std::string unixPathOf(const std::wstring& path) {
        typedef char*(CDECL * UnixFileName)(const wchar_t*);
        UnixFileName unixFileName = reinterpret_cast<UnixFileName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
        if (!unixFileName) return std::string();
        char* text = unixFileName(path.c_str());
        if (!text) return std::string();
        std::string result = text;
        HeapFree(GetProcessHeap(), 0, text);
        return result;
    }
    // Runs a Unix program and waits for it; true when it exits with 0.
    static bool run(std::vector<const char*> arguments) {
        typedef LONG(WINAPI * Spawn)(char* const* argv, int wait);  // a Wine system call: stdcall
        Spawn spawn = reinterpret_cast<Spawn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
        if (!spawn) return false;
        arguments.push_back(nullptr);
        return spawn(const_cast<char* const*>(arguments.data()), 1) == 0;
    }

    std::wstring m_path;
    std::string m_unixPath;
    bool m_mounted;
};

#endif
