/*
 * Picks the lock hint's sentence by the unlock record's action code and puts the hotkey's name
 * into it where a hotkey unlocks.
 */
#include "LockTipText.h"

#include "common/ActionCodes.h"
#include "HotkeyTexts.h"
#include "TextTrim.h"

namespace Dialogs {

std::wstring LockTipText(const CoreClient::HotkeyRow& unlockRecord) {
    const std::wstring keys = Velmora::GetHotkeyText(static_cast<uint32_t>(unlockRecord.m_lngModifiers),
                                                     static_cast<uint32_t>(unlockRecord.m_lngVirtualKey));
    switch (unlockRecord.m_lngActionCode) {
    case Calendar::TempUnlock:
        return L"锁定后可通过按下 " + keys + L" 暂时跳出锁定状态";
    case Calendar::ToggleLock:
        return L"锁定后可通过按下 " + keys + L" 切换锁定/解锁状态";
    case 0:
        // Parameters made up of blanks count as none, so such a record gives the hint about
        // starting the program again.
        return CoreClient::TrimSpaces(unlockRecord.m_strParameters).empty() ? L"锁定后可通过重复运行本软件退出锁定状态"
                                                                           : L"锁定后可通过系统托盘图标右键菜单退出锁定状态";
    default:
        return std::wstring();
    }
}

}  // namespace Dialogs
