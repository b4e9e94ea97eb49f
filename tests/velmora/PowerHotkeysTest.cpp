// The power hotkeys of the real program, with the power seam writing its calls down instead of
// making them: the countdown window, its seconds, its cancel, the delays it refuses, the action
// at once, another action taking over, and a refused call.
#include <gtest/gtest.h>

#include "DialogIds.h"
#include "DialogDriving.h"
#include "PopupMenus.h"
#include "VelmoraFixture.h"

using namespace VelmoraTest;

namespace {

// These tests start the real program with five power hotkeys in its settings file, fire them one
// at a time and watch the result from outside. A fired hotkey leads to a countdown window, an
// immediate action or nothing, and the tests tell these apart by window texts, elapsed time and
// the calls recorded in a file. Hotkeys must be written before the program starts, and the record
// is read back only through the fixture.
const UINT kCtrlAlt = MOD_CONTROL | MOD_ALT;
// Each value is the index of its entry in kPowerHotkeys, so both must keep the same order:
// kShutdownNow is 3 and picks the F5 entry with delay "0".
enum PowerKey { kShutdown3, kShutdownAbc, kShutdownMinus5, kShutdownNow, kRestart30 };
const std::vector<HotkeySpec> kPowerHotkeys = {
    {VK_F2, kCtrlAlt, 1012, "3"},  {VK_F3, kCtrlAlt, 1012, "abc"}, {VK_F4, kCtrlAlt, 1012, "-5"},
    {VK_F5, kCtrlAlt, 1012, "0"},  {VK_F6, kCtrlAlt, 1013, "30"},
};

}  // namespace

class PowerHotkeys : public VelmoraExe {
protected:
    HWND Start() {
        if (!folder->WriteFile(L"User\\Hotkeys.xml", HotkeysXml(kPowerHotkeys))) return nullptr;
        return StartAndFind();
    }
    bool Fire(HWND window, PowerKey key) { return FireHotkey(window, kPowerHotkeys, key); }
    // The read's result is ignored: a record file that does not exist yet leaves the string empty,
    // which the tests take as no call made.
    std::string Calls() {
        std::string calls;
        folder->ReadFile(Driver::kPowerRecordFile, calls);
        return calls;
    }
    // Null once the timeout has passed. Tests that expect no window pass a shorter timeout,
    // because they wait it out in full.
    HWND Countdown(DWORD timeoutMs = 5000) {
        return FindProcessWindow(program.Id(), Dialogs::kPowerCtrlClass, timeoutMs);
    }
};

TEST_F(PowerHotkeys, ThreeSecondsCountDownThenShutDownOnce) {
    HWND window = Start();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Fire(window, kShutdown3));
    HWND countdown = Countdown();
    ASSERT_TRUE(countdown);
    const DWORD shown = GetTickCount();
    EXPECT_EQ(L"松岩月笺:关机", Driver::WindowText(countdown));
    EXPECT_EQ(L"立刻关机", Driver::ControlText(countdown, Dialogs::kCmdDo));
    EXPECT_EQ(L"取消", Driver::ControlText(countdown, Dialogs::kCmdCancel));
    // Each text with the time it first showed: 3 at the start and at the first tick, then 2, 1.
    std::vector<std::wstring> tips;
    std::vector<DWORD> since;
    // The 15 second cap keeps a stuck countdown from hanging the test; the IsWindow check after
    // the loop tells that case from a normal end.
    while (IsWindow(countdown) && GetTickCount() - shown < 15000) {
        const std::wstring tip = Driver::ControlText(countdown, Dialogs::kLblPowerCtrlTip);
        // Repeated readings collapse into one entry, and an empty text, as read from a window just
        // destroyed, is dropped.
        if (!tip.empty() && (tips.empty() || tips.back() != tip)) {
            tips.push_back(tip);
            since.push_back(GetTickCount() - shown);
        }
        Sleep(20);
    }
    const DWORD gone = GetTickCount() - shown;
    EXPECT_FALSE(IsWindow(countdown));
    EXPECT_EQ((std::vector<std::wstring>{L"松岩月笺将在 3 秒后关闭计算机", L"松岩月笺将在 2 秒后关闭计算机",
                                         L"松岩月笺将在 1 秒后关闭计算机"}),
              tips);
    // Guards the indexing when the list of texts above did not match.
    if (since.size() == 3) {
        EXPECT_GE(since[1], 1500u);  // 3 showed for two ticks
        EXPECT_LE(since[1], 2800u);
    }
    // With ticks a second apart, 3 shows until the second tick, 2 until the third and 1 until the
    // fourth, so the window goes after about 4 seconds.
    EXPECT_GE(gone, 3500u);
    EXPECT_LE(gone, 6000u);
    EXPECT_EQ("ExitWindowsEx 0x11\r\n", Calls());
    EndByExitRequest(window);
}

