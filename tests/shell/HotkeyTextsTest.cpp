// The hotkey texts of the start-up warning, the hotkey page and the editor (GBK bytes).
#include <gtest/gtest.h>

#include "HotkeyTexts.h"

using namespace Velmora;

namespace {
// Names the last component after a backslash, as the core does; a path the core cannot name
// (here: one without any backslash) fails, so that the caller's fall-back shows.
bool FakeFileNameOf(const std::string& path, std::string& name) {
    size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return false;
    name = path.substr(slash + 1);
    return true;
}

const char kPrevMonth[] = "\xc9\xcf\xd2\xbb\xd4\xc2";                             // 上一月
const char kToggleLock[] = "\xbf\xec\xcb\xd9\xcb\xf8\xb6\xa8/\xbd\xe2\xcb\xf8";  // 快速锁定/解锁
const char kOpenA[] = "\xb4\xf2\xbf\xaa\x22" "a.exe\x22";                        // 打开"a.exe"
const char kOpenTool[] = "\xb4\xf2\xbf\xaa\x22\xb9\xa4\xbe\xdf.exe\x22";          // 打开"工具.exe"
const char kOpenBare[] = "\xb4\xf2\xbf\xaa\x22" "notepad\x22";                   // 打开"notepad"
const char kOpenExternal[] = "\xb4\xf2\xbf\xaa\xcd\xe2\xb2\xbf\xb3\xcc\xd0\xf2";  // 打开外部程序
const char kUnknownAction[] = "\xce\xb4\xd6\xaa\xb9\xa6\xc4\xdc";                // 未知功能
}  // namespace

