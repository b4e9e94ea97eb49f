// The desktop hook: tells the host window when the shell's desktop list window has erased its
// background, so that a calendar embedded in it as a child can draw itself again.
//
// The hook procedure runs in the shell's process, so its three values live in a data section
// that every process loading the core library shares. Whether this process is bound, and
// whether it installed the hook, is its own business: only the installing process may unhook
// and clear the shared values (a setup program that loads the library for a moment must leave
// the running calendar's hook alone).
#pragma once
#include <cstdint>

#include "DesktopWindows.h"
#include "common/Statuses.h"

namespace Calendar {

// Exactly the 12 bytes of the shared section: handles of a 32-bit process.
struct SharedHookValues {
    uint32_t hook;
    uint32_t watched;  // the desktop list window
    uint32_t notify;   // the host window
};
static_assert(sizeof(SharedHookValues) == 12, "the shared section holds three 32-bit values");

// The section itself (win32/BottomWindowHook_win32.cpp; natively a plain variable).
SharedHookValues& SharedBottomWindowHookValues();
// Unit tests that run in parallel processes keep the values to their own process.
void UseProcessPrivateHookValuesForTesting(bool use);

class CBottomWindowHook {
public:
    typedef Platform::WindowHandle WindowHandle;

    // The window calls are those of DesktopWindows() at the time of each call.
    explicit CBottomWindowHook(SharedHookValues& shared)
        : m_shared(&shared), m_bound(false), m_installedHere(false), m_host(0) {}

    Status BindHost(WindowHandle host);
    // Removes a hook this process installed and forgets the host window: the core's stop, and
    // a start that failed after binding.
    void UnbindHost();
    Status Install(WindowHandle watched);
    void Remove();
    // What unloading the library does in this process.
    void OnLibraryUnload();

    bool IsBound() const { return m_bound; }
    bool IsInstalled() const { return m_shared->hook != 0; }

private:
    SharedHookValues* m_shared;
    bool m_bound;
    bool m_installedHere;
    WindowHandle m_host;
};

// The process-wide hook over the shared section and the current desktop windows.
CBottomWindowHook& BottomWindowHook();
// Tests: a fresh per-process state over cleared shared values.
void ResetBottomWindowHookForTesting();

}  // namespace Calendar
