// Helpers of the tests that run under Wine: the test program's own folder and helper processes.
#pragma once
#include <windows.h>

#include <string>

namespace Win32TestSupport {

// The folder of the running test program, with its trailing separator.
inline std::string BinFolder() {
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text = path;
    return text.substr(0, text.rfind('\\') + 1);
}

// Runs a command line and waits up to 30 s for it; its exit code, or 0xFFFFFFFF.
inline DWORD RunAndWait(const std::string& commandLine) {
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 0xFFFFFFFF;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

}  // namespace Win32TestSupport
