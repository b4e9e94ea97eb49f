// A test library that carries the core's desktop placement and hook the way Almacore.dll
// does, so that a test can drive the hook across processes before the COM server exists.
#include <windows.h>

#include "BottomWindowHook.h"
#include "DesktopPlacement.h"
#include "FakeCore.h"

using namespace Calendar;

namespace {
TestSupport::FakeCore g_core;
}

extern "C" {

__declspec(dllexport) unsigned ProbeBindHost(HWND host) {
    return BottomWindowHook().BindHost(reinterpret_cast<Platform::WindowHandle>(host));
}

__declspec(dllexport) unsigned ProbeApplyZOrder(HWND host, unsigned mode, unsigned major, unsigned minor) {
    g_core.host = reinterpret_cast<Platform::WindowHandle>(host);
    g_core.version = CWinVersion{major, minor};
    return CDesktopPlacement::Instance().ApplyZOrder(static_cast<uint8_t>(mode), g_core);
}

__declspec(dllexport) void ProbeSharedValues(unsigned values[3]) {
    const SharedHookValues& shared = SharedBottomWindowHookValues();
    values[0] = shared.hook;
    values[1] = shared.watched;
    values[2] = shared.notify;
}

}
