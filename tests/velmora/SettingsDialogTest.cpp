// The settings dialog of the running program, opened from the popup menu and driven from this
// process: its first page, the shadow preview on the month and its undo, OK's writes, the
// font page's check, the priority list's batch command and the flags file.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <iostream>
#include <string>

#include "DialogDriving.h"
#include "DriverMouse.h"
#include "MonthHotkeys.h"
#include "PopupMenus.h"
#include "SettingsDialogIds.h"
#include "VelmoraFixture.h"
#include "WindowClasses.h"
#include "frmMainIds.h"

using namespace VelmoraTest;
using namespace Dialogs;

namespace {

const DWORD kWaitMs = 5000;
// The menu window shows before its tracking loop takes the keyboard.
const DWORD kMenuSettleMs = 300;

class SettingsDialog : public VelmoraExe {
protected:
    void SetUp() override {
        VelmoraExe::SetUp();
        if (HasFatalFailure()) return;
        // SetDisplayStatus with the window on the desktop needs the desktop's "Progman".
        ASSERT_TRUE(shell.Start(Driver::WindowsPathOf(VELMORA_FAKE_SHELL), L"progman defview"));
        const DWORD start = GetTickCount();
        while (!FindWindowW(L"Progman", nullptr) && GetTickCount() - start < kStartTimeoutMs) Sleep(20);
        ASSERT_NE(nullptr, FindWindowW(L"Progman", nullptr)) << "the stand-in shell";
        // The month view's steps on hotkeys, so that a test can show a month of its choice.
        ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", MonthHotkeys::HotkeysXml()));
        main = StartAndFind();
        ASSERT_NE(nullptr, main);
    }
    void TearDown() override {
        if (main && program.Running()) {
            if (HWND dialog = Dialog(false)) {
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idSettingsCancel, BN_CLICKED), 0);
                Sleep(200);
            }
            EndByExitRequest(main);
        }
        VelmoraExe::TearDown();
        HWND progman = FindWindowW(L"Progman", nullptr);
        if (progman) PostMessageW(progman, WM_CLOSE, 0, 0);
        if (!shell.WaitForExit(kEndTimeoutMs)) shell.Terminate();
    }
    HWND Dialog(bool wait = true) {
        return Driver::FindProcessWindow(program.Id(), kSettingsClass, wait ? kWaitMs : 0);
    }
    void Press(WORD key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Driver::SendKeys({key}, true);
            Driver::SendKeys({key}, false);
            Sleep(30);
        }
    }
    // A point of the overlay that an open dialog does not cover.
    bool FreePointOf(HWND overlay, POINT& at) {
        RECT panel = {}, dialog = {};
        GetWindowRect(overlay, &panel);
        HWND open = Dialog(false);
        if (open) GetWindowRect(open, &dialog);
        // The middle first: the panel's edges are its step zones.
        at = Driver::CentreOf(overlay);
        if (!open || !PtInRect(&dialog, at)) return true;
        for (int y = panel.top + 30; y < panel.bottom - 30; y += 20) {
            for (int x = panel.left + 30; x < panel.right - 30; x += 20) {
                at = {x, y};
                if (!PtInRect(&dialog, at)) return true;
            }
        }
        return false;
    }
    // The menu's "设置..." item, chosen with the keyboard after a right click on the overlay.
    HWND OpenFromMenu() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            HWND overlay = nullptr;
            const DWORD start = GetTickCount();
            while (!(overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass, true)) &&
                   GetTickCount() - start < kWaitMs)
                Sleep(20);
            POINT at = {};
            if (!overlay || !FreePointOf(overlay, at) || !Driver::ClickAt(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP)) continue;
            Sleep(50);
            HWND menu = Driver::FindPopupMenu(program.Id(), 2000);
            if (!menu) continue;
            Sleep(kMenuSettleMs);
            // Festival list, jump, lock, settings: Wine's own tray takes the icon, which is the
            // lock's way back; a key taken late lands on a harmless item.
            Press(VK_DOWN, 4);
            const DWORD chosen = GetTickCount();
            Press(VK_RETURN);
            HWND dialog = Driver::FindProcessWindow(program.Id(), kSettingsClass, 2000);
            lastOpenMs = GetTickCount() - chosen;
            Driver::WaitUntilHidden(menu, kWaitMs);
            // A first menu of a fresh start can take its keys late: the choice is made again.
            if (!dialog) continue;
            KeepOffTheMonth(dialog);
            // Away from the month, where a resting mouse would open the day's tip.
            SetCursorPos(2, GetSystemMetrics(SM_CYSCREEN) - 2);
            return dialog;
        }
        return nullptr;
    }
    // The month is captured from the screen: the dialog moves where it covers none of it.
    void KeepOffTheMonth(HWND dialog) {
        RECT month = {}, own = {};
        GetWindowRect(main, &month);
        GetWindowRect(dialog, &own);
        const int width = own.right - own.left, height = own.bottom - own.top;
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
        int x = month.right + 10, y = 0;
        if (x + width > screenWidth) {
            x = 0;
            y = month.bottom + 10;
            if (y + height > screenHeight) y = 0, x = month.left - width - 10;
        }
        SetWindowPos(dialog, nullptr, x < 0 ? 0 : x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sleep(100);
    }
    void Click(HWND dialog, int id) {
        HWND control = Driver::FindControl(dialog, id);
        ASSERT_NE(nullptr, control) << id;
        ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(control)));
        Sleep(50);
    }
    // The page list's item, clicked as a user does.
    void ShowPage(HWND dialog, int page) {
        Driver::ClickAt(ListItemPoint(Driver::FindControl(dialog, idLstMain), page));
        Sleep(100);
    }
    Driver::Pixels Month() {
        Driver::Pixels pixels;
        RECT rect = {};
        GetWindowRect(main, &rect);
        EXPECT_TRUE(Driver::CaptureScreen(rect, pixels));
        return pixels;
    }
    std::string FileOf(const wchar_t* relative) {
        std::string bytes;
        folder->ReadFile(relative, bytes);
        return bytes;
    }
    // The month view stepped to `year`-`month` by its hotkeys; false when it does not arrive.
    bool ShowMonth(int year, int month) {
        using namespace MonthHotkeys;
        auto shown = [this] {
            return std::make_pair(_wtoi(Driver::ControlText(main, Velmora::kLblCurYear).c_str()),
                                  _wtoi(Driver::ControlText(main, Velmora::kLblCurMonth).c_str()));
        };
        auto press = [this](MonthKey key) { Driver::PostHotkey(main, 0xC000 + key, kModifiers, VirtualKeyOf(key)); };
        const std::pair<int, int> from = shown();
        for (int y = from.first; y > year; --y) press(kPrevYearKey);
        for (int y = from.first; y < year; ++y) press(kNextYearKey);
        for (int m = from.second; m > month; --m) press(kPrevMonthKey);
        for (int m = from.second; m < month; ++m) press(kNextMonthKey);
        for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(20))
            if (shown() == std::make_pair(year, month)) return true;
        return false;
    }
    std::wstring FestaOfCell(int cell) { return Driver::ControlText(main, Velmora::kLblFestasFirst + cell); }
    // Waits until the dialog is gone.
    bool WaitClosed() {
        const DWORD start = GetTickCount();
        while (Dialog(false) && GetTickCount() - start < kWaitMs) Sleep(20);
        return Dialog(false) == nullptr;
    }

    Driver::Program shell;
    HWND main = nullptr;
    DWORD lastOpenMs = 0;  // from the menu's Enter to the dialog shown
};

