// The hotkey page of the settings dialog and the hotkey editor in the running program, driven
// from this process: the user's hotkeys with one held by this process, OK refused and then
// accepted, the editor's layouts, capture box and checks, the shipped defaults and an empty list.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DialogDriving.h"
#include "DriverMouse.h"
#include "HotkeyDialogIds.h"
#include "PopupMenus.h"
#include "SettingsDialogIds.h"
#include "VelmoraFixture.h"
#include "WindowClasses.h"

using namespace VelmoraTest;
using namespace Dialogs;

namespace {

const DWORD kWaitMs = 5000;
// The menu window can show before its loop takes the keyboard, and keys sent in that gap would be
// lost.
const DWORD kMenuSettleMs = 150;
const COLORREF kRed = RGB(0xFF, 0, 0);

// Alt+Z TempUnlock, Ctrl+L ToggleLock, Ctrl+Alt+F9 PowerShutdown after 3725 s, Ctrl+Alt+N a
// program, Shift+Ctrl+F11 NextMonth (which this process holds).
const std::vector<HotkeySpec> kHotkeys = {
    {'Z', MOD_ALT, 1000, ""},
    {'L', MOD_CONTROL, 1010, ""},
    {VK_F9, MOD_CONTROL | MOD_ALT, 1012, "3725"},
    {'N', MOD_CONTROL | MOD_ALT, 1011, "C:\\windows\\notepad.exe|a b|c"},
    {VK_F11, MOD_SHIFT | MOD_CONTROL, 1007, ""},
};
// Sorted by virtual key and not in the order of kHotkeys: L is 76, N 78, Z 90, F9 120 and F11 122.
// The item indexes in the tests follow this order, so the held hotkey is item 4 and Ctrl+L item 0.
const std::vector<std::wstring> kListed = {
    L"快速锁定/解锁 Ctrl + L",
    L"打开\"notepad.exe\" Ctrl + Alt + N",
    L"临时解锁 Alt + Z",
    L"关机 Ctrl + Alt + F9",
    L"<无效> 下一月 Shift + Ctrl + F11",
};

// Starts the program with a known hotkey file while this process already holds one of its
// combinations. OpenHotkeyPage has to run before the helpers that use `list`, as it is what sets
// that handle.
class HotkeyPage : public VelmoraExe {
protected:
    void SetUp() override {
        VelmoraExe::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        // SetDisplayStatus with the window on the desktop needs the desktop's "Progman".
        ASSERT_TRUE(shell.Start()) << "the stand-in shell";
        ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", HotkeysXml(kHotkeys)));
        // Taken before the program starts, so that the program's own registration of
        // Shift+Ctrl+F11 fails and its conflict message appears. With a null window the hotkey
        // belongs to this thread, and TearDown must release it from the same one.
        ASSERT_TRUE(RegisterHotKey(nullptr, kHeldId, MOD_SHIFT | MOD_CONTROL, VK_F11));
        held = true;
        ASSERT_TRUE(program.Start(folder->Executable()));
        HWND box = Driver::FindMessageBox(program.Id(), kStartTimeoutMs);
        ASSERT_NE(nullptr, box) << "the start-up's conflict message";
        // The text is kept before the box is answered, as it is gone afterwards; the first test
        // checks it.
        startMessage = Driver::MessageBoxText(box);
        Driver::AnswerMessageBox(box, IDOK);
        main = Driver::FindMainWindow(kStartTimeoutMs);
        ASSERT_NE(nullptr, main);
    }
    void TearDown() override {
        // Released even when SetUp stopped halfway; `held` tells whether there is anything to
        // release.
        if (held) UnregisterHotKey(nullptr, kHeldId);
        if (main && program.Running()) {
            // A failed test can leave the editor open on top of the dialog, so the editor is
            // closed first. Both messages are posted, so this process does not wait on a program
            // that no longer answers, and the short sleep lets them be handled before the exit
            // request.
            if (HWND editor = Editor(false)) PostMessageW(editor, WM_CLOSE, 0, 0);
            if (HWND dialog = Dialog(false)) PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idSettingsCancel, BN_CLICKED), 0);
            Sleep(200);
            EndByExitRequest(main);
        }
        VelmoraExe::TearDown();
    }
    HWND Dialog(bool wait = true) { return Driver::FindProcessWindow(program.Id(), kSettingsClass, wait ? kWaitMs : 0); }
    // The qualified name picks the polling search from DialogDriving.h rather than the driver's
    // function of the same name.
    HWND Editor(bool wait = true) { return VelmoraTest::FindProcessWindow(program.Id(), kHotkeyEditClass, wait ? kWaitMs : 0); }
    void Press(WORD key, int times = 1) {
        for (int i = 0; i < times; ++i) TapKey(key);
    }
    // The menu's "设置..." item after a right click on the overlay's middle, then the hotkey page.
    HWND OpenHotkeyPage() {
        HWND dialog = nullptr;
        // Each try starts over with a new right click, because a menu that missed its keys opens
        // no dialog. Three failed tries give null, which the tests assert on.
        for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
            HWND overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass, true);
            if (!overlay) {
                Sleep(200);
                continue;
            }
            if (!Driver::ClickAt(Driver::CentreOf(overlay), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP)) continue;
            HWND menu = Driver::FindPopupMenu(program.Id(), 2000);
            if (!menu) continue;
            Sleep(kMenuSettleMs);
            Press(VK_DOWN, kSettingsItemSteps);
            Press(VK_RETURN);
            Driver::WaitUntilHidden(menu, kWaitMs);
            dialog = Dialog();
        }
        if (!dialog) return nullptr;
        // Only the position changes: the dialog goes to the screen's top left corner, and
        // SWP_NOSIZE makes the two zero sizes count for nothing.
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // The hotkey page is the fifth entry of the page list, index 4. Its list box is looked up
        // after the click and kept for the item helpers.
        Driver::ClickAt(ListItemPoint(Driver::FindControl(dialog, idLstMain), 4));
        Sleep(150);
        list = Driver::FindControl(dialog, idLstHotkeys);
        return dialog;
    }
    POINT ItemPoint(int index) { return ListItemPoint(list, index); }
    // The hotkey menu on a right click on item `index`, then its entry `steps` down.
    void ChooseFromHotkeyMenu(int index, int steps) {
        // The left click selects the item the menu entry is to act on. In these tests 2 steps
        // reach the add entry and 3 the delete entry. A missing menu fails the test, but the
        // assertion returns only from this helper, so the caller goes on to its next line.
        Driver::ClickAt(ItemPoint(index));
        Sleep(80);
        Driver::ClickAt(ItemPoint(index), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        HWND menu = Driver::FindPopupMenu(program.Id(), 2000);
        ASSERT_NE(nullptr, menu) << "the hotkey menu";
        Sleep(kMenuSettleMs);
        Press(VK_DOWN, steps);
        Press(VK_RETURN);
        Driver::WaitUntilHidden(menu, kWaitMs);
        Sleep(100);
    }
    // Hides the free function of the same name inside the fixture: this one reports a missing
    // control or a failed click by itself and then waits for the program to react.
    void ClickControl(HWND window, int id) {
        HWND control = Driver::FindControl(window, id);
        ASSERT_NE(nullptr, control) << id;
        ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(control)));
        Sleep(120);
    }
    // Red pixels in list item `index` as the screen shows it.
    int RedPixelsOfItem(int index) {
        RECT item = {};
        SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
        Driver::Pixels pixels;
        // -1 for a failed capture fails both kinds of check made on the result, the one for
        // exactly 0 and the one for more than 20.
        if (!Driver::CaptureScreenAsIs(item, pixels)) return -1;
        int red = 0;
        // The mask drops the fourth byte. BGRA bytes read as a little-endian number put red in the
        // third byte, so pure red is 0xFF0000 here, while a COLORREF has red in the lowest byte.
        // Blended shades at the edges of letters do not count.
        for (uint32_t pixel : pixels.bgra) red += (pixel & 0xFFFFFF) == 0xFF0000;
        return red;
    }
    std::string UserHotkeys() {
        std::string bytes;
        folder->ReadFile(L"User\\Hotkeys.xml", bytes);
        return bytes;
    }
    // Whether the running program holds a combination: this process cannot take it then.
    bool ProgramHolds(UINT modifiers, UINT key) {
        // A successful registration is undone at once, or the probe itself would keep the
        // combination from the program. Only the error for an already registered hotkey counts as
        // held; other failures give false.
        if (RegisterHotKey(nullptr, kProbeId, modifiers, key)) {
            UnregisterHotKey(nullptr, kProbeId);
            return false;
        }
        return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
    }
    // Whether a control shows whole inside the window's client area.
    bool ShowsWhole(HWND window, int id) {
        RECT client = {}, control = {};
        GetClientRect(window, &client);
        GetWindowRect(Driver::FindControl(window, id), &control);
        // The two corners of the rectangle are mapped as two points, from the screen to the
        // window's client area. Touching the client area's edge still counts as whole.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&control), 2);
        return control.left >= 0 && control.top >= 0 && control.right <= client.right && control.bottom <= client.bottom;
    }
    bool WaitGone(HWND window) { return Driver::WaitUntilHidden(window, kWaitMs); }

    static const int kHeldId = 0x51, kProbeId = 0x52;
    StandInShell shell;
    HWND main = nullptr, list = nullptr;
    bool held = false;
    std::wstring startMessage;
};

