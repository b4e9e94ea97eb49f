/*
 * Sends mouse input as single SendInput events and finds a window by its process and class. Clicks
 * and drags are built from the same move and button calls, whose bool results they combine. The
 * cursor is the system's own state, so a button or wheel event acts where the last move left it.
 */
#include "DriverMouse.h"

namespace Driver {
namespace {

// Absolute SendInput coordinates run 0..65535 across the primary screen; the system takes the
// pixel as dx * extent / 65536 rounded down, so the value is rounded up to land on the pixel.
LONG Normalised(LONG pixel, int extent) {
    // On an extent of 1920, pixel 1 gives 35, which maps back to 1; rounded down to 34 it would
    // map to 0. The 64-bit product keeps pixels from 32768 up from overflowing.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

bool SendMouse(DWORD flags, LONG x = 0, LONG y = 0, DWORD data = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

struct ClassSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM parameter) {
    ClassSearch* search = reinterpret_cast<ClassSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    // TRUE goes on to the next window; the FALSE below ends the enumeration, so the first match is
    // kept.
    if (owner != search->processId || lstrcmpW(name, search->className) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

bool MoveMouseTo(POINT at) {
    const bool sent = SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(at.x, GetSystemMetrics(SM_CXSCREEN)),
                                Normalised(at.y, GetSystemMetrics(SM_CYSCREEN)));
    // The absolute scale can round a pixel away; the position itself is then set exactly.
    POINT now;
    if (sent && GetCursorPos(&now) && (now.x != at.x || now.y != at.y)) SetCursorPos(at.x, at.y);
    return sent;
}

bool MouseButton(DWORD flag) { return SendMouse(flag); }

bool ClickAt(POINT at, DWORD downFlag, DWORD upFlag) {
    return MoveMouseTo(at) && MouseButton(downFlag) && MouseButton(upFlag);
}

bool DragBy(POINT from, int dx, int dy, int steps) {
    bool sent = MoveMouseTo(from);
    Sleep(100);
    sent = MouseButton(MOUSEEVENTF_LEFTDOWN) && sent;
    Sleep(50);
    for (int i = 1; i <= steps; ++i) {
        // Reckoned from the start point, so truncation does not add up: dx 10 in 3 steps gives 3,
        // 6, 10.
        sent = MoveMouseTo({from.x + dx * i / steps, from.y + dy * i / steps}) && sent;
        Sleep(30);
    }
    // The call stands before `&& sent`, so the button is released even after a refused move.
    return MouseButton(MOUSEEVENTF_LEFTUP) && sent;
}

bool TurnWheel(int delta) { return SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta)); }

HWND FindProcessWindow(DWORD processId, const wchar_t* className) {
    ClassSearch search = {processId, className, nullptr};
    EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PumpFor(DWORD ms) {
    // The unsigned difference stays right when the tick count wraps past zero.
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

}  // namespace Driver