TEST_F(SettingsDialog, OpensOnTheGeneralPageAndASecondOpenOnlyFocuses) {
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    std::cout << "settings dialog shown " << lastOpenMs << " ms after the menu's Enter" << std::endl;
    EXPECT_EQ(L"松岩月笺:常规设置", Driver::WindowText(dialog));
    EXPECT_EQ(L"主窗口钉在桌面上", Driver::ControlText(dialog, idChkAtDesktop)) << "Windows 7";
    EXPECT_TRUE(IsWindowVisible(Driver::FindControl(dialog, idFrameSettings0)));
    EXPECT_FALSE(IsWindowVisible(Driver::FindControl(dialog, idFrameSettings1)));
    EXPECT_EQ(5u, Driver::ListTexts(Driver::FindControl(dialog, idLstMain)).size());
    EXPECT_EQ(dialog, OpenFromMenu()) << "the same window";
    EXPECT_EQ(L"松岩月笺:常规设置", Driver::WindowText(dialog));
}

TEST_F(SettingsDialog, AShadowChangeIsPreviewedAfterTheDelayAndCancelRestoresTheMonth) {
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    Sleep(800);  // the opening's own preview of the loaded values
    const Driver::Pixels before = Month();
    const std::string display = FileOf(L"User\\Display.xml"), app = FileOf(L"User\\AppData.xml"),
                      hotkeys = FileOf(L"User\\Hotkeys.xml");
    const DWORD clicked = GetTickCount();
    Click(dialog, idChkShadowUse);
    EXPECT_EQ(before.bgra, Month().bgra) << "nothing before the delay";
    DWORD changedAfter = 0;
    while (GetTickCount() - clicked < 3000) {
        if (Month().bgra != before.bgra) {
            changedAfter = GetTickCount() - clicked;
            break;
        }
        Sleep(20);
    }
    std::cout << "the month changed " << changedAfter << " ms after the click" << std::endl;
    EXPECT_GT(changedAfter, 200u) << "the month changed too early";
    EXPECT_LT(changedAfter, 1500u) << "the month changed after " << changedAfter << " ms (0: never)";
    EXPECT_EQ(display, FileOf(L"User\\Display.xml")) << "a preview stores nothing";
    Click(dialog, idSettingsCancel);
    ASSERT_TRUE(WaitClosed());
    Sleep(300);
    EXPECT_EQ(before.bgra, Month().bgra) << "Cancel restores the month exactly";
    EXPECT_EQ(display, FileOf(L"User\\Display.xml"));
    EXPECT_EQ(app, FileOf(L"User\\AppData.xml"));
    EXPECT_EQ(hotkeys, FileOf(L"User\\Hotkeys.xml"));
}