TEST_F(HotkeyPage, TheHeldHotkeyIsNamedAtStartAndListedRedAmongTheOthersInKeyOrder) {
    EXPECT_NE(std::wstring::npos, startMessage.find(L"Shift + Ctrl + F11 本次启动将无法通过该热键显示下一月"))
        << startMessage;
    HWND dialog = OpenHotkeyPage();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(kListed, Driver::ListTexts(list));
    EXPECT_EQ(L"", Driver::ControlText(dialog, idLblHotErrMsg));
    Sleep(200);
    // The four valid items must show no red at all, which makes red in item 4 a mark of the
    // conflict and not of the list's normal look.
    for (int index = 0; index < 4; ++index) EXPECT_EQ(0, RedPixelsOfItem(index)) << index;
    EXPECT_GT(RedPixelsOfItem(4), 20) << "the held hotkey is not red";
}

TEST_F(HotkeyPage, OkWithTheHeldHotkeyIsRefusedThenDeletingItAndCtrlLCommitsTheRest) {
    HWND dialog = OpenHotkeyPage();
    ASSERT_NE(nullptr, dialog);
    // Kept to show that a refused OK leaves the user's file byte for byte as it was; the two
    // hotkeys checked below must stay registered as well.
    const std::string before = UserHotkeys();
    ClickControl(dialog, idSettingsOk);
    Sleep(300);
    ASSERT_TRUE(IsWindowVisible(dialog)) << "OK closed the dialog";
    EXPECT_EQ(L"存在无效热键设置", Driver::ControlText(dialog, idLblHotErrMsg));
    EXPECT_EQ(L"<无效> 下一月 Shift + Ctrl + F11", Driver::ListTexts(list).at(4));
    EXPECT_GT(RedPixelsOfItem(4), 20);
    EXPECT_EQ(before, UserHotkeys());
    EXPECT_TRUE(ProgramHolds(MOD_ALT, 'Z'));
    EXPECT_TRUE(ProgramHolds(MOD_CONTROL, 'L'));

    // The higher index goes first: deleting item 4 leaves item 0 in place, and the three lines
    // between them remain.
    ChooseFromHotkeyMenu(4, 3);  // 删除热键
    ChooseFromHotkeyMenu(0, 3);
    EXPECT_EQ((std::vector<std::wstring>{kListed[1], kListed[2], kListed[3]}), Driver::ListTexts(list));
    ClickControl(dialog, idSettingsOk);
    ASSERT_TRUE(WaitGone(dialog)) << Driver::ControlText(dialog, idLblHotErrMsg);
    const std::string file = UserHotkeys();
    EXPECT_NE(std::string::npos, file.find("<m_strParams>3725</m_strParams>")) << file;
    EXPECT_NE(std::string::npos, file.find("<m_strParams>C:\\windows\\notepad.exe|a b|c</m_strParams>")) << file;
    // 76 is 'L' and 122 is VK_F11, the keys of the two deleted hotkeys.
    EXPECT_EQ(std::string::npos, file.find("<m_dwKey>76</m_dwKey>")) << file;
    EXPECT_EQ(std::string::npos, file.find("<m_dwKey>122</m_dwKey>")) << file;
    EXPECT_FALSE(ProgramHolds(MOD_CONTROL, 'L'));
    EXPECT_TRUE(ProgramHolds(MOD_ALT, 'Z'));
}

