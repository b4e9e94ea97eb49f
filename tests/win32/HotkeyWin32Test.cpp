// The hotkey manager against the real RegisterHotKey on a real window.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "CHotkeyManager.h"
#include "Log.h"
#include "TestSupport.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
std::vector<std::pair<int32_t, ByteArray>> g_events;
uint32_t RecordingSink(int32_t code, CByteStream& stream) {
    if (code != WindowMessage) g_events.push_back({code, stream.Bytes()});
    return 0;
}

void PumpMessages(HWND window) {
    MSG message;
    while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}
}  // namespace

// One test case: hotkeys are held per desktop, and the test processes run side by side.
TEST(Win32Hotkeys, ATakenKeyFailsWith1409AndAltZRaisesItsEvent) {
    TestSupport::ScratchFolder folder;
    Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
    TestSupport::InstallShippedData(folder.path());
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host && other);
    const UINT kTakenModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
    ASSERT_TRUE(RegisterHotKey(other, 1, kTakenModifiers, VK_F11));

    CAlmacore& core = CAlmacore::Instance();
    ASSERT_EQ(kOk, core.Initialize(reinterpret_cast<Platform::WindowHandle>(host), "AlmHotkeyTest", &RecordingSink));
    HotkeyFailRows failed;
    ASSERT_EQ(kOk, core.ReapplyHotkeySet(failed, 1));

    // All or nothing with the taken key: 1409, and Alt+Z and the others are registered again.
    HotkeyRow taken;
    taken.virtualKey = VK_F11;
    taken.modifiers = kTakenModifiers;
    taken.action = NextMonth;
    EXPECT_EQ(1409u, core.SetHotkeyRows({taken}, failed, 0));
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(1409u, failed[0].status);
    int registered = 0;
    EXPECT_EQ(kOk, core.QueryHotkey('Z', MOD_ALT, registered));
    EXPECT_EQ(1, registered);
    // The system holds Alt+Z for the host now: another window cannot take it.
    EXPECT_FALSE(RegisterHotKey(other, 2, MOD_ALT, 'Z'));
    EXPECT_EQ(1409u, GetLastError());

    g_events.clear();
    PostMessageA(host, WM_HOTKEY, 0xC000, MAKELPARAM(MOD_ALT, 'Z'));
    PostMessageA(host, WM_HOTKEY, 0xC001, MAKELPARAM(MOD_ALT, 'Z'));  // not its id: nothing
    PumpMessages(host);
    PumpMessages(host);  // the event the first one posted
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(TempUnlock, g_events[0].first);
    EXPECT_EQ(ByteArray{0}, g_events[0].second);

    core.Finalize();
    // Finalize gave the combinations back to the system.
    EXPECT_TRUE(RegisterHotKey(other, 2, MOD_ALT, 'Z'));
    UnregisterHotKey(other, 2);
    UnregisterHotKey(other, 1);
    DestroyWindow(other);
    DestroyWindow(host);
    Platform::OverrideExecutablePathForTesting("");
    SetCoreLogPath(".\\AlmCore.log");
}
