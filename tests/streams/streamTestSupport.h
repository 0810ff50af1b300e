/*
 * Gives each stream test a folder of its own and helpers to name, write, read and probe files in
 * it. path() also records the name it builds, and TearDown deletes the recorded files before the
 * folder, so files that a test creates should get their names from path().
 */
#ifndef TESTS_STREAMS_STREAMTESTSUPPORT_H
#define TESTS_STREAMS_STREAMTESTSUPPORT_H

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "rilo/CURI.h"
#include "rilo/IPathes.h"
#include "rilo/String.h"

#include "../support/textOf.h"

// A private folder under the temporary folder, removed with what is left in it.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id separates test programs running at once, the counter the tests within
        // one.
        folder = std::wstring(temp) + L"rilo_streams_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                 std::to_wstring(counter()++);
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    void TearDown() override {
        // Files go first, since RemoveDirectoryW fails on a folder that isn't empty. Names that
        // were never created do no harm.
        for (const std::wstring& f : made) DeleteFileW(f.c_str());
        RemoveDirectoryW(folder.c_str());
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::wstring path(const wchar_t* name) {
        std::wstring p = folder + L"\\" + name;
        made.push_back(p);
        return p;
    }
    rilo::P<rilo::IURI> uriOf(const std::wstring& p) { return rilo::getPathes()->fromWindowsPath(rilo::String(p.c_str())); }
    void writeFile(const std::wstring& p, const std::string& bytes) {
        HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // A failure leaves this helper only; the calling test goes on.
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
    std::string readFile(const std::wstring& p) {
        // Full sharing lets a file be read while a stream still has it open.
        HANDLE h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Tells a missing file from an empty one.
        if (h == INVALID_HANDLE_VALUE) return "<missing>";
        std::string out;
        char buf[4096];
        DWORD got = 0;
        while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
        CloseHandle(h);
        return out;
    }
    bool fileThere(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::wstring folder;
    std::vector<std::wstring> made;
};

#endif