TEST_F(HotkeyPage, TheEditorLoadsThePowerDelayCapturesKeysAndRefusesWhatCannotWork) {
    HWND dialog = OpenHotkeyPage();
    ASSERT_NE(nullptr, dialog);
    // A double-click on the power item opens it in the delay layout.
    DoubleClickAt(ItemPoint(3));
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(L"编辑热键", Driver::WindowText(editor));
    EXPECT_EQ(L"关机", Driver::ControlText(editor, idCmbHotkeyType));
    EXPECT_EQ(L"关机延时:", Driver::ControlText(editor, idLblTime));
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds. Pressing OK without a change
    // must give the same list line back.
    EXPECT_EQ(L"1小时", Driver::ControlText(editor, idCmbHour));
    EXPECT_EQ(L"2分钟", Driver::ControlText(editor, idCmbMinute));
    EXPECT_EQ(L"5秒种", Driver::ControlText(editor, idCmbSecond));
    EXPECT_EQ(L"Ctrl + Alt + F9", Driver::ControlText(editor, idTxtHotKey));
    EXPECT_TRUE(IsWindowVisible(Driver::FindControl(editor, idFrameTime)));
    EXPECT_FALSE(IsWindowVisible(Driver::FindControl(editor, idFrameExternFile)));
    EXPECT_TRUE(ShowsWhole(editor, idHotkeyEditOk) && ShowsWhole(editor, idHotkeyEditCancel));
    ClickControl(editor, idHotkeyEditOk);
    ASSERT_TRUE(Driver::WaitUntilHidden(editor, kWaitMs));
    EXPECT_EQ(kListed[3], Driver::ListTexts(list).at(3));

    // Adding starts over: plain layout, no hours, one minute, no seconds.
    ChooseFromHotkeyMenu(0, 2);  // 添加热键...
    editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(L"添加热键", Driver::WindowText(editor));
    EXPECT_EQ(L"临时解锁", Driver::ControlText(editor, idCmbHotkeyType));
    EXPECT_EQ(L"无", Driver::ControlText(editor, idCmbHour));
    EXPECT_EQ(L"1分钟", Driver::ControlText(editor, idCmbMinute));
    EXPECT_EQ(L"无", Driver::ControlText(editor, idCmbSecond));
    EXPECT_FALSE(IsWindowVisible(Driver::FindControl(editor, idFrameTime)));
    EXPECT_TRUE(ShowsWhole(editor, idHotkeyEditOk));

    // Ctrl pressed and released leaves nothing; OK names the fault.
    ClickControl(editor, idTxtHotKey);
    Driver::SendKeys({VK_CONTROL}, true);
    Sleep(80);
    EXPECT_EQ(L"Ctrl + ", Driver::ControlText(editor, idTxtHotKey));
    Driver::SendKeys({VK_CONTROL}, false);
    Sleep(80);
    EXPECT_EQ(L"", Driver::ControlText(editor, idTxtHotKey));
    ClickControl(editor, idHotkeyEditOk);
    EXPECT_EQ(L"无效热键组合", Driver::ControlText(editor, idLblHotkeyErrMsg));
    EXPECT_TRUE(IsWindowVisible(editor));

    // Alt with a key shows no menu and does not close the editor; F5 alone is taken.
    ClickControl(editor, idTxtHotKey);
    ASSERT_TRUE(Driver::PressCombination({VK_MENU}, VK_F4));
    Sleep(150);
    EXPECT_TRUE(IsWindowVisible(editor)) << "Alt+F4 closed the editor";
    EXPECT_EQ(L"Alt + F4", Driver::ControlText(editor, idTxtHotKey));
    TapKey(VK_F5);
    EXPECT_EQ(L"F5", Driver::ControlText(editor, idTxtHotKey));
    ClickControl(editor, idHotkeyEditOk);
    ASSERT_TRUE(Driver::WaitUntilHidden(editor, kWaitMs));
    // The five listed hotkeys and the new one. New items go to the end: F5 (116) would come before
    // F9 by key but stands at index 5.
    ASSERT_EQ(6u, Driver::ListTexts(list).size());
    EXPECT_EQ(L"临时解锁 F5", Driver::ListTexts(list).at(5));

    // Ctrl+Alt+K for a new item, then for a second one: the second is refused.
    for (int round = 0; round < 2; ++round) {
        ChooseFromHotkeyMenu(0, 2);
        editor = Editor();
        ASSERT_NE(nullptr, editor);
        ClickControl(editor, idTxtHotKey);
        ASSERT_TRUE(Driver::PressCombination({VK_CONTROL, VK_MENU}, 'K'));
        Sleep(100);
        EXPECT_EQ(L"Ctrl + Alt + K", Driver::ControlText(editor, idTxtHotKey));
        ClickControl(editor, idHotkeyEditOk);
    }
    EXPECT_EQ(L"该热键组合已存在", Driver::ControlText(editor, idLblHotkeyErrMsg));
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(7u, Driver::ListTexts(list).size());

    // The program type: a missing program is refused, a folder passes.
    HWND types = Driver::FindControl(editor, idCmbHotkeyType);
    SetForegroundWindow(editor);
    SetFocus(types);
    Driver::ClickAt(Driver::CentreOf(types));
    Sleep(150);
    // End goes to the last type in the combo, the one that opens an external program, and Return
    // takes it.
    Press(VK_END);
    Press(VK_RETURN);
    Sleep(150);
    EXPECT_EQ(L"打开外部程序", Driver::ControlText(editor, idCmbHotkeyType));
    ASSERT_TRUE(IsWindowVisible(Driver::FindControl(editor, idFrameExternFile)));
    // The program layout shows its buttons whole (its design height alone would cut them).
    EXPECT_TRUE(ShowsWhole(editor, idHotkeyEditOk) && ShowsWhole(editor, idHotkeyEditCancel));
    ClickControl(editor, idTxtExternFile);
    TypeCharacters(L"C:\\no such folder\\x.exe");
    ClickControl(editor, idTxtHotKey);
    ASSERT_TRUE(Driver::PressCombination({VK_CONTROL, VK_MENU}, 'P'));
    ClickControl(editor, idHotkeyEditOk);
    EXPECT_EQ(L"指定外部程序无效", Driver::ControlText(editor, idLblHotkeyErrMsg))
        << Driver::ControlText(editor, idTxtExternFile) << " / " << Driver::ControlText(editor, idTxtHotKey) << " / "
        << Driver::ControlText(editor, idCmbHotkeyType);
    HWND path = Driver::FindControl(editor, idTxtExternFile);
    // WM_SETTEXT replaces the refused path as a whole, where typed characters would be put into
    // the text already there. Ctrl+Alt+P stays in the capture box from the attempt before.
    SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\windows"));
    ClickControl(editor, idHotkeyEditOk);
    ASSERT_TRUE(Driver::WaitUntilHidden(editor, kWaitMs)) << Driver::ControlText(editor, idLblHotkeyErrMsg);
    // Index 7 is the eighth item: five from the file, then F5, Ctrl+Alt+K and this one. The line
    // shows only the last part of the path.
    EXPECT_EQ(L"打开\"windows\" Ctrl + Alt + P", Driver::ListTexts(list).at(7));
}

