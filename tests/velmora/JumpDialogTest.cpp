// The jump dialog of the real program, opened by its hotkey: it starts on the month on show,
// jumps as the fields change (only at a valid year), takes full-width digits, refuses a fifth
// year digit, and a double-click brings the first month back.
#include <gtest/gtest.h>

#include "DialogIds.h"
#include "DialogDriving.h"
#include "DriverMouse.h"
#include "PopupMenus.h"
#include "VelmoraFixture.h"
#include "frmMainIds.h"

using namespace VelmoraTest;

namespace {

const std::vector<HotkeySpec> kJumpHotkeys = {{VK_F1, MOD_CONTROL | MOD_ALT, 1004, ""}};

struct Month {
    int year, month;
    bool operator==(const Month& other) const { return year == other.year && month == other.month; }
};
std::ostream& operator<<(std::ostream& out, const Month& m) { return out << m.year << "-" << m.month; }

Month Shown(HWND window) {
    return {_wtoi(Driver::ControlText(window, Velmora::kLblCurYear).c_str()),
            _wtoi(Driver::ControlText(window, Velmora::kLblCurMonth).c_str())};
}

bool WaitFor(HWND window, Month expected, DWORD timeoutMs = 3000) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(20))
        if (Shown(window) == expected) return true;
    return false;
}

Month Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth};
}

// Clicks into a field, then selects all of its text or puts the caret after it.
void FocusField(HWND dialog, int comboId, bool selectAll) {
    EXPECT_TRUE(FocusComboField(dialog, comboId, selectAll)) << "the click put the focus elsewhere";
}

HWND EditOf(HWND dialog, int comboId) { return ComboEditOf(dialog, comboId); }

}  // namespace

class JumpDialog : public VelmoraExe {};

TEST_F(JumpDialog, FollowsTheFieldsAndADoubleClickBringsTheFirstMonthBack) {
    ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", HotkeysXml(kJumpHotkeys)));
    HWND window = StartAndFind();
    ASSERT_TRUE(window);
    const Month start = Today();
    ASSERT_TRUE(WaitFor(window, start));
    ASSERT_TRUE(FireHotkey(window, kJumpHotkeys, 0));
    HWND jump = FindProcessWindow(program.Id(), Dialogs::kCalendarJumpClass, 5000);
    ASSERT_TRUE(jump);
    EXPECT_EQ(L"松岩月笺:跳转", Driver::WindowText(jump));
    EXPECT_EQ(std::to_wstring(start.year), Driver::WindowText(Driver::FindControl(jump, Dialogs::kCmbYear)));
    EXPECT_EQ(std::to_wstring(start.month), Driver::WindowText(Driver::FindControl(jump, Dialogs::kCmbMonth)));
    EXPECT_EQ(L"关闭", Driver::ControlText(jump, Dialogs::kJumpCmdClose));

    // 2, 20, 202 are no years of the range: the view stays; 2024 jumps.
    FocusField(jump, Dialogs::kCmbYear, true);
    FocusField(jump, Dialogs::kCmbYear, true);
    const wchar_t* typed[] = {L"2", L"0", L"2"};
    for (const wchar_t* digit : typed) {
        ASSERT_TRUE(TypeCharacters(digit));
        Sleep(200);
        EXPECT_EQ(start, Shown(window)) << "after " << Driver::WindowText(EditOf(jump, Dialogs::kCmbYear)).size();
    }
    ASSERT_TRUE(TypeCharacters(L"4"));
    const Month jumped = {2024, start.month};
    EXPECT_TRUE(WaitFor(window, jumped)) << Shown(window);

    // A fifth digit is refused while nothing is selected; letters never pass.
    FocusField(jump, Dialogs::kCmbYear, false);
    ASSERT_TRUE(TypeCharacters(L"5a"));
    Sleep(200);
    EXPECT_EQ(L"2024", Driver::WindowText(EditOf(jump, Dialogs::kCmbYear)));

    // Full-width 1 and 2 into the month: December.
    FocusField(jump, Dialogs::kCmbMonth, true);
    ASSERT_TRUE(TypeCharacters(L"\xFF11\xFF12"));
    EXPECT_TRUE(WaitFor(window, {2024, 12})) << Shown(window);
    EXPECT_EQ(L"12", Driver::WindowText(EditOf(jump, Dialogs::kCmbMonth)));

    // A double-click on the dialog's body: the month that was on show at the opening.
    RECT client;
    GetClientRect(jump, &client);
    POINT corner = {4, client.bottom - 4};
    ClientToScreen(jump, &corner);
    ASSERT_TRUE(DoubleClickAt(corner));
    EXPECT_TRUE(WaitFor(window, start)) << Shown(window);
    EXPECT_EQ(std::to_wstring(start.year), Driver::WindowText(EditOf(jump, Dialogs::kCmbYear)));

    // Closed, the view stays where it is; a second opening starts from it.
    FocusField(jump, Dialogs::kCmbYear, true);
    ASSERT_TRUE(TypeCharacters(L"2030"));
    ASSERT_TRUE(WaitFor(window, {2030, start.month}));
    PostMessageW(Driver::FindControl(jump, Dialogs::kJumpCmdClose), BM_CLICK, 0, 0);
    EXPECT_TRUE(Driver::WaitUntilHidden(jump, 3000));
    EXPECT_EQ((Month{2030, start.month}), Shown(window));
    ASSERT_TRUE(FireHotkey(window, kJumpHotkeys, 0));
    jump = FindProcessWindow(program.Id(), Dialogs::kCalendarJumpClass, 5000);
    ASSERT_TRUE(jump);
    EXPECT_EQ(L"2030", Driver::WindowText(Driver::FindControl(jump, Dialogs::kCmbYear)));
    EndByExitRequest(window);
}
