/*
 * Chooses at each call which window calls are used: a test's model while one is set, otherwise the
 * system's.
 */
#include "DesktopWindows.h"

#include <atomic>

namespace Calendar {

namespace {
std::atomic<IDesktopWindows*> g_testWindows{nullptr};
}  // namespace

IDesktopWindows& DesktopWindows() {
    IDesktopWindows* windows = g_testWindows.load();
    return windows ? *windows : SystemDesktopWindows();
}

void UseDesktopWindowsForTesting(IDesktopWindows* windows) { g_testWindows.store(windows); }

}  // namespace Calendar