TEST_F(HotkeyPage, ResetShowsTheShippedRowsValidAndOkWithNothingLeftWritesAnEmptyMap) {
    HWND dialog = OpenHotkeyPage();
    ASSERT_NE(nullptr, dialog);
    // 重置 from the page list's menu, answered Yes.
    HWND pages = Driver::FindControl(dialog, idLstMain);
    Driver::ClickAt(Driver::CentreOf(pages), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    HWND menu = Driver::FindPopupMenu(program.Id(), 2000);
    ASSERT_NE(nullptr, menu);
    Sleep(kMenuSettleMs);
    Press(VK_DOWN);
    Press(VK_RETURN);
    HWND question = Driver::FindMessageBox(program.Id(), kWaitMs);
    ASSERT_NE(nullptr, question);
    Driver::AnswerMessageBox(question, IDYES);
    Sleep(300);
    EXPECT_EQ((std::vector<std::wstring>{L"临时解锁 Alt + Z", L"放大月历窗口 Alt + '+'", L"缩小月历窗口 Alt + '-'"}),
              Driver::ListTexts(list));
    // The shipped rows replace the held F11 row too, so no red may be left.
    for (int index = 0; index < 3; ++index) EXPECT_EQ(0, RedPixelsOfItem(index)) << index;

    // Item 0 is deleted each time, as the rest move up; three rounds empty the list.
    for (int left = 3; left > 0; --left) ChooseFromHotkeyMenu(0, 3);
    EXPECT_TRUE(Driver::ListTexts(list).empty());
    ClickControl(dialog, idSettingsOk);
    ASSERT_TRUE(WaitGone(dialog)) << Driver::ControlText(dialog, idLblHotErrMsg);
    const std::string file = UserHotkeys();
    // The map element has to stay in the file without entries, so an empty list is stored as the
    // user's choice.
    EXPECT_EQ(std::string::npos, file.find("<map>")) << file;
    EXPECT_NE(std::string::npos, file.find("m_mapHotkeyInfos")) << file;
    EXPECT_FALSE(ProgramHolds(MOD_ALT, 'Z'));
}

}  // namespace

