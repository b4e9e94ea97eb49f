/*
 * Checks the sentence that tells the user how to leave the locked state, chosen from one hotkey
 * record.
 */
#include <gtest/gtest.h>

#include "LockTipText.h"
#include "common/ActionCodes.h"

using namespace Dialogs;

namespace {

// Builds a record from its four fields in the order key, modifiers, action, parameters.
CoreClient::HotkeyRow Row(int32_t key, int32_t modifiers, int32_t action, const wchar_t* parameters) {
    CoreClient::HotkeyRow row;
    row.m_lngVirtualKey = key;
    row.m_lngModifiers = modifiers;
    row.m_lngActionCode = action;
    row.m_strParameters = parameters;
    return row;
}

}  // namespace

// With action 0 the parameters decide: UnlockBySysTray names the tray menu, and empty or blank
// ones mean running the program again. An action that does not unlock, such as PrevMonth, gives no
// text.
TEST(LockTipText, ByTheWayBack) {
    const int32_t kCtrl = 2, kAlt = 1;
    struct Case {
        CoreClient::HotkeyRow record;
        const wchar_t* expected;
    } cases[] = {
        {Row('L', kCtrl, Calendar::ToggleLock, L""), L"锁定后可通过按下 Ctrl + L 切换锁定/解锁状态"},
        {Row('Z', kAlt, Calendar::TempUnlock, L""), L"锁定后可通过按下 Alt + Z 暂时跳出锁定状态"},
        {Row(0, 0, 0, L"UnlockBySysTray"), L"锁定后可通过系统托盘图标右键菜单退出锁定状态"},
        {Row(0, 0, 0, L"  "), L"锁定后可通过重复运行本软件退出锁定状态"},
        {Row(0, 0, 0, L""), L"锁定后可通过重复运行本软件退出锁定状态"},
        {Row('L', kCtrl, Calendar::PrevMonth, L""), L""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, LockTipText(c.record)) << c.record.m_lngActionCode;
}