TEST_F(SettingsDialog, OkStoresTheShadowFlag) {
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    const bool shadowWasOn = SendMessageW(Driver::FindControl(dialog, idChkShadowUse), BM_GETCHECK, 0, 0) == BST_CHECKED;
    Click(dialog, idChkShadowUse);
    Click(dialog, idSettingsOk);
    ASSERT_TRUE(WaitClosed());
    const std::string display = FileOf(L"User\\Display.xml");
    const std::string expected = shadowWasOn ? "0" : "1";
    EXPECT_NE(std::string::npos, display.find("m_blShowShd"));
    const size_t at = display.find("m_blShowShd");
    ASSERT_NE(std::string::npos, at);
    EXPECT_NE(std::string::npos, display.substr(at, 40).find(">" + expected + "<")) << display.substr(at, 60);
    dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(shadowWasOn ? BST_UNCHECKED : BST_CHECKED,
              SendMessageW(Driver::FindControl(dialog, idChkShadowUse), BM_GETCHECK, 0, 0));
}

// 12 May 2024 is both 母亲节 (the second Sunday of May) and 护士节: relay-first decides which
// leads. A preview of the flag taken back just before OK must not outlive the dialog.
TEST_F(SettingsDialog, APreviewedRelayFirstTakenBackBeforeOkLeavesTheStoredOrder) {
    ASSERT_TRUE(ShowMonth(2024, 5));
    const int cell = 14;  // 12 May 2024 in the Sunday-first grid
    ASSERT_EQ(L"12", Driver::ControlText(main, Velmora::kLblDatesFirst + cell));
    ASSERT_EQ(L"护士节", FestaOfCell(cell)) << "the shipped order";
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    Click(dialog, idChkRelayFestaFirst);
    for (DWORD start = GetTickCount(); FestaOfCell(cell) != L"母亲节" && GetTickCount() - start < 3000;) Sleep(20);
    ASSERT_EQ(L"母亲节", FestaOfCell(cell)) << "the preview";
    HWND box = Driver::FindControl(dialog, idChkRelayFestaFirst);
    PostMessageW(box, BM_CLICK, 0, 0);  // unchecked, and OK at once
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idSettingsOk, BN_CLICKED), 0);
    ASSERT_TRUE(WaitClosed());
    Sleep(200);
    EXPECT_EQ(L"护士节", FestaOfCell(cell));
    EndByExitRequest(main);  // the exit saves the display status too
    main = nullptr;
    const std::string display = FileOf(L"User\\Display.xml");
    EXPECT_NE(std::string::npos, display.find("<m_blRelayFestivalFirst>0</m_blRelayFestivalFirst>"));
}

