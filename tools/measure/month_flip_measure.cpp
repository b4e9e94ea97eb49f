// Measures the month flip as a user meets it (a measuring tool, not a test): a NextMonth or
// PrevMonth hotkey posted to the running Velmora.exe (or, with "overlay", the Right and Left
// arrow keys typed with SendInput to the input overlay after a click gave it the focus), then
// WM_GETTEXT round trips to the shown month's label until it names the new month. The program
// answers a sent message only between two posted ones, so the round trip that sees the new
// month comes after the whole drawing, its copy to the screen included. Median and 95th
// percentile over 200 flips.
//
// With "memory" the working set and the GDI objects are read from
// outside after the start, after the first flip and after the last (1000 flips show a leak).
// "--from FOLDER" copies another installed program folder than dist/ (an older build, to be
// measured in turn with the new one on the same loaded machine).
//
//   month-flip-measure.exe [flips] [overlay] [memory] [--from FOLDER]
//   (under Wine: cmake/wine-run.sh --prefix PREFIX ...)
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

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

enum class Trigger { PostedHotkey, OverlayArrow };

struct Options {
    int flips = 200;
    Trigger trigger = Trigger::PostedHotkey;
    bool memory = false;
    std::string from;  // empty: dist/
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "overlay") options.trigger = Trigger::OverlayArrow;
        else if (word == "memory") options.memory = true;
        else if (word == "--from" && i + 1 < argc) options.from = argv[++i];
        else if (std::atoi(word.c_str()) > 0) options.flips = std::atoi(word.c_str());
    }
    return options;
}

const char* TriggerText(Trigger trigger) {
    return trigger == Trigger::OverlayArrow ? "arrow key typed to the overlay" : "hotkey posted";
}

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

// What the program holds, read from outside as velmora-measure reads it.
struct Holdings {
    double workingSetMb = 0, committedMb = 0;
    long gdiObjects = -1;
};

Holdings ReadHoldings(HANDLE process) {
    Holdings holdings;
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, &memory, sizeof memory)) {
        holdings.workingSetMb = memory.WorkingSetSize / 1048576.0;
        holdings.committedMb = memory.PagefileUsage / 1048576.0;
    }
    holdings.gdiObjects = Driver::GdiObjectCount(process);
    return holdings;
}

void PrintHoldings(const char* when, const Holdings& holdings) {
    std::printf("%s: working set %.2f MB, committed %.2f MB, %ld GDI objects\n", when, holdings.workingSetMb,
                holdings.committedMb, holdings.gdiObjects);
}

// One flip, until the month label no longer reads `before`; its time in ms (over 5000: none).
double Flip(const Options& options, HWND window, HWND month, int index) {
    const MonthHotkeys::MonthKey key = index % 2 ? MonthHotkeys::kPrevMonthKey : MonthHotkeys::kNextMonthKey;
    const std::wstring before = LabelText(month);
    LARGE_INTEGER start, now;
    QueryPerformanceCounter(&start);
    if (options.trigger == Trigger::OverlayArrow) {
        const WORD arrow = index % 2 ? VK_LEFT : VK_RIGHT;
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
    return Milliseconds(start, now);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    CoInitialize(nullptr);
    std::wstring installed = Driver::DistFolder();
    if (!options.from.empty())
        installed = options.from[0] == '/' ? Driver::WindowsPathOf(options.from.c_str())
                                           : std::wstring(options.from.begin(), options.from.end());
    Driver::ScratchProgram folder(L"month-flip", installed);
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
    if (options.trigger == Trigger::OverlayArrow) {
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
    const Holdings started = ReadHoldings(program.Process());
    Holdings afterFirst;
    std::vector<double> times;
    int missed = 0;
    for (int i = 0; i < options.flips; ++i) {
        const double ms = Flip(options, window, month, i);
        if (ms > 5000) ++missed;
        times.push_back(ms);
        if (i == 1) afterFirst = ReadHoldings(program.Process());  // the first flip and its way back
    }
    std::printf("month flip, %s to the new month read back: median %.2f ms, p95 %.2f ms, max %.2f ms "
                "over %d flips%s\n",
                TriggerText(options.trigger), Percentile(times, 0.5), Percentile(times, 0.95),
                Percentile(times, 1.0), options.flips, missed ? " (some never showed the new month)" : "");
    if (options.memory) {
        Sleep(1000);  // past the last flip's own work
        const Holdings last = ReadHoldings(program.Process());
        PrintHoldings("after the start", started);
        PrintHoldings("after the first flip and back", afterFirst);
        PrintHoldings(("after " + std::to_string(options.flips) + " flips").c_str(), last);
        std::printf("growth since the first flip: working set %+.2f MB, committed %+.2f MB, %+ld GDI objects\n",
                    last.workingSetMb - afterFirst.workingSetMb, last.committedMb - afterFirst.committedMb,
                    last.gdiObjects - afterFirst.gdiObjects);
    }
    std::fflush(stdout);
    Driver::EndByExitRequest(program, window, 15000);
    Driver::RunRegsvr32(folder.PathOf(L"Almacore.dll"), true);
    Driver::RunRegsvr32(folder.PathOf(L"Umbrix.ocx"), true);
    Driver::DeleteRunValue();
    CoUninitialize();
    return missed ? 2 : 0;
}
