/* Stands in for the Windows shell in tests, in a process of its own:
     fake-shell.exe progman [defview] [screen] [stay]
                                        a top-level "Progman" window titled "Program Manager",
                                        with a "SHELLDLL_DefView" child when asked, over the
                                        whole screen beneath every other window when asked (as
                                        the desktop a window embedded in it shows on); ends on
                                        WM_CLOSE to "Progman" or when its parent process ends,
                                        and after a minute without messages unless told to stay
                                        (tools/run.sh keeps it for the whole session)
     fake-shell.exe loadfree PATH       loads a library and frees it again, as a setup program
                                        probing a registration does (exit code 0 when loaded)
     fake-shell.exe tray [chain] [refuse=LETTERS] [broadcast] [parent=PID] log=PATH
                                        a stand-in taskbar: a top-level "Shell_TrayWnd" (newer
                                        than Wine's own, so the one Shell_NotifyIcon talks to),
                                        with the child chain TrayNotifyWnd -> SysPager ->
                                        ToolbarWindow32 when asked. Wine's Shell_NotifyIcon sends
                                        it WM_COPYDATA (dwData = NIM_*) and returns its answer: it
                                        refuses the calls named in LETTERS (a add, m modify, d
                                        delete) and a modify or delete of an icon it does not
                                        hold; every call is one line of PATH (the last argument):
                                        "call uID flags message width height bpp answer hWnd
                                        pixels", the pixels 16 x 16 BGRA top-down in hex.
                                        "broadcast" sends "TaskbarCreated" to every top-level
                                        window once the windows exist. Ends on WM_CLOSE or with
                                        its parent */
#include <windows.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>

/* Wine 8's WM_COPYDATA record of a notify call (offsets measured). */
#define TRAY_HWND 0
#define TRAY_ID 4
#define TRAY_FLAGS 8
#define TRAY_MESSAGE 12
#define TRAY_WIDTH 944
#define TRAY_HEIGHT 948
#define TRAY_BPP 956
#define TRAY_MASK 960
#define TRAY_MASK_BYTES 32
#define TRAY_PIXELS (TRAY_MASK + TRAY_MASK_BYTES)
#define TRAY_PIXEL_BYTES (16 * 16 * 4)

static const char* g_trayLog;
static char g_refuse[8];
static struct { DWORD window, id; } g_icons[16];
static int g_iconCount;

static DWORD ReadDword(const BYTE* data, DWORD size, DWORD offset) {
    DWORD value = 0;
    if (offset + 4 <= size) memcpy(&value, data + offset, 4);
    return value;
}

static int FindIcon(DWORD window, DWORD id) {
    int i;
    for (i = 0; i < g_iconCount; ++i)
        if (g_icons[i].window == window && g_icons[i].id == id) return i;
    return -1;
}

/* Accepts or refuses one notify call and logs it. */
static BOOL OnNotifyCall(const COPYDATASTRUCT* copy) {
    const BYTE* data = (const BYTE*)copy->lpData;
    DWORD size = copy->cbData, call = (DWORD)copy->dwData, i;
    DWORD window = ReadDword(data, size, TRAY_HWND), id = ReadDword(data, size, TRAY_ID);
    int known = FindIcon(window, id);
    BOOL answer = call <= 2 && strchr(g_refuse, "amd"[call]) == NULL;
    FILE* log;
    if (call == NIM_MODIFY || call == NIM_DELETE) answer = answer && known >= 0;
    if (answer && call == NIM_ADD && known < 0 && g_iconCount < 16) {
        g_icons[g_iconCount].window = window;
        g_icons[g_iconCount].id = id;
        ++g_iconCount;
    }
    if (answer && call == NIM_DELETE) g_icons[known] = g_icons[--g_iconCount];
    log = g_trayLog ? fopen(g_trayLog, "a") : NULL;
    if (!log) return answer;
    fprintf(log, "%lu %lu %lu %lu %lu %lu %lu %d %08lx ", (unsigned long)call, (unsigned long)id,
            (unsigned long)ReadDword(data, size, TRAY_FLAGS), (unsigned long)ReadDword(data, size, TRAY_MESSAGE),
            (unsigned long)ReadDword(data, size, TRAY_WIDTH), (unsigned long)ReadDword(data, size, TRAY_HEIGHT),
            (unsigned long)ReadDword(data, size, TRAY_BPP), answer ? 1 : 0, (unsigned long)window);
    for (i = 0; i < TRAY_PIXEL_BYTES; ++i) fprintf(log, "%02x", TRAY_PIXELS + i < size ? data[TRAY_PIXELS + i] : 0);
    fprintf(log, "\n");
    fclose(log);
    return answer;
}

