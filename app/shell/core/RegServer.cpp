/*
 * Finds the running program's folder and runs the system's regsvr32 on a library, counting the
 * processes it starts. The runner takes regsvr32 by full path from the system folder, so no search
 * path decides which program runs. Failures come back as an empty string or -1.
 */
#include "RegServer.h"

#include <windows.h>

#include <vector>

namespace CoreClient {

namespace {
const DWORD kRegsvr32WaitMs = 30000;
int g_runs = 0;

std::wstring SystemFolder() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    UINT length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    // A result that reaches the buffer size is the size needed, terminator included; on success it
    // is the length without the terminator.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    if (length == 0 || length >= buffer.size()) return std::wstring();
    std::wstring folder(buffer.data(), length);
    if (folder.back() != L'\\') folder += L'\\';
    return folder;
}
}  // namespace

std::wstring ExecutableFolder() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::wstring();
        // A path that does not fit is cut off and fills the buffer, so the size doubles (261, 522,
        // 1044 and so on) until a buffer of at least 32768 has failed too.
        if (length < buffer.size() - 1) {
            std::wstring path(buffer.data(), length);
            // The final backslash stays, so a file name can be appended directly.
            return path.substr(0, path.find_last_of(L'\\') + 1);
        }
        if (buffer.size() >= 32768) return std::wstring();
        buffer.resize(buffer.size() * 2);
    }
}

// Waits for regsvr32 to end and returns its exit code; -1 means no system folder, no start, or no
// end within the wait.
int RunRegsvr32(const std::wstring& libraryPath, bool unregister) {
    std::wstring folder = SystemFolder();
    if (folder.empty()) return -1;
    std::wstring program = folder + L"regsvr32.exe";
    std::wstring commandLine = L"\"" + program + L"\" /s " + (unregister ? L"/u " : L"") + L"\"" + libraryPath + L"\"";
    // CreateProcessW may write into the command line, so it gets a writable, terminated copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return -1;
    ++g_runs;
    CloseHandle(process.hThread);
    DWORD exitCode = static_cast<DWORD>(-1);
    bool ended = WaitForSingleObject(process.hProcess, kRegsvr32WaitMs) == WAIT_OBJECT_0 &&
                 GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return ended ? static_cast<int>(exitCode) : -1;
}

int Regsvr32Runs() { return g_runs; }

}  // namespace CoreClient
