// Measures the main program as a user starts it (a measuring tool, not a test):
//   - cold start: from CreateProcess to the month window shown (its month painted), the median
//     of 10 starts, against a bare Win32 window started the same way (to its window shown); and
//     to the start-up finished, its work after the first paint included;
//   - idle CPU of the running program over a span (60 s unless told otherwise), to set beside
//     the core scheduler's own figure (looper-cpu): the main program adds no polling of its own.
//     Wine answers no CPU times for another process: there velmora-idle.sh reads Linux's
//     accounting of the program while this tool holds it running (--hold SECONDS);
//   - working set and GDI objects after the start.
// It uses a scratch program folder beside a copy of dist/ and registers the libraries from
// there for the time of the run, with the tests' stand-in desktop shell running.
//
//   velmora-measure.exe [idle seconds]     (under Wine: cmake/wine-run.sh --prefix PREFIX ...)
//   velmora-measure.exe --hold SECONDS     starts the program, keeps it running, ends it
//   velmora-measure.exe --hold-hover SECONDS   the same after a hover over the tray icon whose
//                                          tip has come and gone (12 s), the cursor then parked
//                                          on the icon's row: the hover watcher must be stopped
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Driver.h"
#include "MeasureRun.h"

namespace {

const int kStarts = 10;

using MeasureRun::Milliseconds;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double CpuSeconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Starts `executable`, polls every 2 ms until `shown` answers a window, answers the time taken
// (ms) and the window; -1 when it did not show within 30 s.
template <class Shown>
double TimedStart(Driver::Program& program, const std::wstring& executable, Shown shown, HWND& window) {
    LARGE_INTEGER before, now;
    QueryPerformanceCounter(&before);
    if (!program.Start(executable)) return -1;
    for (;;) {
        window = shown();
        QueryPerformanceCounter(&now);
        if (window) return Milliseconds(before, now);
        if (Milliseconds(before, now) > 30000) return -1;
        Sleep(2);
    }
}

HWND ShownVelmora() {
    HWND window = Driver::MappedWindow();
    return Driver::IsMonthShown(window) ? window : nullptr;
}

HWND StartedVelmora() {
    HWND window = Driver::MappedWindow();
    return Driver::IsStartedMainWindow(window) ? window : nullptr;
}

// After TimedStart: the time (ms since `before` of that start) until the start-up has finished.
double UntilStarted(double shownMs, HWND window) {
    LARGE_INTEGER from, now;
    QueryPerformanceCounter(&from);
    for (;;) {
        QueryPerformanceCounter(&now);
        if (Driver::IsStartedMainWindow(window)) return shownMs + Milliseconds(from, now);
        if (Milliseconds(from, now) > 30000) return -1;
        Sleep(2);
    }
}

HWND ShownBareWindow() {
    HWND window = FindWindowW(L"BareMeasureWindow", nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const bool hover = argc > 2 && std::string(argv[1]) == "--hold-hover";
    bool holdOnly = argc > 2 && (std::string(argv[1]) == "--hold" || hover);
    unsigned idleSeconds = argc > 1 ? static_cast<unsigned>(std::atoi(argv[holdOnly ? 2 : 1])) : 60;
    if (idleSeconds == 0) idleSeconds = 60;
    CoInitialize(nullptr);
    Driver::ScratchProgram folder(L"measure");
    if (!MeasureRun::RegisterLibraries(folder)) {
        std::fprintf(stderr, "velmora-measure: no program folder, or its libraries do not register\n");
        return 1;
    }

    Driver::Program shell;
    // The calendar is embedded in its "Progman", so that no start waits in its search for one.
    if (!MeasureRun::StartStandInShell(shell, L"progman defview stay")) {
        std::fprintf(stderr, "velmora-measure: the stand-in shell (fake-shell.exe) did not start\n");
        return 1;
    }

    std::vector<double> velmora, finished, bare;
    for (int i = 0; i < (holdOnly ? 0 : kStarts); ++i) {
        Driver::Program program;
        HWND window = nullptr;
        double ms = TimedStart(program, folder.Executable(), ShownVelmora, window);
        double startedMs = ms < 0 ? -1 : UntilStarted(ms, window);
        if (startedMs < 0 || !Driver::EndByExitRequest(program, window, 15000)) {
            std::fprintf(stderr, "velmora-measure: Velmora.exe did not start and end\n");
            return 1;
        }
        velmora.push_back(ms);
        finished.push_back(startedMs);

        Driver::Program yardstick;
        ms = TimedStart(yardstick, MeasureRun::BesideThisTool(L"bare-window.exe"), ShownBareWindow, window);
        if (ms < 0) {
            std::fprintf(stderr, "velmora-measure: bare-window.exe did not start\n");
            return 1;
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
        yardstick.WaitForExit(5000);
        bare.push_back(ms);
    }
    if (!holdOnly) {
        double velmoraMs = Median(velmora), bareMs = Median(bare);
        std::printf("cold start to the month window shown: median %.1f ms of %d; a bare window %.1f ms; ratio %.2f\n",
                    velmoraMs, kStarts, bareMs, velmoraMs / bareMs);
        std::printf("cold start to the start-up finished (its work after the first paint too): median %.1f ms\n",
                    Median(finished));
    }

    Driver::Program program;
    HWND window = nullptr;
    if (TimedStart(program, folder.Executable(), StartedVelmora, window) < 0) return 1;
    Sleep(2000);  // past the start's own work
    if (hover) {
        // The shell's callback of a mouse move over the icon, the tip shown and hidden again.
        // Where a taskbar's icon is: the screen's bottom right, away from the month window.
        const int kIconX = GetSystemMetrics(SM_CXSCREEN) - 120, kIconY = GetSystemMetrics(SM_CYSCREEN) - 20;
        SetCursorPos(kIconX, kIconY);
        PostMessageW(window, 2026, 1, WM_MOUSEMOVE);
        Sleep(12000);
        SetCursorPos(kIconX + 30, kIconY);  // parked on the icon's row
    }
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(program.Process(), &memory, sizeof memory);
    std::printf("after the start: working set %.1f MB (peak %.1f MB), %ld GDI objects\n",
                memory.WorkingSetSize / 1048576.0, memory.PeakWorkingSetSize / 1048576.0,
                Driver::GdiObjectCount(program.Process()));
    std::fflush(stdout);
    double cpuBefore = CpuSeconds(program.Process());
    Sleep(idleSeconds * 1000);
    double cpuAfter = CpuSeconds(program.Process());
    if (cpuAfter - cpuBefore <= 0)
        std::printf("idle over %u s: no CPU times for another process here (under Wine: velmora-idle.sh)\n",
                    idleSeconds);
    else
        std::printf("idle over %u s: %.3f %% of one core (the core's scheduler alone: looper-cpu)\n", idleSeconds,
                    (cpuAfter - cpuBefore) * 100.0 / idleSeconds);
    Driver::EndByExitRequest(program, window, 15000);

    MeasureRun::EndStandInShell(shell);
    MeasureRun::UnregisterLibraries(folder);
    CoUninitialize();
    return 0;
}
