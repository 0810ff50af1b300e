/*
 * Gives a test a folder of its own on the real file system and turns bare file names into paths,
 * URIs and file contents inside it.
 */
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
#include "../support/smallVolume.h"
#include "../support/testFiles.h"

// A fresh folder below the current one for the files of one test; removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* name) {
        wchar_t here[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, here);
        m_path = std::wstring(here) + L"\\" + name;
        // Files left by a run that broke off must go first: CreateDirectoryW fails on an existing
        // folder and leaves its contents in place.
        clear();
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~ScratchFolder() { clear(); }

    std::wstring path(const wchar_t* file) const { return m_path + L"\\" + file; }
    rilo::P<rilo::IURI> uri(const wchar_t* file) const {
        return rilo::getSystem()->fromNativePath(rilo::String(path(file).c_str()));
    }

    // Also true for a folder of that name, since any attributes count.
    bool exists(const wchar_t* file) const { return GetFileAttributesW(path(file).c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string read(const wchar_t* file) const { return readFile(path(file)); }

    void write(const wchar_t* file, const std::string& bytes) const { writeFile(path(file), bytes); }

    // The names in the folder, sorted.
    std::vector<std::wstring> files() const {
        // Sorted so that tests can compare with a fixed list.
        std::vector<std::wstring> names = namesInFolder(m_path);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    void clear() { removeTree(m_path); }

    std::wstring m_path;
};

#endif
