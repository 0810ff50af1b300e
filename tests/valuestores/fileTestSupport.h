#ifndef TESTS_VALUESTORES_FILETESTSUPPORT_H
#define TESTS_VALUESTORES_FILETESTSUPPORT_H

#include <windows.h>

#include <string>

#include "rilo/IURI.h"
#include "rilo/ISystem.h"
#include "rilo/P.h"
#include "rilo/String.h"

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

    std::string read(const wchar_t* file) const {
        std::string out;
        HANDLE h = CreateFileW(path(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return "<missing>";
        char buffer[4096];
        DWORD n = 0;
        while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
        CloseHandle(h);
        return out;
    }

    void write(const wchar_t* file, const std::string& bytes) const {
        HANDLE h = CreateFileW(path(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        if (!bytes.empty()) WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        CloseHandle(h);
    }

private:
    void clear() {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((m_path + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                if (name != L"." && name != L"..") DeleteFileW((m_path + L"\\" + name).c_str());
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        RemoveDirectoryW(m_path.c_str());
    }

    std::wstring m_path;
};

#endif
