/* Tells a running calendar of this Wine prefix what tools/run.sh and tools/screenshot.sh need:
     velmora-ctl.exe exit          the exit request, as the setup program sends it (through the
                                   "Velmora" mapping); exit code 1 when no calendar runs
     velmora-ctl.exe shell-ready   exit code 0 once the stand-in shell's window ("Progman") exists
     velmora-ctl.exe close-shell   ends that stand-in shell
     velmora-ctl.exe shown         exit code 0 once the month window shows (its start-up done)
     velmora-ctl.exe rect          prints the month window's screen rectangle: left top width height
     velmora-ctl.exe move X Y      moves the month window there, as a drag proposes it
     velmora-ctl.exe hotkey ID MODIFIERS KEY [TIMES]
                                   posts the hotkey as the system delivers it, TIMES times (1)
     velmora-ctl.exe drag DX DY    drags the month window by (DX, DY) with the mouse, as a user
                                   does, from the middle of its month panel
     velmora-ctl.exe hover DAY     moves the mouse, as a user's hand does, onto the middle of the
                                   month's cell of that day (1-31) and prints that point (X Y);
                                   exit code 1 when no cell shows the day
     velmora-ctl.exe tip           prints the info tip's screen rectangle (left top width height)
                                   while it shows; exit code 1 when it does not */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "DriverMouse.h"
#include "Driver.h"
#include "WindowClasses.h"
#include "common/WindowMessages.h"
#include "frmMainIds.h"

// The month window the "Velmora" mapping names, or null.
static HWND MappedWindow(void) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, Calendar::kInstanceMappingName);
    const DWORD* view;
    HWND window = NULL;
    if (!mapping) return NULL;
    view = (const DWORD*)MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(DWORD));
    if (view) {
        window = (HWND)(UINT_PTR)*view;
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return window && IsWindow(window) ? window : NULL;
}

static int SendExitRequest(void) {
    HWND window = MappedWindow();
    DWORD_PTR ignored = 0;
    if (!window) return 1;
    return SendMessageTimeoutW(window, Calendar::WM_APP_EXIT_REQUEST, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) ? 0 : 1;
}

// The month's day label that reads `day`, or null.
static HWND DayLabel(HWND calendar, int day) {
    const std::wstring wanted = std::to_wstring(day);
    for (int cell = 0; cell < Velmora::kMonthCells; ++cell)
        if (Driver::ControlText(calendar, Velmora::kLblDatesFirst + cell) == wanted)
            return Driver::FindControl(calendar, Velmora::kLblDatesFirst + cell);
    return NULL;
}

static POINT Middle(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

static int PrintTipRect(void) {
    RECT rect;
    for (HWND tip = NULL; (tip = FindWindowExW(NULL, tip, Velmora::kInfoTipClass, NULL)) != NULL;) {
        if (!IsWindowVisible(tip) || !GetWindowRect(tip, &rect)) continue;
        printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        return 0;
    }
    return 1;
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "exit") == 0) return SendExitRequest();
    HWND calendar = MappedWindow();
    if (argc == 2 && strcmp(argv[1], "shown") == 0) return calendar && IsWindowVisible(calendar) ? 0 : 1;
    if (argc == 2 && strcmp(argv[1], "rect") == 0) {
        RECT rect;
        if (!calendar || !GetWindowRect(calendar, &rect)) return 1;
        printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        return 0;
    }
    if (argc == 4 && strcmp(argv[1], "move") == 0)
        return calendar && SetWindowPos(calendar, NULL, atoi(argv[2]), atoi(argv[3]), 0, 0,
                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    if ((argc == 5 || argc == 6) && strcmp(argv[1], "hotkey") == 0) {
        int times = argc == 6 ? atoi(argv[5]) : 1;
        LPARAM keys = MAKELPARAM(strtoul(argv[3], NULL, 0), strtoul(argv[4], NULL, 0));
        DWORD_PTR ignored = 0;
        if (!calendar) return 1;
        // Each one waits for the one before: the month is drawn once per step, as for a user.
        for (int i = 0; i < times; ++i) {
            if (!PostMessageW(calendar, WM_HOTKEY, strtoul(argv[2], NULL, 0), keys)) return 1;
            SendMessageTimeoutW(calendar, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
        }
        return 0;
    }
    if (argc == 3 && strcmp(argv[1], "hover") == 0) {
        HWND label = calendar ? DayLabel(calendar, atoi(argv[2])) : NULL;
        const POINT at = Middle(label);
        if (!label || !Driver::MoveMouseTo(at)) return 1;
        printf("%ld %ld\n", at.x, at.y);
        return 0;
    }
    if (argc == 4 && strcmp(argv[1], "drag") == 0) {
        HWND panel = calendar ? Driver::FindControl(calendar, Velmora::kPicMainPanel) : NULL;
        return panel && Driver::DragBy(Middle(panel), atoi(argv[2]), atoi(argv[3]), 10) ? 0 : 1;
    }
    if (argc == 2 && strcmp(argv[1], "tip") == 0) return PrintTipRect();
    HWND shell = FindWindowW(L"Progman", L"Program Manager");
    if (argc == 2 && strcmp(argv[1], "shell-ready") == 0) return shell ? 0 : 1;
    if (argc == 2 && strcmp(argv[1], "close-shell") == 0) return shell && PostMessageW(shell, WM_CLOSE, 0, 0) ? 0 : 1;
    return 2;
}