TEST_F(PowerHotkeys, CancelStopsItAndNothingIsCalled) {
    HWND window = Start();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Fire(window, kShutdown3));
    HWND countdown = Countdown();
    ASSERT_TRUE(countdown);
    PostMessageW(Driver::FindControl(countdown, Dialogs::kCmdCancel), BM_CLICK, 0, 0);
    EXPECT_TRUE(Driver::WaitUntilHidden(countdown, 3000));
    // Longer than the roughly 4 seconds a full countdown takes, so a timer that outlived the
    // window would have made its call by now.
    Sleep(4500);
    EXPECT_EQ("", Calls());
    EndByExitRequest(window);
}

TEST_F(PowerHotkeys, DelaysOfZeroAndBelowAndNonNumbers) {
    HWND window = Start();
    ASSERT_TRUE(window);
    // Not a number: no window, no call, a log line.
    ASSERT_TRUE(Fire(window, kShutdownAbc));
    EXPECT_FALSE(Countdown(1500));
    EXPECT_EQ("", Calls());
    // "0": at once, no window.
    ASSERT_TRUE(Fire(window, kShutdownNow));
    // The call is made in another process, so the record is polled until something appears or 3
    // seconds pass.
    for (DWORD start = GetTickCount(); Calls().empty() && GetTickCount() - start < 3000;) Sleep(20);
    EXPECT_EQ("ExitWindowsEx 0x11\r\n", Calls());
    EXPECT_FALSE(Countdown(500));
    // Below zero: the window, and the action at its first tick.
    folder->Remove(Driver::kPowerRecordFile);
    ASSERT_TRUE(Fire(window, kShutdownMinus5));
    HWND countdown = Countdown();
    ASSERT_TRUE(countdown);
    const DWORD shown = GetTickCount();
    EXPECT_TRUE(Driver::WaitUntilHidden(countdown, 5000));
    // One tick is about a second; the limit stays below the 3500 ms that the three-second
    // countdown needs at least.
    EXPECT_LE(GetTickCount() - shown, 2500u);
    EXPECT_EQ("ExitWindowsEx 0x11\r\n", Calls());
    EndByExitRequest(window);
    std::string log;
    ASSERT_TRUE(folder->ReadFile(L"AlmCore.log", log));
    EXPECT_NE(std::string::npos, log.find("power hotkey 1012 ignored: its delay \"abc\"")) << log;
}

TEST_F(PowerHotkeys, AnotherActionTakesOverTheCountdown) {
    HWND window = Start();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Fire(window, kShutdown3));
    HWND countdown = Countdown();
    ASSERT_TRUE(countdown);
    ASSERT_TRUE(Fire(window, kRestart30));
    bool restart = false;
    // Polls the handle found for the shutdown, so the test also requires that the restart reuses
    // that window instead of opening another.
    for (DWORD start = GetTickCount(); !restart && GetTickCount() - start < 3000; Sleep(20))
        restart = Driver::WindowText(countdown) == L"松岩月笺:重启";
    EXPECT_TRUE(restart);
    EXPECT_EQ(L"立刻重启", Driver::ControlText(countdown, Dialogs::kCmdDo));
    EXPECT_EQ(L"松岩月笺将在 30 秒后重启计算机", Driver::ControlText(countdown, Dialogs::kLblPowerCtrlTip));
    Sleep(4000);  // well past the shutdown's time
    EXPECT_EQ("", Calls());
    EXPECT_TRUE(IsWindow(countdown));
    PostMessageW(countdown, WM_CLOSE, 0, 0);  // the close box
    EXPECT_TRUE(Driver::WaitUntilHidden(countdown, 3000));
    EXPECT_EQ("", Calls());
    EndByExitRequest(window);
}

TEST_F(PowerHotkeys, ARefusedCallSaysSo) {
    // Set before Start. With the "fail:" prefix the call is still written to the record but
    // reported as refused, which brings up the message box.
    program.SetPowerRecord(L"fail:" + folder->PathOf(Driver::kPowerRecordFile));
    HWND window = Start();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Fire(window, kShutdownNow));
    HWND box = Driver::FindMessageBox(program.Id(), 5000);
    ASSERT_TRUE(box);
    EXPECT_EQ(L"无法关闭计算机", Driver::MessageBoxText(box));
    EXPECT_TRUE(Driver::AnswerMessageBox(box, IDOK));
    // No polling here: the box appears only after the call has failed, so its line is already
    // written.
    EXPECT_EQ("ExitWindowsEx 0x11\r\n", Calls());
    EndByExitRequest(window);
}
