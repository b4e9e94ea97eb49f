/* Tells a running calendar of this Wine prefix what tools/run.sh needs:
     velmora-ctl.exe exit          the exit request, as the setup program sends it (through the
                                   "Velmora" mapping); exit code 1 when no calendar runs
     velmora-ctl.exe shell-ready   exit code 0 once the stand-in shell's window ("Progman") exists
     velmora-ctl.exe close-shell   ends that stand-in shell */
#include <windows.h>
#include <string.h>

#include "common/WindowMessages.h"

static int SendExitRequest(void) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, Calendar::kInstanceMappingName);
    const DWORD* view;
    HWND window = NULL;
    DWORD_PTR ignored = 0;
    if (!mapping) return 1;
    view = (const DWORD*)MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(DWORD));
    if (view) {
        window = (HWND)(UINT_PTR)*view;
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    if (!window || !IsWindow(window)) return 1;
    return SendMessageTimeoutW(window, Calendar::WM_APP_EXIT_REQUEST, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "exit") == 0) return SendExitRequest();
    HWND shell = FindWindowW(L"Progman", L"Program Manager");
    if (argc == 2 && strcmp(argv[1], "shell-ready") == 0) return shell ? 0 : 1;
    if (argc == 2 && strcmp(argv[1], "close-shell") == 0) return shell && PostMessageW(shell, WM_CLOSE, 0, 0) ? 0 : 1;
    return 2;
}
