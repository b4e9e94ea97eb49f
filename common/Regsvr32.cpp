/*
 * Starts regsvr32 on one library and reports how it ended. RunRegsvr32 builds the command line
 * from SystemFolder, creates the process and then waits, either plainly or through WaitPumping,
 * which alternates between waiting for the process and emptying the thread's message queue with
 * DispatchPending. A time-out closes the handle but leaves the process running.
 */
#include "common/Regsvr32.h"

#include <windows.h>

#include <vector>

namespace Calendar {

namespace {
const DWORD kRegsvr32WaitMs = 30000;
int g_runs = 0;

// Dispatches what waits in the queue; false when WM_QUIT came, which the caller puts back once
// the wait is over so that its own loop still ends.
bool DispatchPending(int& quitCode) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitCode = static_cast<int>(message.wParam);
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

// True when the process ended within the limit, its messages served meanwhile.
bool WaitPumping(HANDLE process, DWORD limitMs) {
    DWORD start = GetTickCount();
    bool quit = false;
    int quitCode = 0;
    bool ended = false;
    for (;;) {
        // Unsigned subtraction survives the wrap of GetTickCount: from 0xFFFFFFF0 to 0x10 it gives
        // 0x20, so 32 ms. The limit covers the whole wait, however many messages interrupt it.
        DWORD spent = GetTickCount() - start;
        if (spent >= limitMs) break;
        // After WM_QUIT only the process is waited for, and later messages stay queued for the
        // caller's own loop.
        DWORD woke = quit ? WaitForSingleObject(process, limitMs - spent)
                          : MsgWaitForMultipleObjects(1, &process, FALSE, limitMs - spent, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        // With one handle, WAIT_OBJECT_0 + 1 means that messages have arrived.
        if (woke != WAIT_OBJECT_0 + 1) break;  // time-out or failure
        if (!DispatchPending(quitCode)) quit = true;
    }
    if (quit) PostQuitMessage(quitCode);
    return ended;
}
}  // namespace

std::wstring ExecutableFolder() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::wstring();
        // A path that does not fit comes back cut to the buffer, so a length this close to its
        // size counts as cut and the buffer doubles: 261, 522, 1044 and on.
        if (length < buffer.size() - 1) {
            std::wstring path(buffer.data(), length);
            // "C:\App\run.exe" has its last separator at index 6, so the first 7 characters,
            // "C:\App\", remain.
            return path.substr(0, path.find_last_of(L'\\') + 1);
        }
        if (buffer.size() >= 32768) return std::wstring();
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring SystemFolder() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    UINT length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    // When the buffer is too small, the call answers the size it needs, NUL included, instead of
    // the length copied.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    if (length == 0 || length >= buffer.size()) return std::wstring();
    std::wstring folder(buffer.data(), length);
    if (folder.back() != L'\\') folder += L'\\';
    return folder;
}

int RunRegsvr32(const std::wstring& libraryPath, bool unregister, Regsvr32Wait wait) {
    std::wstring folder = SystemFolder();
    if (folder.empty()) return -1;
    std::wstring program = folder + L"regsvr32.exe";
    std::wstring commandLine = L"\"" + program + L"\" /s " + (unregister ? L"/u " : L"") + L"\"" + libraryPath + L"\"";
    // CreateProcessW may write into its command line, so it gets a modifiable copy with its own
    // NUL.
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
    bool ended = wait == Regsvr32Wait::PumpMessages
                     ? WaitPumping(process.hProcess, kRegsvr32WaitMs)
                     : WaitForSingleObject(process.hProcess, kRegsvr32WaitMs) == WAIT_OBJECT_0;
    DWORD exitCode = static_cast<DWORD>(-1);
    if (ended && !GetExitCodeProcess(process.hProcess, &exitCode)) ended = false;
    CloseHandle(process.hProcess);
    return ended ? static_cast<int>(exitCode) : -1;
}

int Regsvr32Runs() { return g_runs; }

}  // namespace Calendar
