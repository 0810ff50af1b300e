#ifndef TESTS_SUPPORT_TESTDRIVE_H
#define TESTS_SUPPORT_TESTDRIVE_H

// A drive letter of the test's own over a folder of the test's own, so that nothing a
// test expects of a drive depends on what the host's drives (Wine's Z:, the Linux root)
// are backed by. The letter is a link in the prefix's drive folder: Windows paths through
// it work at once, but the mount manager does not know it, so it is not listed among the
// logical drives and its device ("\\.\X:") cannot be opened (error 2, whatever the
// folder is backed by). Every test program runs in one prefix: give each its own letter.

#include <windows.h>

#include <string>

#include "wineHost.h"

class TestDrive {
public:
    // Maps the letter to the Windows folder (made if missing).
    TestDrive(wchar_t letter, const std::wstring& folder) : m_letter(letter), m_mapped(false) {
        CreateDirectoryW(folder.c_str(), nullptr);
        std::string target = unixPathOf(folder);
        std::string folderOfLinks = dosDevicesFolder();
        if (target.empty() || folderOfLinks.empty()) return;
        m_link = folderOfLinks + "/" + static_cast<char>(towlower(letter)) + ":";
        runUnix({"rm", "-f", m_link.c_str()});  // left over from a run that died
        m_mapped = runUnix({"ln", "-s", target.c_str(), m_link.c_str()});
    }
    ~TestDrive() {
        if (m_mapped) runUnix({"rm", "-f", m_link.c_str()});
    }
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;

    bool mapped() const { return m_mapped; }
    // "X:\" + the relative path.
    std::wstring path(const std::wstring& relative = std::wstring()) const {
        return std::wstring(1, m_letter) + L":\\" + relative;
    }

private:
    wchar_t m_letter;
    bool m_mapped;
    std::string m_link;
};

#endif
