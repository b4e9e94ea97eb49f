// Measures the opening of the settings dialog and of the festival list window as a user opens
// them (a measuring tool, not a test), and what many openings leave behind:
//   - the popup menu opened by a right click on the input overlay, its item chosen with the
//     arrow keys and Enter (SendInput); the time runs from the Enter key until the dialog is
//     visible, none of its windows has anything left to paint, and a WM_GETTEXT round trip to it
//     has come back (the program answers a sent message only between two posted ones, so the
//     round trip comes after the paint that emptied the last update region);
//   - each dialog closed with its Cancel button, as a click on it does;
//   - the GDI objects of the program after the first and after the last of N menu openings
//     (closed with Escape) and of N openings of each dialog, from the handle table in its PEB.
// Velmora.exe runs from a scratch copy of dist/ with the libraries registered from there for
// the run, default settings, and the tests' stand-in desktop shell.
//
//   dialog-open-measure.exe [openings]     (default 100; under Wine: cmake/wine-run.sh --prefix PREFIX ...)
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DialogKinds.h"
#include "Driver.h"
#include "DriverMouse.h"
#include "MeasureRun.h"
#include "PopupMenus.h"
#include "WindowClasses.h"

namespace {

const DWORD kWaitMs = 5000;
// The menu window shows before its tracking loop takes the keyboard.
const DWORD kMenuSettleMs = 300;

using MeasureRun::Milliseconds;
using MeasureRun::Percentile;

void Press(WORD key) {
    Driver::SendKeys({key}, true);
    Driver::SendKeys({key}, false);
}

BOOL CALLBACK FindUnpainted(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

// True when the window and every visible window inside it have no update region left.
bool Painted(HWND dialog) {
    bool unpainted = GetUpdateRect(dialog, nullptr, FALSE) != FALSE;
    if (!unpainted) EnumChildWindows(dialog, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

class Measure {
public:
    explicit Measure(Driver::Program& program) : m_program(program) {}

    // A right click in the middle of the overlay; the menu window once it shows, settled.
    HWND OpenMenu() {
        HWND overlay = Driver::FindProcessWindow(m_program.Id(), Velmora::kCtrlPanelClass);
        if (!overlay || !Driver::ClickAt(Driver::CentreOf(overlay), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP))
            return nullptr;
        HWND menu = Driver::FindPopupMenu(m_program.Id(), kWaitMs);
        if (menu) Sleep(kMenuSettleMs);
        return menu;
    }

    // The menu opened and closed with Escape.
    bool MenuOnce() {
        HWND menu = OpenMenu();
        if (!menu) return false;
        Press(VK_ESCAPE);
        bool closed = Driver::WaitUntilHidden(menu, kWaitMs);
        RestCursor();
        return closed;
    }

    // The menu's item `steps` arrow presses down chosen; the time from Enter until the window of
    // `dialogClass` is painted and answers, or -1 when it did not show (a key the first menu of a
    // fresh start took late: the caller tries again).
    // `visibleMs` is when its window first showed.
    double OpenDialog(int steps, const wchar_t* dialogClass, HWND& dialog, double& visibleMs) {
        dialog = nullptr;
        visibleMs = -1;
        HWND menu = OpenMenu();
        if (!menu) return -1;
        for (int i = 0; i < steps; ++i) {
            Press(VK_DOWN);
            Sleep(30);
        }
        LARGE_INTEGER start, now;
        QueryPerformanceCounter(&start);
        Press(VK_RETURN);
        for (;;) {
            QueryPerformanceCounter(&now);
            if (Milliseconds(start, now) > 2000) break;
            if (!dialog) dialog = Driver::FindProcessWindow(m_program.Id(), dialogClass, 0);  // a visible one
            if (dialog && visibleMs < 0 && IsWindowVisible(dialog)) visibleMs = Milliseconds(start, now);
            if (dialog && IsWindowVisible(dialog) && Painted(dialog)) {
                wchar_t caption[64] = {};
                DWORD_PTR length = 0;
                if (SendMessageTimeoutW(dialog, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(caption), SMTO_NORMAL,
                                        kWaitMs, &length)) {
                    QueryPerformanceCounter(&now);
                    // Painted before the round trip came back: nothing was invalidated meanwhile.
                    if (Painted(dialog)) break;
                }
            }
            Sleep(0);
        }
        const bool shown = dialog && IsWindowVisible(dialog) && Painted(dialog);
        if (!shown) {
            if (IsWindowVisible(menu)) Press(VK_ESCAPE);
            Driver::WaitUntilHidden(menu, kWaitMs);
            return -1;
        }
        return Milliseconds(start, now);
    }

    // Cancel, as a click on the button: the dialog hidden or gone.
    bool Cancel(HWND dialog, int cancelId) {
        HWND button = Driver::FindControl(dialog, cancelId);
        DWORD_PTR ignored = 0;
        if (!button || !SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kWaitMs, &ignored)) return false;
        bool closed = Driver::WaitUntilHidden(dialog, kWaitMs);
        RestCursor();
        return closed;
    }

    long GdiObjects() const { return Driver::GdiObjectCount(m_program.Process()); }

private:
    // Off the overlay, so that no date tip comes and goes between two counts.
    void RestCursor() {
        Driver::MoveMouseTo({0, 0});
        Sleep(50);
    }

    Driver::Program& m_program;
};

// N openings of one dialog: the times, and the GDI objects after the first and the last.
bool MeasureDialog(Measure& measure, const DialogKind& kind, int openings) {
    std::vector<double> times, visible;
    long afterFirst = -1;
    int misses = 0;
    while (static_cast<int>(times.size()) < openings) {
        HWND dialog = nullptr;
        double visibleMs = 0;
        double ms = measure.OpenDialog(kind.menuSteps, kind.windowClass, dialog, visibleMs);
        if (ms < 0) {
            if (++misses > 5) {
                std::fprintf(stderr, "dialog-open-measure: the %s did not open\n", kind.name);
                return false;
            }
            continue;
        }
        times.push_back(ms);
        visible.push_back(visibleMs);
        if (!measure.Cancel(dialog, kind.cancelId)) {
            std::fprintf(stderr, "dialog-open-measure: the %s did not close on Cancel\n", kind.name);
            return false;
        }
        if (times.size() == 1) afterFirst = measure.GdiObjects();
    }
    std::printf("%s, Enter on its menu item to the dialog painted: median %.1f ms, p95 %.1f ms, max %.1f ms "
                "over %d openings (bar 150 ms); its window visible after a median %.1f ms\n",
                kind.name, Percentile(times, 0.5), Percentile(times, 0.95), Percentile(times, 1.0), openings,
                Percentile(visible, 0.5));
    std::printf("GDI objects after the first %s opening: %ld, after %d: %ld\n", kind.name, afterFirst, openings,
                measure.GdiObjects());
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int openings = argc > 1 ? std::atoi(argv[1]) : 100;
    if (openings <= 0) openings = 100;
    CoInitialize(nullptr);
    Driver::ScratchProgram folder(L"dialog-open");
    if (!MeasureRun::RegisterLibraries(folder)) {
        std::fprintf(stderr, "dialog-open-measure: no program folder, or its libraries do not register\n");
        return 1;
    }
    Driver::Program shell;
    if (!MeasureRun::StartStandInShell(shell, L"progman defview")) {
        std::fprintf(stderr, "dialog-open-measure: the stand-in shell (fake-shell.exe) did not start\n");
        return 1;
    }

    Driver::Program program;
    HWND window = program.Start(folder.Executable()) ? Driver::FindMainWindow(30000) : nullptr;
    int status = 0;
    if (!window) {
        std::fprintf(stderr, "dialog-open-measure: Velmora.exe did not show its month\n");
        status = 1;
    } else {
        Sleep(1000);  // past the start's own work
        Measure measure(program);
        long afterFirstMenu = -1;
        for (int i = 0; i < openings && status == 0; ++i) {
            if (!measure.MenuOnce()) {
                std::fprintf(stderr, "dialog-open-measure: the menu did not open and close\n");
                status = 1;
            }
            if (i == 0) afterFirstMenu = measure.GdiObjects();
        }
        if (status == 0) {
            std::printf("GDI objects after the first menu opening: %ld, after %d: %ld\n", afterFirstMenu, openings,
                        measure.GdiObjects());
            std::fflush(stdout);
        }
        const DialogKind kinds[] = {SettingsDialogKind(), FestaListKind()};
        for (const DialogKind& kind : kinds) {
            if (status == 0 && !MeasureDialog(measure, kind, openings)) status = 1;
        }
        Driver::EndByExitRequest(program, window, 15000);
    }

    MeasureRun::EndStandInShell(shell);
    MeasureRun::UnregisterLibraries(folder);
    CoUninitialize();
    return status;
}
