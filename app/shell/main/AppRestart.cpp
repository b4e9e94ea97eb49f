// The restart after the shell restarted: a new copy of the program, made before the shut-down
// (so that a failure still reaches the core's log) and let run as the shut-down's last step,
// once this instance has given up its mapping, hotkeys and windows.
#include <string>

#include "Actions.h"
#include "AppMain.h"
#include "CoreInit.h"
#include "InstanceMapping.h"

namespace Velmora {
namespace {

PROCESS_INFORMATION g_newCopy = {};
bool g_newCopyWaiting = false;

void LogFailedStart(DWORD error) {
    CoreClient::CoreLogWrite(L"Restart App Failed, errCode = " + std::to_wstring(error));
}

}  // namespace

void RestartApp(bool keepHotkeys) {
    if (IsShuttingDown() || g_newCopyWaiting) return;
    CloseInstanceMapping();
    if (!keepHotkeys) CoreClient::UnregisterAllHotkeys();
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        LogFailedStart(length ? ERROR_INSUFFICIENT_BUFFER : GetLastError());
    } else {
        std::wstring folder(path);
        folder.erase(folder.find_last_of(L'\\') + 1);
        // The executable by its full path; the new instance does not read its command line.
        std::wstring commandLine = L"\"" + std::wstring(path) + L"\" 0";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        if (CreateProcessW(path, &commandLine[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, folder.c_str(),
                           &startup, &g_newCopy))
            g_newCopyWaiting = true;
        else
            LogFailedStart(GetLastError());
    }
    RequestAsyncShutdown(ExitMode::Unload);
}

void ResumeRestartedCopy() {
    if (!g_newCopyWaiting) return;
    g_newCopyWaiting = false;
    ResumeThread(g_newCopy.hThread);
    CloseHandle(g_newCopy.hThread);
    CloseHandle(g_newCopy.hProcess);
}

}  // namespace Velmora
