#include "BottomWindowHook.h"

namespace Calendar {

namespace {
uint32_t Handle32(uintptr_t handle) { return static_cast<uint32_t>(handle); }
}  // namespace

Status CBottomWindowHook::BindHost(WindowHandle host) {
    if (m_bound) return kHookAlreadyBound;
    if (!host) return kHookNoWindow;
    m_shared->watched = 0;
    m_shared->notify = Handle32(host);
    m_bound = true;
    return kOk;
}

Status CBottomWindowHook::Install(WindowHandle watched) {
    if (!m_bound) return kHookNotBound;
    if (!watched) return kHookNoWindow;
    if (m_shared->hook || m_shared->watched) return kHookAlreadySet;
    // The procedure may run as soon as the hook exists: it must find its window already.
    m_shared->watched = Handle32(watched);
    IDesktopWindows& windows = DesktopWindows();
    IDesktopWindows::HookHandle hook = windows.SetRepaintHook(watched);
    if (!hook) {
        uint32_t error = windows.LastError();
        m_shared->watched = 0;
        return error ? error : kGenericFailure;
    }
    m_shared->hook = Handle32(hook);
    m_installedHere = true;
    return kOk;
}

void CBottomWindowHook::Remove() {
    if (!m_bound || !m_installedHere || !m_shared->hook) return;
    if (!DesktopWindows().RemoveRepaintHook(m_shared->hook)) return;
    m_shared->hook = 0;
    m_shared->watched = 0;
    m_installedHere = false;
}

void CBottomWindowHook::OnLibraryUnload() {
    // Only the process that installed the hook owns the shared values.
    if (m_installedHere) {
        if (m_shared->hook) DesktopWindows().RemoveRepaintHook(m_shared->hook);
        *m_shared = SharedHookValues{0, 0, 0};
        m_installedHere = false;
    }
    m_bound = false;
}

namespace {
// Never destroyed: unloading runs from a static destructor and must still find it.
CBottomWindowHook* g_hook = nullptr;

struct UnloadCleanup {
    ~UnloadCleanup() {
        if (g_hook) g_hook->OnLibraryUnload();
    }
} g_unloadCleanup;
}  // namespace

CBottomWindowHook& BottomWindowHook() {
    if (!g_hook) g_hook = new CBottomWindowHook(SharedBottomWindowHookValues());
    return *g_hook;
}

void ResetBottomWindowHookForTesting() {
    SharedHookValues& shared = SharedBottomWindowHookValues();
    shared = SharedHookValues{0, 0, 0};
    BottomWindowHook() = CBottomWindowHook(shared);
}

}  // namespace Calendar
