/* Stands in for the Windows shell in tests, in a process of its own:
     fake-shell.exe progman [defview] [stay]
                                        a top-level "Progman" window titled "Program Manager",
                                        with a "SHELLDLL_DefView" child when asked; ends on
                                        WM_CLOSE to "Progman" or when its parent process ends,
                                        and after a minute without messages unless told to stay
                                        (tools/run.sh keeps it for the whole session)
     fake-shell.exe loadfree PATH       loads a library and frees it again, as a setup program
                                        probing a registration does (exit code 0 when loaded) */
#include <windows.h>
#include <stdlib.h>
#include <string.h>

static LRESULT CALLBACK ShellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static ATOM Register(const char* name, HINSTANCE instance) {
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = ShellProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

static int RunShell(HINSTANCE instance, int withDefView, DWORD parentId, int stay) {
    HWND progman, defView = NULL;
    HANDLE parent = parentId ? OpenProcess(SYNCHRONIZE, FALSE, parentId) : NULL;
    if (!Register("Progman", instance) || !Register("SHELLDLL_DefView", instance)) return 2;
    progman = CreateWindowExA(WS_EX_TOOLWINDOW, "Progman", "Program Manager", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                              NULL, NULL, instance, NULL);
    if (!progman) return 3;
    if (withDefView) {
        defView = CreateWindowExA(0, "SHELLDLL_DefView", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, progman, NULL,
                                  instance, NULL);
        if (!defView) return 4;
    }
    for (;;) {
        DWORD waited = MsgWaitForMultipleObjects(parent ? 1 : 0, &parent, FALSE, stay ? INFINITE : 60000, QS_ALLINPUT);
        MSG message;
        if (waited != WAIT_OBJECT_0 + (parent ? 1 : 0)) break; /* parent gone, or a minute idle */
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return 0;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)previous;
    (void)show;
    if (strncmp(commandLine, "progman", 7) == 0) {
        const char* pid = strstr(commandLine, "parent=");
        return RunShell(instance, strstr(commandLine, "defview") != NULL, pid ? strtoul(pid + 7, NULL, 10) : 0,
                        strstr(commandLine, "stay") != NULL);
    }
    if (strncmp(commandLine, "loadfree ", 9) == 0) {
        HMODULE library = LoadLibraryA(commandLine + 9);
        if (!library) return 1;
        FreeLibrary(library);
        return 0;
    }
    return 9;
}
