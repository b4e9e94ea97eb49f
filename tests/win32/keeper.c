/* Keeps Wine's desktop process alive during a test run: without a live program the desktop
   shuts down after each test and the next one waits for it. A message-only window, no UI;
   it ends by itself after an hour or when the prefix's server goes away. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    HWND window = CreateWindowExA(0, "STATIC", "wine-keeper", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, instance, NULL);
    UINT_PTR timer = SetTimer(window, 1, 60 * 60 * 1000, NULL);
    MSG message;
    (void)previous; (void)commandLine; (void)show; (void)timer;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        if (message.message == WM_TIMER) break;
        DispatchMessageA(&message);
    }
    return 0;
}
