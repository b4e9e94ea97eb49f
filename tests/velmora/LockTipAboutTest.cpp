// The lock hint and the about box of the real program, opened from the popup menu: the hint's
// text for a ToggleLock hotkey, the editors' rule that nothing else opens over it, its check box
// stored for the next lock; the about box's texts in their roles, its licence viewer and its drag.
#include <gtest/gtest.h>

#include "DialogDriving.h"
#include "DialogIds.h"
#include "DriverMouse.h"
#include "OverlayFixture.h"
#include "PopupMenus.h"
#include "VelmoraFixture.h"
#include "common/AboutTexts.h"

using namespace VelmoraTest;

namespace {

enum Key { kToggleLockKey, kJumpKey };
const std::vector<HotkeySpec> kHotkeys = {
    {'L', MOD_CONTROL, 1010, ""},
    {VK_F1, MOD_CONTROL | MOD_ALT, 1004, ""},
};
// The menu's items by down-arrow presses while the lock item shows.
const int kLockItemSteps = 3;
const int kAboutItemSteps = 6;

std::wstring FromGbk(const std::string& bytes) {
    if (bytes.empty()) return std::wstring();
    const int size = MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
    return text;
}

// The viewer's text for a file: each line followed by CR LF.
std::wstring AsViewerText(const std::string& bytes) {
    std::wstring text = FromGbk(bytes), out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(L"\r\n", at);
        if (end == std::wstring::npos) end = text.size();
        out += text.substr(at, end - at) + L"\r\n";
        at = end + 2;
    }
    return out;
}

}  // namespace

class LockTipAbout : public VelmoraExe {
protected:
    bool Start() {
        if (!folder->WriteFile(L"User\\Hotkeys.xml", HotkeysXml(kHotkeys))) return false;
        main = StartAndFind();
        if (!main) return false;
        for (DWORD start = GetTickCount(); !overlay && GetTickCount() - start < kStartTimeoutMs; Sleep(20))
            overlay = Driver::FindProcessWindow(program.Id(), L"Velmora.frmCtrlPanel", 0);
        Sleep(kSettleMs);
        return overlay != nullptr;
    }
    bool Locked() const { return !IsWindowVisible(overlay); }
    bool WaitLocked(bool locked) const {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(20))
            if (Locked() == locked) return true;
        return false;
    }
    HWND main = nullptr;
    HWND overlay = nullptr;
};

TEST_F(LockTipAbout, TheMenusLockShowsTheWayBackAndItsCheckBoxIsKept) {
    ASSERT_TRUE(Start());
    // The hotkey locks and unlocks without a hint.
    ASSERT_TRUE(FireHotkey(main, kHotkeys, kToggleLockKey));
    EXPECT_TRUE(WaitLocked(true));
    EXPECT_FALSE(FindProcessWindow(program.Id(), Dialogs::kLockTipClass, 1000));
    ASSERT_TRUE(FireHotkey(main, kHotkeys, kToggleLockKey));
    ASSERT_TRUE(WaitLocked(false));
    Sleep(kSettleMs);

    ASSERT_TRUE(ChooseMenuItem(program.Id(), kLockItemSteps));
    HWND tip = FindProcessWindow(program.Id(), Dialogs::kLockTipClass, 5000);
    ASSERT_TRUE(tip);
    EXPECT_EQ(L"松岩月笺:锁定", Driver::WindowText(tip));
    EXPECT_EQ(L"锁定后可通过按下 Ctrl + L 切换锁定/解锁状态", Driver::ControlText(tip, Dialogs::kLblLockTip));
    HWND never = Driver::FindControl(tip, Dialogs::kChkNeverShow);
    EXPECT_TRUE(IsWindowVisible(never));
    EXPECT_EQ(L"以后不再提示", Driver::WindowText(never));
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(never, BM_GETCHECK, 0, 0));
    EXPECT_FALSE(Locked());  // the lock follows the hint

    // While the hint shows, the jump dialog does not open.
    ASSERT_TRUE(FireHotkey(main, kHotkeys, kJumpKey));
    EXPECT_FALSE(FindProcessWindow(program.Id(), Dialogs::kCalendarJumpClass, 1000));

    PostMessageW(never, BM_CLICK, 0, 0);
    Sleep(kSettleMs);
    EXPECT_EQ(BST_CHECKED, SendMessageW(never, BM_GETCHECK, 0, 0));
    PostMessageW(Driver::FindControl(tip, Dialogs::kLockTipCmdClose), BM_CLICK, 0, 0);
    EXPECT_TRUE(Driver::WaitUntilHidden(tip, 3000));
    EXPECT_TRUE(WaitLocked(true));
    std::string config;
    ASSERT_TRUE(folder->ReadFile(L"User\\AppData.xml", config));
    EXPECT_NE(std::string::npos, config.find("<m_blShowLockTip>0</m_blShowLockTip>")) << config;

    // The next lock from the menu shows no hint.
    ASSERT_TRUE(FireHotkey(main, kHotkeys, kToggleLockKey));
    ASSERT_TRUE(WaitLocked(false));
    Sleep(kSettleMs);
    ASSERT_TRUE(ChooseMenuItem(program.Id(), kLockItemSteps));
    EXPECT_TRUE(WaitLocked(true));
    EXPECT_FALSE(FindProcessWindow(program.Id(), Dialogs::kLockTipClass, 1000));
    ASSERT_TRUE(FireHotkey(main, kHotkeys, kToggleLockKey));
    EXPECT_TRUE(WaitLocked(false));
    EndByExitRequest(main);
}

