// The about box's five texts as the core answers GetAboutTexts, in the code page of the wire
// (GBK). Each has its role in the box, by its position.
#pragma once

namespace Calendar {

enum AboutTextRole {
    kAboutRights = 0,   // the rights line
    kAboutContact = 1,  // the maker's contact text, after "邮箱："
    kAboutSummary = 2,  // not shown in the box
    kAboutThanks = 3,   // the thanks line, in grey
    kAboutAuthor = 4,   // the author line
    kAboutTextCount = 5,
};

const char* const kAboutTexts[kAboutTextCount] = {
    // 版权所有 (C) 2026 松岩月笺开发组
    "\xb0\xe6\xc8\xa8\xcb\xf9\xd3\xd0 (C) 2026 \xcb\xc9\xd1\xd2\xd4\xc2\xbc\xe3\xbf\xaa\xb7\xa2\xd7\xe9",
    "songyan.yuejian@example.org",
    // 农历桌面日历：农历、干支、节气、节日与三伏九九梅雨
    "\xc5\xa9\xc0\xfa\xd7\xc0\xc3\xe6\xc8\xd5\xc0\xfa\xa3\xba\xc5\xa9\xc0\xfa\xa1\xa2\xb8\xc9\xd6\xa7\xa1\xa2"
    "\xbd\xda\xc6\xf8\xa1\xa2\xbd\xda\xc8\xd5\xd3\xeb\xc8\xfd\xb7\xfc\xbe\xc5\xbe\xc5\xc3\xb7\xd3\xea",
    // 感谢 lunar-javascript 的历法数据
    "\xb8\xd0\xd0\xbb lunar-javascript \xb5\xc4\xc0\xfa\xb7\xa8\xca\xfd\xbe\xdd",
    // 作者：松岩月笺开发组
    "\xd7\xf7\xd5\xdf\xa3\xba\xcb\xc9\xd1\xd2\xd4\xc2\xbc\xe3\xbf\xaa\xb7\xa2\xd7\xe9",
};

}  // namespace Calendar
