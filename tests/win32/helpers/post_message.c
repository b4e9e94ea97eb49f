/* Posts one message to a window from a process of its own, as any other program could:
     post-message.exe WINDOW MESSAGE WPARAM LPARAM   (numbers in decimal or 0x hex)
   Exit code 0 when the message was posted. */
#include <windows.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    HWND window = (HWND)(UINT_PTR)strtoul(argv[1], NULL, 0);
    UINT message = (UINT)strtoul(argv[2], NULL, 0);
    WPARAM wParam = (WPARAM)strtoul(argv[3], NULL, 0);
    LPARAM lParam = (LPARAM)strtoul(argv[4], NULL, 0);
    return PostMessageA(window, message, wParam, lParam) ? 0 : 1;
}