// The system's colour picker, driven: its red, green and blue boxes, then its OK.
TEST_F(SettingsDialog, AColourPickedInThePickerReachesDisplayXml) {
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    ShowPage(dialog, 1);
    HWND colors = Driver::FindControl(dialog, idLstColors);
    RECT first = {};
    SendMessageW(colors, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    POINT at = {(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    ClientToScreen(colors, &at);
    ASSERT_TRUE(Driver::ClickAt(at));
    ASSERT_TRUE(Driver::ClickAt(at));  // a double click opens the picker for 农历月份颜色
    HWND picker = nullptr;
    for (DWORD start = GetTickCount(); !picker && GetTickCount() - start < kWaitMs; Sleep(20)) {
        for (HWND box : Driver::MessageBoxes(program.Id()))
            if (Driver::FindControl(box, 706)) picker = box;  // the red value's box
    }
    ASSERT_NE(nullptr, picker) << "the colour picker";
    const int kRed = 706, kGreen = 707, kBlue = 708;
    for (const auto& value : {std::make_pair(kRed, L"18"), std::make_pair(kGreen, L"52"), std::make_pair(kBlue, L"86")})
        SendMessageW(Driver::FindControl(picker, value.first), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.second));
    Sleep(100);
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    for (DWORD start = GetTickCount(); IsWindow(picker) && GetTickCount() - start < kWaitMs;) Sleep(20);
    Sleep(100);
    Click(dialog, idSettingsOk);
    ASSERT_TRUE(WaitClosed());
    const std::string display = FileOf(L"User\\Display.xml");
    const size_t element = display.find("<m_dwLunarMonthColor>");
    ASSERT_NE(std::string::npos, element);
    // 0x00RRGGBB as the core stores it: 18, 52, 86.
    EXPECT_EQ(std::to_string((18 << 16) | (52 << 8) | 86),
              display.substr(element + 21, display.find('<', element + 21) - element - 21));
}

TEST_F(SettingsDialog, AnEmptyChineseFontNameKeepsTheDialogOpenOnTheFontPage) {
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    const DWORD clicked = GetTickCount();
    ShowPage(dialog, 2);  // waits 100 ms after the click
    HWND shown = Driver::FindControl(dialog, idFrameSettings2);
    while (!IsWindowVisible(shown) && GetTickCount() - clicked < kWaitMs) Sleep(5);
    std::cout << "font page shown within " << GetTickCount() - clicked << " ms of the click" << std::endl;
    EXPECT_EQ(L"松岩月笺:字体设置", Driver::WindowText(dialog));
    HWND chinese = Driver::FindControl(dialog, idCmbCHIFont);
    EXPECT_FALSE(Driver::WindowText(chinese).empty()) << "the stored name";
    EXPECT_GT(SendMessageW(chinese, CB_GETCOUNT, 0, 0), 0) << "the screen's fonts";
    ShowPage(dialog, 0);
    SendMessageW(chinese, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"  "));
    const std::string display = FileOf(L"User\\Display.xml");
    Click(dialog, idSettingsOk);
    Sleep(200);
    ASSERT_EQ(dialog, Dialog(false)) << "still open";
    EXPECT_EQ(L"松岩月笺:字体设置", Driver::WindowText(dialog));
    EXPECT_EQ(2, SendMessageW(Driver::FindControl(dialog, idLstMain), LB_GETCURSEL, 0, 0)) << "its item selected";
    HWND label = Driver::FindControl(dialog, idLblFontErrMsg);
    EXPECT_TRUE(IsWindowVisible(label));
    EXPECT_EQ(L"中文字体名称不能为空", Driver::WindowText(label));
    EXPECT_EQ(display, FileOf(L"User\\Display.xml"));
}

TEST_F(SettingsDialog, AllPriorityKindsUncheckedSurviveReopening) {
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    ShowPage(dialog, 3);
    HWND list = Driver::FindControl(dialog, idLstPriority);
    const std::vector<std::wstring> kinds = Driver::ListViewTexts(list);
    ASSERT_EQ(6u, kinds.size());
    EXPECT_EQ(L"24节气信息", kinds[0]);
    for (int line = 0; line < 6; ++line) EXPECT_TRUE(Driver::ListViewChecked(list, line)) << line;
    // The batch command from the list's menu ("全部禁用", its last item).
    ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(list), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP));
    HWND menu = Driver::FindPopupMenu(program.Id(), kWaitMs);
    ASSERT_NE(nullptr, menu);
    Sleep(kMenuSettleMs);
    Press(VK_UP);
    Press(VK_RETURN);
    Driver::WaitUntilHidden(menu, kWaitMs);
    Sleep(100);
    for (int line = 0; line < 6; ++line) EXPECT_FALSE(Driver::ListViewChecked(list, line)) << line;
    Click(dialog, idSettingsOk);
    ASSERT_TRUE(WaitClosed());
    Sleep(300);
    dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    list = Driver::FindControl(dialog, idLstPriority);
    ASSERT_EQ(6u, Driver::ListViewTexts(list).size());
    for (int line = 0; line < 6; ++line) EXPECT_FALSE(Driver::ListViewChecked(list, line)) << line;
}

