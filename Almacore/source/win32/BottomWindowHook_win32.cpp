// The desktop hook's shared section and its procedure, which Windows runs inside the shell's
// process: this file must be linked into the core library itself, never into an executable.
#include <windows.h>

#include "common/WindowMessages.h"
#include "../BottomWindowHook.h"

// The one section shared by every process that loads the library. Initialised, so that the
// linker keeps it as data and not as uninitialised space.
__attribute__((section("sharedda"), shared)) Calendar::SharedHookValues g_almSharedHookValues = {0, 0, 0};

extern "C" LRESULT CALLBACK AlmBottomWindowHookProc(int code, WPARAM wParam, LPARAM lParam) {
    volatile Calendar::SharedHookValues& shared = g_almSharedHookValues;
    if (code == HC_ACTION) {
        const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        HWND watched = reinterpret_cast<HWND>(static_cast<uintptr_t>(shared.watched));
        if (call && watched && call->hwnd == watched && call->message == WM_ERASEBKGND && shared.notify)
            PostMessageA(reinterpret_cast<HWND>(static_cast<uintptr_t>(shared.notify)), Calendar::WM_DESKTOP_REPAINT,
                         0, 0);
    }
    return CallNextHookEx(reinterpret_cast<HHOOK>(static_cast<uintptr_t>(shared.hook)), code, wParam, lParam);
}

namespace Calendar {

namespace {
// Unit tests of one executable run as many processes at once, and a data section shared by all
// of them would let one test's hook values leak into another's.
SharedHookValues g_processPrivateValues = {0, 0, 0};
bool g_useProcessPrivateValues = false;
}  // namespace

SharedHookValues& SharedBottomWindowHookValues() {
    return g_useProcessPrivateValues ? g_processPrivateValues : g_almSharedHookValues;
}

void UseProcessPrivateHookValuesForTesting(bool use) { g_useProcessPrivateValues = use; }

IDesktopWindows::HookHandle SetBottomWindowHook(Platform::WindowHandle watched) {
    HMODULE self = nullptr;
    // The module that holds the procedure: the library, loaded by Windows into the shell too.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&AlmBottomWindowHookProc), &self))
        return 0;
    DWORD thread = GetWindowThreadProcessId(reinterpret_cast<HWND>(watched), nullptr);
    if (!thread) return 0;
    return reinterpret_cast<IDesktopWindows::HookHandle>(
        SetWindowsHookExA(WH_CALLWNDPROCRET, &AlmBottomWindowHookProc, self, thread));
}

}  // namespace Calendar