TEST(HotkeyTexts, KeyNames) {
    struct Case {
        uint32_t key;
        const char* name;
    } cases[] = {
        {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"}, {96, "0"}, {105, "9"}, {112, "F1"}, {116, "F5"}, {127, "F16"},
        {1, "LButton"}, {13, "Return"}, {18, "Menu"}, {27, "Esc"}, {37, "Left"}, {46, "Del"}, {47, "Help"},
        {91, "Win"}, {92, "Win"}, {93, "Menu"}, {106, "'*'"}, {108, "Enter"}, {109, "'-'"}, {189, "'-'"},
        {111, "'/'"}, {144, "NumLock"}, {145, "ScrollLock"}, {192, "'~'"}, {219, "'{'"}, {220, "'\\'"},
        {221, "'}'"}, {222, "'\" '"},
        // gaps between the ranges and beyond the table
        {0, "Unknown"}, {5, "Unknown"}, {58, "Unknown"}, {64, "Unknown"}, {94, "Unknown"},
        {128, "Unknown"}, {255, "Unknown"}, {0x10000 + 65, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, GetKeyName(c.key)) << c.key;
}

TEST(HotkeyTexts, ModifiersComeShiftCtrlAltWhateverTheBitOrder) {
    struct Case {
        uint32_t modifiers;
        uint32_t key;
        const char* text;
    } cases[] = {
        {0, 116, "F5"},
        {1, 90, "Alt + Z"},
        {2, 37, "Ctrl + Left"},
        {4, 65, "Shift + A"},
        {5, 90, "Shift + Alt + Z"},
        {7, 90, "Shift + Ctrl + Alt + Z"},
        {8, 90, "Z"},  // the Win bit is not named
        {1, 0, "Alt + Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, GetHotkeyText(c.modifiers, c.key)) << c.modifiers << "/" << c.key;
    EXPECT_EQ("Shift + Ctrl + ", GetModifiersText(6));
    EXPECT_EQ("", GetModifiersText(0));
}

TEST(HotkeyTexts, SplitsAProgramFromItsArgumentsAtTheFirstBar) {
    struct Case {
        const char* parameters;
        const char* program;
        const char* arguments;
    } cases[] = {
        {"C:\\a.exe|-x  ", "C:\\a.exe", "-x  "},
        {"  C:\\a.exe  | -x|y", "C:\\a.exe", " -x|y"},  // arguments keep their blanks and later bars
        {"  C:\\a.exe  ", "C:\\a.exe", ""},
        {"|only arguments", "", "only arguments"},
        {"", "", ""},
        {"C:\\a.exe|", "C:\\a.exe", ""},
    };
    for (const Case& c : cases) {
        std::string program = "stale", arguments = "stale";
        SplitExternFileParam(c.parameters, program, arguments);
        EXPECT_EQ(c.program, program) << c.parameters;
        EXPECT_EQ(c.arguments, arguments) << c.parameters;
    }
}

TEST(HotkeyTexts, ActionNames) {
    struct Case {
        uint32_t action;
        const char* parameters;
        const char* name;
    } cases[] = {
        {1006, "", kPrevMonth},
        {1006, "C:\\ignored.exe", kPrevMonth},
        {1010, "", kToggleLock},
        {1011, "C:\\Tools\\a.exe|-x y", kOpenA},
        {1011, "  D:\\\xb3\xcc\xd0\xf2\\\xb9\xa4\xbe\xdf.exe  ", kOpenTool},  // D:\程序\工具.exe
        {1011, "notepad|x", kOpenBare},  // the core cannot name it: the program path itself
        {1011, "", kOpenExternal},
        {1011, "   |-x", kOpenExternal},
        {999, "", kUnknownAction},
        {1016, "", kUnknownAction},
        {0, "", kUnknownAction},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, GetHotkeyActionName(c.action, c.parameters, FakeFileNameOf)) << c.action << " " << c.parameters;
}

TEST(HotkeyTexts, ConflictReasonsAndTheStartUpLine) {
    const std::string cannot = "\xb1\xbe\xb4\xce\xc6\xf4\xb6\xaf\xbd\xab\xce\xde\xb7\xa8\xcd\xa8\xb9\xfd\xb8\xc3\xc8\xc8\xbc\xfc";  // 本次启动将无法通过该热键
    struct Case {
        uint32_t action;
        const char* parameters;
        std::string reason;
    } cases[] = {
        {1000, "", "\xb1\xbe\xb4\xce\xc6\xf4\xb6\xaf\xbd\xab\xbf\xc9\xc4\xdc\xce\xde\xb7\xa8\xbd\xf8\xc8\xeb\xcb\xf8\xb6\xa8\xd7\xb4\xcc\xac"},  // 本次启动将可能无法进入锁定状态
        {1001, "", cannot + "\xcb\xf5\xd0\xa1\xd4\xc2\xc0\xfa\xb4\xb0\xbf\xda"},  // 缩小月历窗口
        {1005, "", cannot + "\xcf\xd4\xca\xbe\xb5\xb1\xc7\xb0\xc8\xd5\xc6\xda"},  // 显示当前日期
        {1009, "", cannot + "\xcf\xd4\xca\xbe\xcf\xc2\xd2\xbb\xc4\xea"},  // 显示下一年
        {1010, "", cannot + "\xbd\xf8\xd0\xd0\xbf\xec\xcb\xd9\xcb\xf8\xb6\xa8/\xbd\xe2\xcb\xf8"},  // 进行快速锁定/解锁
        {1011, "C:\\Tools\\a.exe|-x", cannot + "\xb4\xf2\xbf\xaa\x22" "a.exe\x22"},  // 打开"a.exe"
        {1011, "", cannot + "\xb4\xf2\xbf\xaa\x22\x22"},  // 打开"" : an empty program is named as it is
        {1012, "30", cannot + "\xb9\xd8\xb1\xd5\xbc\xc6\xcb\xe3\xbb\xfa"},  // 关闭计算机
        {1015, "", cannot + "\xb4\xa5\xb7\xa2\xd0\xdd\xc3\xdf"},  // 触发休眠
        {2000, "", "\xb1\xbe\xb4\xce\xc6\xf4\xb6\xaf\xbd\xab\xce\xde\xb7\xa8\xca\xb9\xd3\xc3"},  // 本次启动将无法使用
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reason, GetHotkeyConflictReason(c.action, c.parameters, FakeFileNameOf)) << c.action;

    EXPECT_EQ("Alt + Z \xb1\xbe\xb4\xce\xc6\xf4\xb6\xaf\xbd\xab\xbf\xc9\xc4\xdc\xce\xde\xb7\xa8\xbd\xf8\xc8\xeb\xcb\xf8\xb6\xa8\xd7\xb4\xcc\xac",  // Alt + Z 本次启动将可能无法进入锁定状态
              GetHotkeyConflictLine(1, 'Z', 1000, "", FakeFileNameOf));
    // Without a way to name files (no core), the program path stands for its name.
    EXPECT_EQ("Ctrl + F1 " + cannot + "\xb4\xf2\xbf\xaa\x22" "C:\\a.exe\x22",
              GetHotkeyConflictLine(2, 112, 1011, "C:\\a.exe|x", FileNameOf()));
}