static HWND g_bottomWindow; /* the whole-screen desktop, kept beneath every window */

static LRESULT CALLBACK ShellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA && lParam) return OnNotifyCall((const COPYDATASTRUCT*)lParam);
    if (window == g_bottomWindow && message == WM_WINDOWPOSCHANGING) {
        WINDOWPOS* position = (WINDOWPOS*)lParam;
        position->hwndInsertAfter = HWND_BOTTOM;
        position->flags &= ~SWP_NOZORDER;
        return 0;
    }
    if (window == g_bottomWindow && message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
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

static int ServeMessages(HANDLE parent, int stay) {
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

static int RunShell(HINSTANCE instance, int withDefView, int wholeScreen, DWORD parentId, int stay) {
    HWND progman, defView = NULL;
    HANDLE parent = parentId ? OpenProcess(SYNCHRONIZE, FALSE, parentId) : NULL;
    int width = wholeScreen ? GetSystemMetrics(SM_CXSCREEN) : 400;
    int height = wholeScreen ? GetSystemMetrics(SM_CYSCREEN) : 300;
    if (!Register("Progman", instance) || !Register("SHELLDLL_DefView", instance)) return 2;
    progman = CreateWindowExA(WS_EX_TOOLWINDOW, "Progman", "Program Manager",
                              WS_POPUP | WS_VISIBLE | (wholeScreen ? WS_CLIPCHILDREN : 0), 0, 0, width, height, NULL,
                              NULL, instance, NULL);
    if (!progman) return 3;
    if (withDefView) {
        defView = CreateWindowExA(0, "SHELLDLL_DefView", "", WS_CHILD | WS_VISIBLE | (wholeScreen ? WS_CLIPCHILDREN : 0),
                                  0, 0, width, height, progman, NULL, instance, NULL);
        if (!defView) return 4;
    }
    if (wholeScreen) {
        g_bottomWindow = progman;
        SetWindowPos(progman, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return ServeMessages(parent, stay);
}

static int RunTray(HINSTANCE instance, const char* commandLine) {
    static const char* const kChain[] = {"TrayNotifyWnd", "SysPager", "ToolbarWindow32"};
    const char* pid = strstr(commandLine, "parent=");
    const char* refuse = strstr(commandLine, "refuse=");
    const char* log = strstr(commandLine, "log=");
    HANDLE parent = pid ? OpenProcess(SYNCHRONIZE, FALSE, strtoul(pid + 7, NULL, 10)) : NULL;
    HWND tray, child;
    int i;
    if (refuse) {
        for (i = 0; i < 7 && refuse[7 + i] && refuse[7 + i] != ' '; ++i) g_refuse[i] = refuse[7 + i];
    }
    g_trayLog = log ? log + 4 : NULL;
    if (!Register("Shell_TrayWnd", instance)) return 2;
    tray = CreateWindowExA(WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, instance, NULL);
    if (!tray) return 3;
    if (strstr(commandLine, "chain")) {
        child = tray;
        for (i = 0; i < 3; ++i) {
            if (!Register(kChain[i], instance)) return 4;
            child = CreateWindowExA(0, kChain[i], "", WS_CHILD, 0, 0, 10, 10, child, NULL, instance, NULL);
            if (!child) return 5;
        }
    }
    if (strstr(commandLine, "broadcast"))
        SendNotifyMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    return ServeMessages(parent, 1);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)previous;
    (void)show;
    if (strncmp(commandLine, "progman", 7) == 0) {
        const char* pid = strstr(commandLine, "parent=");
        return RunShell(instance, strstr(commandLine, "defview") != NULL, strstr(commandLine, "screen") != NULL,
                        pid ? strtoul(pid + 7, NULL, 10) : 0, strstr(commandLine, "stay") != NULL);
    }
    if (strncmp(commandLine, "tray", 4) == 0) return RunTray(instance, commandLine);
    if (strncmp(commandLine, "loadfree ", 9) == 0) {
        HMODULE library = LoadLibraryA(commandLine + 9);
        if (!library) return 1;
        FreeLibrary(library);
        return 0;
    }
    return 9;
}
