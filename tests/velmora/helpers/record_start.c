/* Records how it was started, for the tests of programs the calendar starts:
     record-start.exe FILE [ARGS...]   writes its working folder, a line break and its whole
                                       command line into FILE (relative to the working folder) */
#include <windows.h>
#include <string.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    char folder[MAX_PATH] = "";
    char file[MAX_PATH] = "";
    const char* end = strchr(commandLine, ' ');
    size_t length = end ? (size_t)(end - commandLine) : strlen(commandLine);
    HANDLE out;
    DWORD written = 0;
    const char* line = GetCommandLineA();
    (void)instance;
    (void)previous;
    (void)show;
    if (length == 0 || length >= sizeof file) return 2;
    memcpy(file, commandLine, length);
    GetCurrentDirectoryA(sizeof folder, folder);
    out = CreateFileA(file, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (out == INVALID_HANDLE_VALUE) return 3;
    WriteFile(out, folder, (DWORD)strlen(folder), &written, NULL);
    WriteFile(out, "\n", 1, &written, NULL);
    WriteFile(out, line, (DWORD)strlen(line), &written, NULL);
    CloseHandle(out);
    return 0;
}