TEST_F(SettingsDialog, WithoutAFlagsFileTheColourListIsCommonAndTheFileIsWrittenAtClose) {
    ASSERT_FALSE(folder->Exists(L"User\\SetFlags.dat"));
    HWND dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    HWND colors = Driver::FindControl(dialog, idLstColors);
    const std::vector<std::wstring> items = Driver::ListTexts(colors);
    ASSERT_EQ(8u, items.size());
    EXPECT_EQ(L"普通日期阴影色", items[7]);
    Click(dialog, idSettingsCancel);
    ASSERT_TRUE(WaitClosed());
    // Written while the window is destroyed, which starts by hiding it.
    for (DWORD start = GetTickCount(); !folder->Exists(L"User\\SetFlags.dat") && GetTickCount() - start < kWaitMs;)
        Sleep(20);
    EXPECT_TRUE(folder->Exists(L"User\\SetFlags.dat"));

    // The full list chosen from the list's menu ("显示所有", its last item) is kept by the file.
    dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    ShowPage(dialog, 1);
    colors = Driver::FindControl(dialog, idLstColors);
    ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(colors), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP));
    HWND menu = Driver::FindPopupMenu(program.Id(), kWaitMs);
    ASSERT_NE(nullptr, menu);
    Sleep(kMenuSettleMs);
    Press(VK_UP);
    Press(VK_RETURN);
    Driver::WaitUntilHidden(menu, kWaitMs);
    Sleep(100);
    EXPECT_EQ(15u, Driver::ListTexts(colors).size());
    Click(dialog, idSettingsCancel);
    ASSERT_TRUE(WaitClosed());
    dialog = OpenFromMenu();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(15u, Driver::ListTexts(Driver::FindControl(dialog, idLstColors)).size()) << "the mode read back";
}

}  // namespace