namespace {

TEST_F(HotkeyPage, AnEditedHotkeyFiresItsActionOnceCommitted) {
    HWND dialog = OpenHotkeyPage();
    ASSERT_NE(nullptr, dialog);
    // Ctrl+L ToggleLock moves to F6.
    DoubleClickAt(ItemPoint(0));
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(L"快速锁定/解锁", Driver::ControlText(editor, idCmbHotkeyType));
    ClickControl(editor, idTxtHotKey);
    TapKey(VK_F6);
    ClickControl(editor, idHotkeyEditOk);
    ASSERT_TRUE(Driver::WaitUntilHidden(editor, kWaitMs)) << Driver::ControlText(editor, idLblHotkeyErrMsg);
    // An edited item keeps its place: F6 (117) sorts after N and Z but is still at index 0.
    EXPECT_EQ(L"快速锁定/解锁 F6", Driver::ListTexts(list).at(0));
    // The held F11 goes too, or OK is refused.
    ChooseFromHotkeyMenu(4, 3);
    ClickControl(dialog, idSettingsOk);
    ASSERT_TRUE(WaitGone(dialog)) << Driver::ControlText(dialog, idLblHotErrMsg);
    EXPECT_FALSE(ProgramHolds(MOD_CONTROL, 'L'));
    // No modifiers: the bare key is registered, so the taps below reach the program wherever the
    // focus is.
    EXPECT_TRUE(ProgramHolds(0, VK_F6));

    HWND overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass, true);
    ASSERT_NE(nullptr, overlay);
    // One hotkey does both, since its action toggles: the first tap hides the overlay and the
    // second shows it again. The second tap must wait for the first to take effect, hence the
    // polling in between.
    TapKey(VK_F6);  // locks: the overlay hides
    const DWORD start = GetTickCount();
    while (IsWindowVisible(overlay) && GetTickCount() - start < kWaitMs) Sleep(30);
    EXPECT_FALSE(IsWindowVisible(overlay)) << "F6 did not lock";
    TapKey(VK_F6);  // and unlocks
    const DWORD again = GetTickCount();
    while (!IsWindowVisible(overlay) && GetTickCount() - again < kWaitMs) Sleep(30);
    EXPECT_TRUE(IsWindowVisible(overlay)) << "F6 did not unlock";
}

}  // namespace
