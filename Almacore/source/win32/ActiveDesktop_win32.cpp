// The shell's Active Desktop object, created in-process.
#include <windows.h>
// MinGW's shlobj.h declares IActiveDesktop only after wininet.h.
#include <wininet.h>
#include <shlobj.h>

#include "../ActiveDesktop.h"

namespace Calendar {

namespace {
const CLSID kClsidActiveDesktop = {0x75048700, 0xEF1F, 0x11D0, {0x98, 0x88, 0x00, 0x60, 0x97, 0xDE, 0xAC, 0xF9}};
const IID kIidActiveDesktop = {0xF490EB00, 0x1240, 0x11D1, {0x98, 0x88, 0x00, 0x60, 0x97, 0xDE, 0xAC, 0xF9}};

// Holds the one reference to the shell object, from CreateActiveDesktop until
// ReleaseActiveDesktop; null means not held.
IActiveDesktop* g_activeDesktop = nullptr;
}  // namespace

Status CreateActiveDesktop() {
    if (g_activeDesktop) return kOk;
    void* object = nullptr;
    // COM must already be initialised on the calling thread, or this fails and
    // kNoActiveDesktopObject is answered.
    HRESULT result = CoCreateInstance(kClsidActiveDesktop, nullptr, CLSCTX_INPROC_SERVER, kIidActiveDesktop, &object);
    if (FAILED(result) || !object) return kNoActiveDesktopObject;
    g_activeDesktop = static_cast<IActiveDesktop*>(object);
    return kOk;
}

Status QueryActiveDesktop(int& on) {
    if (!g_activeDesktop) return kActiveDesktopNotHeld;
    COMPONENTSOPT options;
    ZeroMemory(&options, sizeof options);
    // The shell reads dwSize to know which structure it was given, so it must be set before the
    // call.
    options.dwSize = sizeof options;  // 12 bytes: the size and the two flags
    if (FAILED(g_activeDesktop->GetDesktopItemOptions(&options, 0))) return kActiveDesktopQueryFailed;
    on = options.fActiveDesktop;
    return kOk;
}

void ReleaseActiveDesktop() {
    if (!g_activeDesktop) return;
    g_activeDesktop->Release();
    // Cleared so that a repeated release does nothing and a later CreateActiveDesktop makes a new
    // object.
    g_activeDesktop = nullptr;
}

}  // namespace Calendar
