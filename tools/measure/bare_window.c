/* The yardstick of the main program's start: a bare Win32 window, shown as soon as it exists,
   ended by WM_CLOSE. */
#include <windows.h>

static LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    WNDCLASSW bare;
    MSG message;
    HWND window;
    (void)previous;
    (void)commandLine;
    (void)show;
    ZeroMemory(&bare, sizeof bare);
    bare.lpfnWndProc = BareProc;
    bare.hInstance = instance;
    bare.lpszClassName = L"BareMeasureWindow";
    if (!RegisterClassW(&bare)) return 1;
    window = CreateWindowExW(WS_EX_TOOLWINDOW, bare.lpszClassName, L"bare", WS_POPUP, 100, 100, 313, 225, NULL, NULL,
                             instance, NULL);
    if (!window) return 2;
    ShowWindow(window, SW_SHOWNA);
    while (GetMessageW(&message, NULL, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
