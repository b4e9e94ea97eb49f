// Measures the month flip as a user meets it (a measuring tool, not a test): a NextMonth or
// PrevMonth hotkey posted to the running Velmora.exe (or, with "overlay", the Right and Left
// arrow keys typed with SendInput to the input overlay after a click gave it the focus), then
// WM_GETTEXT round trips to the shown month's label until it names the new month. The program answers a sent message only between
// two posted ones, so the round trip that sees the new month comes after the whole drawing,
// its copy to the screen included. Median and 95th percentile over 200 flips.
//
//   month-flip-measure.exe [flips] [overlay]     (under Wine: cmake/wine-run.sh --prefix PREFIX ...)
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Driver.h"
#include "DriverMouse.h"
#include "WindowClasses.h"
#include "MonthHotkeys.h"
#include "frmMainIds.h"

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(share * (values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

std::wstring LabelText(HWND label) {
    wchar_t text[16] = {};
    SendMessageW(label, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int flips = argc > 1 ? std::atoi(argv[1]) : 200;
    if (flips <= 0) flips = 200;
    const bool throughOverlay = argc > 2 && std::string(argv[2]) == "overlay";
    CoInitialize(nullptr);
    Driver::ScratchProgram folder(L"month-flip");
    if (!folder.Ready() || !folder.WriteFile(L"User\\Hotkeys.xml", MonthHotkeys::HotkeysXml()) ||
        Driver::RunRegsvr32(folder.PathOf(L"Umbrix.ocx"), false) != 0 ||
        Driver::RunRegsvr32(folder.PathOf(L"Almacore.dll"), false) != 0) {
        std::fprintf(stderr, "month-flip-measure: no program folder, or its libraries do not register\n");
        return 1;
    }
    Driver::Program program;
    HWND window = program.Start(folder.Executable()) ? Driver::FindMainWindow(30000) : nullptr;
    HWND month = window ? Driver::FindControl(window, Velmora::kLblCurMonth) : nullptr;
    if (!month) {
        std::fprintf(stderr, "month-flip-measure: Velmora.exe did not show its month\n");
        return 1;
    }
    Sleep(1000);
    if (throughOverlay) {
        // A click in the overlay's middle (no edge zone) gives it the keyboard focus.
        HWND overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass);
        RECT rect = {};
        if (!overlay || !GetWindowRect(overlay, &rect)) {
            std::fprintf(stderr, "month-flip-measure: no input overlay\n");
            return 1;
        }
        Driver::ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        Driver::MoveMouseTo({2, 2});  // and no tip while the months flip
        Sleep(500);
    }
    std::vector<double> times;
    for (int i = 0; i < flips; ++i) {
        const MonthHotkeys::MonthKey key = i % 2 ? MonthHotkeys::kPrevMonthKey : MonthHotkeys::kNextMonthKey;
        const std::wstring before = LabelText(month);
        LARGE_INTEGER start, now;
        QueryPerformanceCounter(&start);
        if (throughOverlay) {
            const WORD arrow = i % 2 ? VK_LEFT : VK_RIGHT;
            Driver::SendKeys({arrow}, true);
            Driver::SendKeys({arrow}, false);
        } else {
            Driver::PostHotkey(window, 0xC000 + key, MonthHotkeys::kModifiers, MonthHotkeys::VirtualKeyOf(key));
        }
        for (;;) {
            bool changed = LabelText(month) != before;
            QueryPerformanceCounter(&now);
            if (changed || Milliseconds(start, now) > 5000) break;
            Sleep(0);
        }
        times.push_back(Milliseconds(start, now));
    }
    std::printf("month flip, %s to the new month read back: median %.2f ms, p95 %.2f ms, max %.2f ms "
                "over %d flips\n",
                throughOverlay ? "arrow key typed to the overlay" : "hotkey posted", Percentile(times, 0.5),
                Percentile(times, 0.95), Percentile(times, 1.0), flips);
    Driver::EndByExitRequest(program, window, 15000);
    Driver::RunRegsvr32(folder.PathOf(L"Almacore.dll"), true);
    Driver::RunRegsvr32(folder.PathOf(L"Umbrix.ocx"), true);
    Driver::DeleteRunValue();
    CoUninitialize();
    return 0;
}
