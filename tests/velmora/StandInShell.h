// The stand-in shell of fake-shell.exe for the tests that drive the real program: the desktop
// ("Progman" with its list window, which the desktop placement and every settings OK look for)
// and the taskbar ("Shell_TrayWnd", which Shell_NotifyIcon talks to and which logs each notify
// call with the icon's pixels); and the icons those pixels are compared with.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Driver.h"

namespace VelmoraTest {

// One notify call as the stand-in taskbar logged it.
struct TrayCall {
    unsigned call = 0, id = 0, flags = 0, message = 0, width = 0, height = 0, bpp = 0;
    bool accepted = false;
    unsigned long window = 0;
    std::vector<uint8_t> pixels;  // 16 x 16 BGRA, top-down
};

std::vector<TrayCall> ReadTrayCalls(const std::wstring& log);
// Waits until the log holds `count` calls; what it holds then.
std::vector<TrayCall> WaitForTrayCalls(const std::wstring& log, size_t count, DWORD timeoutMs = 15000);

// The colour bits of an icon as the shell is handed them (the bitmap's own bits); the icon is
// destroyed.
std::vector<uint8_t> IconBits(HICON icon);
// The day icon `id` of a Dates.rsc, loaded as the program loads it.
std::vector<uint8_t> DayIconBits(const std::wstring& datesRsc, int id);

// The stand-in desktop, ended with this process at the latest; `wholeScreen`: over the whole
// screen beneath every window, as Windows XP shows a window embedded in it. False when its
// "Progman" does not show.
bool StartStandInDesktop(Driver::Program& desktop, bool wholeScreen = false);
// A stand-in taskbar with these options ("chain", "refuse=a", "broadcast") logging to `log`;
// false when its window does not show.
bool StartStandInTaskbar(Driver::Program& taskbar, const std::wstring& options, const std::wstring& log);
// Ends a stand-in by a close of its window of this class ("Progman", "Shell_TrayWnd").
void EndStandIn(Driver::Program& standIn, const wchar_t* windowClass);

}  // namespace VelmoraTest