TEST_F(LockTipAbout, TheAboutBoxShowsTheCoresTextsItsLicenceAndMovesWhenDragged) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(program.Id(), kAboutItemSteps));
    HWND about = FindProcessWindow(program.Id(), Dialogs::kAboutClass, 5000);
    ASSERT_TRUE(about);
    EXPECT_EQ(L"松岩月笺:关于", Driver::WindowText(about));
    EXPECT_EQ(L"版本： v 1.1 正式版", Driver::ControlText(about, Dialogs::kLblVersion));
    EXPECT_EQ(L"邮箱：", Driver::ControlText(about, Dialogs::kLblMail));
    struct Role {
        int id;
        int text;
    } roles[] = {
        {Dialogs::kLblRights, Calendar::kAboutRights},
        {Dialogs::kTxtMail, Calendar::kAboutContact},
        {Dialogs::kLblThanks, Calendar::kAboutThanks},
        {Dialogs::kLblAuthor, Calendar::kAboutAuthor},
    };
    for (const Role& role : roles)
        EXPECT_EQ(FromGbk(Calendar::kAboutTexts[role.text]), Driver::ControlText(about, role.id)) << role.id;
    HWND test = Driver::FindControl(about, Dialogs::kCmdTest);
    EXPECT_FALSE(IsWindowVisible(test));
    EXPECT_FALSE(IsWindowEnabled(test));

    // The link opens the licence text at half the screen, and its text box follows the window.
    HWND link = Driver::FindControl(about, Dialogs::kLblLicence);
    EXPECT_EQ(L"版权声明", Driver::WindowText(link));
    RECT before;
    GetWindowRect(about, &before);
    ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(link)));
    HWND viewer = FindProcessWindow(program.Id(), Dialogs::kDescriptionClass, 5000);
    ASSERT_TRUE(viewer);
    RECT after;
    GetWindowRect(about, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the link started a drag";
    EXPECT_EQ(L"版权声明", Driver::WindowText(viewer));
    std::string licence;
    ASSERT_TRUE(folder->ReadFile(L"版权声明.txt", licence));
    HWND box = Driver::FindControl(viewer, Dialogs::kTxtDescription);
    EXPECT_EQ(AsViewerText(licence), Driver::WindowText(box));
    RECT frame;
    GetWindowRect(viewer, &frame);
    EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, frame.right - frame.left, 2);
    EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, frame.bottom - frame.top, 2);
    SetWindowPos(viewer, nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(kSettleMs);
    RECT client, text;
    GetClientRect(viewer, &client);
    GetWindowRect(box, &text);
    EXPECT_EQ(client.right, text.right - text.left);
    EXPECT_EQ(client.bottom, text.bottom - text.top);
    PostMessageW(viewer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Driver::WaitUntilHidden(viewer, 3000));

    // Without the file the link shows nothing.
    ASSERT_TRUE(folder->Remove(L"版权声明.txt"));
    ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(link)));
    EXPECT_FALSE(FindProcessWindow(program.Id(), Dialogs::kDescriptionClass, 1500));

    // Dragged by its title picture, the box moves with the mouse.
    GetWindowRect(about, &before);
    DragBy(Driver::CentreOf(Driver::FindControl(about, Dialogs::kPicAbout)), 40, 30, 8);
    GetWindowRect(about, &after);
    EXPECT_EQ(before.left + 40, after.left);
    EXPECT_EQ(before.top + 30, after.top);

    // A second opening brings the same box forward (moved off the overlay for the right click).
    SetWindowPos(about, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(kSettleMs);
    ASSERT_TRUE(ChooseMenuItem(program.Id(), kAboutItemSteps));
    EXPECT_EQ(about, FindProcessWindow(program.Id(), Dialogs::kAboutClass, 3000));
    PostMessageW(Driver::FindControl(about, Dialogs::kAboutCmdClose), BM_CLICK, 0, 0);
    EXPECT_TRUE(Driver::WaitUntilHidden(about, 3000));
    EndByExitRequest(main);
}
