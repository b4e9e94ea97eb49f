#include "StandInShell.h"

#include <fstream>
#include <sstream>

#include "DriverMouse.h"
#include "VelmoraFixture.h"

namespace VelmoraTest {

std::vector<TrayCall> ReadTrayCalls(const std::wstring& log) {
    std::vector<TrayCall> calls;
    std::ifstream in(std::string(log.begin(), log.end()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TrayCall c;
        int accepted = 0;
        std::string hwnd, hex;
        fields >> c.call >> c.id >> c.flags >> c.message >> c.width >> c.height >> c.bpp >> accepted >> hwnd >> hex;
        // A line that lacks a field, such as one still being written, is left out whole; a later
        // read can pick it up.
        if (!fields) continue;
        c.accepted = accepted != 0;
        c.window = std::stoul(hwnd, nullptr, 16);
        // Two hex digits make one byte: "00ff80" gives 0, 255, 128. A last digit without its pair
        // is ignored.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            c.pixels.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
        calls.push_back(c);
    }
    return calls;
}

std::vector<TrayCall> WaitForTrayCalls(const std::wstring& log, size_t count, DWORD timeoutMs) {
    std::vector<TrayCall> calls;
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(50)) {
        // The whole log is read again on each pass, so the result replaces the earlier one. After
        // a time-out the caller gets the calls found so far, fewer than `count`.
        calls = ReadTrayCalls(log);
        if (calls.size() >= count) break;
    }
    return calls;
}

std::vector<uint8_t> IconBits(HICON icon) {
    std::vector<uint8_t> bits;
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info)) return bits;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    // Bytes per row times rows: a 16 x 16 icon at 32 bits has 64 * 16 = 1024 bytes.
    bits.resize(static_cast<size_t>(bitmap.bmWidthBytes) * bitmap.bmHeight);
    GetBitmapBits(info.hbmColor, static_cast<LONG>(bits.size()), bits.data());
    // GetIconInfo made both bitmaps as copies for the caller, so they are deleted apart from the
    // icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    return bits;
}

std::vector<uint8_t> DayIconBits(const std::wstring& datesRsc, int id) {
    HMODULE library = LoadLibraryW(datesRsc.c_str());
    if (!library) return {};
    HICON icon = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_LOADMAP3DCOLORS));
    // The icon was loaded without LR_SHARED and is a copy of its own, so it outlives the library.
    // If the load failed, IconBits gets null and returns no bytes.
    FreeLibrary(library);
    return IconBits(icon);
}

namespace {

bool AwaitWindow(const Driver::Program& standIn, const wchar_t* windowClass) {
    // 200 tries 20 ms apart, about 4 s.
    for (int i = 0; i < 200; ++i, Sleep(20))
        if (Driver::FindProcessWindow(standIn.Id(), windowClass)) return true;
    return false;
}

}  // namespace

bool StartStandInDesktop(Driver::Program& desktop, bool wholeScreen) {
    return desktop.Start(HelperPath(L"fake-shell.exe"), std::wstring(L"progman defview ") +
                                                            (wholeScreen ? L"screen " : L"") + L"parent=" +
                                                            std::to_wstring(GetCurrentProcessId())) &&
           AwaitWindow(desktop, L"Progman");
}

bool StartStandInTaskbar(Driver::Program& taskbar, const std::wstring& options, const std::wstring& log) {
    // With the option "chain" this gives "tray chain parent=<id> log=<path>".
    const std::wstring arguments =
        L"tray " + options + L" parent=" + std::to_wstring(GetCurrentProcessId()) + L" log=" + log;
    return taskbar.Start(HelperPath(L"fake-shell.exe"), arguments) && AwaitWindow(taskbar, L"Shell_TrayWnd");
}

void EndStandIn(Driver::Program& standIn, const wchar_t* windowClass) {
    if (!standIn.Running()) return;
    PostMessageW(Driver::FindProcessWindow(standIn.Id(), windowClass), WM_CLOSE, 0, 0);
    if (!standIn.WaitForExit(5000)) standIn.Terminate();
}

}  // namespace VelmoraTest
