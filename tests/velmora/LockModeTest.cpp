// Lock mode: the calendar lets every click through to what lies beneath, Alt+Z shows the
// overlay for a moment, a second start offers to unlock, and a saved lock without a way back
// starts unlocked.
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "WindowClasses.h"

using namespace VelmoraTest;

namespace {

// A window of the driver beneath the calendar that counts the clicks it gets.
int g_clicks = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) ++g_clicks;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindowBeneath(const RECT& rect) {
    WNDCLASSW counting = {};
    counting.lpfnWndProc = CountingProc;
    counting.hInstance = GetModuleHandleW(nullptr);
    counting.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    counting.lpszClassName = L"VelmoraTest.Beneath";
    RegisterClassW(&counting);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, counting.lpszClassName, L"", WS_POPUP, rect.left - 40,
                                  rect.top - 40, rect.right - rect.left + 80, rect.bottom - rect.top + 80, nullptr,
                                  nullptr, counting.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNA);
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window;
}

}  // namespace

class LockModeTest : public OverlayTest {
protected:
    void ToggleLock() {
        Driver::PressCombination({VK_CONTROL, VK_MENU}, 'K');
        Sleep(kSettleMs);
    }
};

TEST_F(LockModeTest, ALockedCalendarLetsClicksThroughAndAltZShowsItForAMoment) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    const RECT panel = PanelRect();
    HWND beneath = MakeWindowBeneath(panel);
    ToggleLock();
    ASSERT_TRUE(WaitOverlayVisible(false)) << "the lock hides the overlay";
    g_clicks = 0;
    const RECT window = [&] { RECT r; GetWindowRect(main, &r); return r; }();
    Driver::ClickAt(PanelPoint(0.5, 0.5));
    Driver::PumpFor(kSettleMs);
    EXPECT_EQ(1, g_clicks) << "the click reached the window beneath";
    RECT after;
    GetWindowRect(main, &after);
    EXPECT_TRUE(EqualRect(&window, &after)) << "a locked calendar does not move";

    // Alt+Z shows the overlay while the lock lasts, for 11 ticks of 100 ms.
    Driver::PressCombination({VK_MENU}, 'Z');
    ASSERT_TRUE(WaitOverlayVisible(true, 1000)) << "Alt+Z shows the overlay";
    const DWORD shown = GetTickCount();
    ASSERT_TRUE(WaitOverlayVisible(false, 3000));
    const DWORD visibleMs = GetTickCount() - shown;
    EXPECT_GE(visibleMs, 900u);
    EXPECT_LE(visibleMs, 1800u);

    ToggleLock();
    EXPECT_TRUE(WaitOverlayVisible(true)) << "unlocked again";
    DestroyWindow(beneath);
    EndCalendar();
}

TEST_F(LockModeTest, ASecondStartWhileLockedAsksAndYesUnlocks) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ToggleLock();
    ASSERT_TRUE(WaitOverlayVisible(false));
    Driver::Program second;
    ASSERT_TRUE(Start(second));
    HWND box = Driver::FindMessageBox(program.Id(), 15000);
    ASSERT_NE(nullptr, box) << "the running calendar asks";
    EXPECT_EQ(L"当前应用程序已启动,是否需要退出锁定状态?", Driver::MessageBoxText(box));
    EXPECT_TRUE(Driver::AnswerMessageBox(box, IDYES));
    EXPECT_TRUE(WaitOverlayVisible(true)) << "Yes unlocks";
    EXPECT_TRUE(second.WaitForExit(kEndTimeoutMs));
    second.Terminate();
    EndCalendar();
}

TEST_F(LockModeTest, ASavedLockStartsLockedWithAWayBackAndUnlockedWithout) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ToggleLock();
    ASSERT_TRUE(WaitOverlayVisible(false));
    EndCalendar();
    std::string display;
    ASSERT_TRUE(folder->ReadFile(L"User\\Display.xml", display));
    ASSERT_EQ("1", XmlElement(display, "m_blLocked")) << "the lock is saved";

    // With its unlock hotkey the saved lock comes back.
    ASSERT_TRUE(StartCalendar(false));
    Sleep(kSettleMs);
    EXPECT_FALSE(IsWindowVisible(overlay)) << "locked again";
    EndCalendar();

    // Alt+Z taken by the driver, no ToggleLock hotkey and no tray icon: no way back, so unlocked.
    WriteSettings(true, false);
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_ALT, 'Z'));
    ASSERT_TRUE(program.Start(folder->Executable()));
    HWND box = Driver::FindMessageBox(program.Id(), 15000);
    ASSERT_NE(nullptr, box) << "the taken hotkey is reported";
    Driver::AnswerMessageBox(box, IDOK);
    main = Driver::FindMainWindow(kStartTimeoutMs);
    ASSERT_NE(nullptr, main);
    overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass);
    EXPECT_TRUE(WaitOverlayVisible(true)) << "a lock without a way back is not restored";
    EndCalendar();
    UnregisterHotKey(nullptr, 1);
    ASSERT_TRUE(folder->ReadFile(L"User\\Display.xml", display));
    EXPECT_EQ("0", XmlElement(display, "m_blLocked"));
}
