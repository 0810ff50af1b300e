#ifndef TESTS_SUPPORT_RUNPROGRAM_H
#define TESTS_SUPPORT_RUNPROGRAM_H

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct ProgramRun {
    DWORD exitCode; // ~0u when it could not be started or did not end in time
    std::string output; // stdout and stderr together
};

/// Runs the program (a name beside the test, or a path) with the arguments, its standard
/// output and error going to outputFile, which is read and deleted afterwards.
inline ProgramRun runProgram(const std::wstring& program, const std::wstring& arguments,
                             const std::wstring& outputFile, DWORD timeoutMs = INFINITE) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE output = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return ProgramRun{~0u, "cannot create the output file"};
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::wstring command = arguments.empty() ? program : program + L" " + arguments;
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(0);
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(output);
    if (!started) return ProgramRun{~0u, "cannot start the program"};
    DWORD code = ~0u;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream in(outputFile.c_str(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    DeleteFileW(outputFile.c_str());
    return ProgramRun{code, text};
}

#endif
