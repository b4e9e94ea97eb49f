/*
 * Finds the running main program through a named file mapping and asks its window to exit. The
 * probe takes the window's handle out of the mapping, and the exit request repeats the probe
 * before it sends, so both pass the same window check. Nothing is kept between calls.
 */
#include "MainProgramLink.h"

#include <cstdint>
#include <cstring>

#include "common/WindowMessages.h"

namespace Kelvarn {

namespace {
const UINT kExitRequestTimeoutMs = 2000;

bool IsMainWindow(HWND window) {
    if (!window || !IsWindow(window)) return false;
    wchar_t className[64] = {};
    if (!GetClassNameW(window, className, 64)) return false;
    return lstrcmpW(className, Calendar::kMainWindowClass) == 0;
}
}  // namespace

MainProgramProbe ProbeMainProgram(bool probeOnly) {
    MainProgramProbe probe = {false, nullptr};
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, Calendar::kInstanceMappingName);
    if (!mapping) return probe;
    probe.running = true;
    if (!probeOnly) {
        // When the view cannot be mapped, the program still counts as running, but without a
        // window.
        const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(uint32_t));
        if (view) {
            uint32_t stored = 0;
            std::memcpy(&stored, view, sizeof stored);
            UnmapViewOfFile(view);
            // Four bytes are enough, because window handles have only 32 significant bits on
            // 64-bit Windows too.
            HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(stored));
            if (IsMainWindow(window)) probe.window = window;
        }
    }
    CloseHandle(mapping);
    return probe;
}

void SendExitRequest(HWND window) {
    if (!window) return;
    MainProgramProbe now = ProbeMainProgram(false);
    if (now.window != window) return;
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, Calendar::WM_APP_EXIT_REQUEST, 0, 0, SMTO_ABORTIFHUNG, kExitRequestTimeoutMs, &answer);
}

}  // namespace Kelvarn
