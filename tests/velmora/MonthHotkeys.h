// A user hotkey file with the month view's five steps on Ctrl + Alt + F1 .. F5. The core
// registers them in key order, from id 0xC000 on, so a driver posts WM_HOTKEY 0xC000 + key.
#pragma once
#include <windows.h>

#include <string>

namespace MonthHotkeys {

enum MonthKey { kPrevMonthKey, kNextMonthKey, kPrevYearKey, kNextYearKey, kShowTodayKey };
const int kKeyCount = 5;
const int kActionOfKey[kKeyCount] = {1006, 1007, 1008, 1009, 1005};
const UINT kModifiers = MOD_CONTROL | MOD_ALT;

inline UINT VirtualKeyOf(MonthKey key) { return VK_F1 + key; }

inline std::string HotkeysXml() {
    std::string maps;
    for (int key = 0; key < kKeyCount; ++key)
        maps += "        <map>\r\n            <first>\r\n                <m_dwKey>" + std::to_string(VK_F1 + key) +
                "</m_dwKey>\r\n                <m_dwShift>3</m_dwShift>\r\n            </first>\r\n"
                "            <second>\r\n                <m_dwActionCode>" + std::to_string(kActionOfKey[key]) +
                "</m_dwActionCode>\r\n                <m_strParams></m_strParams>\r\n            </second>\r\n"
                "        </map>\r\n";
    return "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n    <m_mapHotkeyInfos>\r\n" +
           maps + "    </m_mapHotkeyInfos>\r\n</root>\r\n";
}

}  // namespace MonthHotkeys
