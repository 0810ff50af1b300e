#ifndef TESTS_SUPPORT_RUNPROGRAM_H
#define TESTS_SUPPORT_RUNPROGRAM_H

#include <windows.h>

#include <string>
#include <vector>

#include "testFiles.h"

struct ProgramRun {
    DWORD exitCode; // ~0u when it could not be started
    std::string output; // stdout and stderr together
    std::string standardOutput;
};

/// Runs the program (started from that path) with the arguments and waits for it. Its
/// standard output and error go to the two files, which are read and deleted afterwards;
/// directory is the current directory it gets (null: the caller's).
inline ProgramRun runProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& outFile,
                             const std::wstring& errFile, const wchar_t* directory = nullptr) {
    auto readAndDelete = [](const std::wstring& path) {
        std::string text = readFile(path);
        DeleteFileW(path.c_str());
        return text;
    };
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    auto create = [&inherit](const std::wstring& path) {
        return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE out = create(outFile), err = create(errFile);
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
        if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
        return ProgramRun{~0u, "cannot create the output files", ""};
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::wstring command = L"\"" + program + L"\" " + arguments;
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(0);
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, directory,
                                  &startup, &process);
    CloseHandle(out);
    CloseHandle(err);
    DWORD code = ~0u;
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    std::string standardOutput = readAndDelete(outFile), errors = readAndDelete(errFile);
    if (!started) return ProgramRun{~0u, "cannot start " + std::string(program.begin(), program.end()), ""};
    return ProgramRun{code, standardOutput + errors, standardOutput};
}

#endif
