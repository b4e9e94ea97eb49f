// The hotkey texts of the start-up warning, the hotkey page and the editor.
#include <gtest/gtest.h>

#include "HotkeyEditRules.h"
#include "HotkeyTexts.h"

using namespace Velmora;

namespace {
// Names the last component after a backslash, as the core does; a path the core cannot name
// (here: one without any backslash) fails, so that the caller's fall-back shows.
bool FakeFileNameOf(const std::wstring& path, std::wstring& name) {
    // Takes the last backslash, so "C:\\Tools\\a.exe" gives "a.exe". A path that ends in one would
    // give an empty name and still succeed.
    size_t slash = path.find_last_of(L'\\');
    // Leaves name unchanged, so the caller has to look at the return value before using it.
    if (slash == std::wstring::npos) return false;
    name = path.substr(slash + 1);
    return true;
}
}  // namespace

TEST(HotkeyTexts, KeyNames) {
    // The rows sit on the edges of the ranges: 48 to 57 and 96 to 105 both give the digits, and
    // 112 to 127 give F1 to F16, with 128 already unknown. Names are not unique, so a key cannot
    // be found from its name: 18 and 93 are both "Menu". The code 0x10000 + 65 must not be cut to
    // 16 bits, which would turn it into A.
    struct Case {
        uint32_t key;
        const wchar_t* name;
    } cases[] = {
        {48, L"0"}, {57, L"9"}, {65, L"A"}, {90, L"Z"}, {96, L"0"}, {105, L"9"}, {112, L"F1"}, {116, L"F5"},
        {127, L"F16"}, {1, L"LButton"}, {13, L"Return"}, {18, L"Menu"}, {27, L"Esc"}, {37, L"Left"}, {46, L"Del"},
        {47, L"Help"}, {91, L"Win"}, {92, L"Win"}, {93, L"Menu"}, {106, L"'*'"}, {108, L"Enter"}, {109, L"'-'"},
        {189, L"'-'"}, {111, L"'/'"}, {144, L"NumLock"}, {145, L"ScrollLock"}, {192, L"'~'"}, {219, L"'{'"},
        {220, L"'\\'"}, {221, L"'}'"}, {222, L"'\" '"},
        // gaps between the ranges and beyond the table
        {0, L"Unknown"}, {5, L"Unknown"}, {7, L"Unknown"}, {58, L"Unknown"}, {64, L"Unknown"}, {94, L"Unknown"},
        {128, L"Unknown"}, {255, L"Unknown"}, {0x10000 + 65, L"Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, GetKeyName(c.key)) << c.key;
}

TEST(HotkeyTexts, ModifiersComeShiftCtrlAltWhateverTheBitOrder) {
    // The bits are 1 for Alt, 2 for Ctrl and 4 for Shift, so the text runs from the highest bit
    // down: 5 is 4 + 1 and reads Shift, then Alt. A missing key does not empty the text here, it
    // is named "Unknown".
    struct Case {
        uint32_t modifiers;
        uint32_t key;
        const wchar_t* text;
    } cases[] = {
        {0, 116, L"F5"},
        {1, 90, L"Alt + Z"},
        {2, 37, L"Ctrl + Left"},
        {4, 65, L"Shift + A"},
        {5, 90, L"Shift + Alt + Z"},
        {7, 90, L"Shift + Ctrl + Alt + Z"},
        {8, 90, L"Z"},  // the Win bit is not named
        {1, 0, L"Alt + Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, GetHotkeyText(c.modifiers, c.key)) << c.modifiers << "/" << c.key;
    // The closing " + " belongs to the result, so a key name can be put right behind it. Without
    // modifiers there is no such joint, and the text is empty.
    EXPECT_EQ(L"Shift + Ctrl + ", GetModifiersText(6));
    EXPECT_EQ(L"", GetModifiersText(0));
}

TEST(HotkeyTexts, SplitsAProgramFromItsArgumentsAtTheFirstBar) {
    // Blanks are trimmed from the program only. A bar at the very start leaves an empty program,
    // and one at the very end leaves empty arguments, the same as no bar at all.
    struct Case {
        const wchar_t* parameters;
        const wchar_t* program;
        const wchar_t* arguments;
    } cases[] = {
        {L"C:\\a.exe|-x  ", L"C:\\a.exe", L"-x  "},
        {L"  C:\\a.exe  | -x|y", L"C:\\a.exe", L" -x|y"},  // arguments keep their blanks and later bars
        {L"  C:\\a.exe  ", L"C:\\a.exe", L""},
        {L"|only arguments", L"", L"only arguments"},
        {L"", L"", L""},
        {L"C:\\a.exe|", L"C:\\a.exe", L""},
    };
    for (const Case& c : cases) {
        // Both outputs start with old text, so a path that forgets to assign one of them, for
        // instance the arguments when there is no bar, shows up as "stale".
        std::wstring program = L"stale", arguments = L"stale";
        SplitExternFileParam(c.parameters, program, arguments);
        EXPECT_EQ(c.program, program) << c.parameters;
        EXPECT_EQ(c.arguments, arguments) << c.parameters;
    }
}

TEST(HotkeyTexts, ActionNames) {
    // Parameters change the name only for 1011: 1006 ignores the path it is given. For 1011 the
    // program is split off and trimmed first, so "   |-x" counts as no program and gets the
    // general name, not a pair of empty quotes.
    struct Case {
        uint32_t action;
        const wchar_t* parameters;
        const wchar_t* name;
    } cases[] = {
        {1000, L"", L"临时解锁"},
        {1006, L"", L"上一月"},
        {1006, L"C:\\ignored.exe", L"上一月"},
        {1010, L"", L"快速锁定/解锁"},
        {1015, L"30", L"休眠"},
        {1011, L"C:\\Tools\\a.exe|-x y", L"打开\"a.exe\""},
        {1011, L"  D:\\程序\\工具.exe  ", L"打开\"工具.exe\""},
        {1011, L"notepad|x", L"打开\"notepad\""},  // the core cannot name it: the program path itself
        {1011, L"", L"打开外部程序"},
        {1011, L"   |-x", L"打开外部程序"},
        {999, L"", L"未知功能"},
        {1016, L"", L"未知功能"},
        {0, L"", L"未知功能"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, GetHotkeyActionName(c.action, c.parameters, FakeFileNameOf)) << c.action;
}

TEST(HotkeyTexts, ConflictReasonsAndTheStartUpLine) {
    // The reasons follow their own wording, not the action names. 2000 and 999 share one general
    // text, so an unknown code still gives a readable warning. The program's arguments are cut off
    // before it is named.
    struct Case {
        uint32_t action;
        const wchar_t* parameters;
        const wchar_t* reason;
    } cases[] = {
        {1000, L"", L"本次启动将可能无法进入锁定状态"},
        {1001, L"", L"本次启动将无法通过该热键缩小月历窗口"},
        {1002, L"", L"本次启动将无法通过该热键放大月历窗口"},
        {1003, L"", L"本次启动将无法通过该热键重置月历窗口大小"},
        {1004, L"", L"本次启动将无法通过该热键跳转"},
        {1005, L"", L"本次启动将无法通过该热键显示当前日期"},
        {1006, L"", L"本次启动将无法通过该热键显示上一月"},
        {1007, L"", L"本次启动将无法通过该热键显示下一月"},
        {1008, L"", L"本次启动将无法通过该热键显示上一年"},
        {1009, L"", L"本次启动将无法通过该热键显示下一年"},
        {1010, L"", L"本次启动将无法通过该热键进行快速锁定/解锁"},
        {1011, L"C:\\Tools\\a.exe|-x", L"本次启动将无法通过该热键打开\"a.exe\""},
        {1011, L"", L"本次启动将无法通过该热键打开\"\""},  // an empty program is named as it is
        {1012, L"30", L"本次启动将无法通过该热键关闭计算机"},
        {1013, L"", L"本次启动将无法通过该热键重启计算机"},
        {1014, L"", L"本次启动将无法通过该热键触发待机"},
        {1015, L"", L"本次启动将无法通过该热键触发休眠"},
        {2000, L"", L"本次启动将无法使用"},
        {999, L"", L"本次启动将无法使用"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reason, GetHotkeyConflictReason(c.action, c.parameters, FakeFileNameOf)) << c.action;

    // The hotkey text, one blank, then the reason. 'Z' is the virtual key 90, as letters and their
    // key codes agree.
    EXPECT_EQ(L"Alt + Z 本次启动将可能无法进入锁定状态", GetHotkeyConflictLine(1, 'Z', 1000, L"", FakeFileNameOf));
    // Without a way to name files (no core), the program path stands for its name.
    EXPECT_EQ(L"Ctrl + F1 本次启动将无法通过该热键打开\"C:\\a.exe\"",
              GetHotkeyConflictLine(2, 112, 1011, L"C:\\a.exe|x", FileNameOf()));
}

TEST(HotkeyTexts, PageRowsNameTheActionThenTheHotkeyAndMarkInvalidOnes) {
    // The key comes before the modifiers here, unlike in the arguments of GetHotkeyText: 122 with
    // 6 is Shift + Ctrl + F11. The invalid mark is put in front and the rest of the row stays
    // complete, even for an unknown action with an unknown key.
    struct Case {
        CoreClient::VBool valid;
        int32_t key, modifiers, action;
        const wchar_t* parameters;
        const wchar_t* text;
    } cases[] = {
        {CoreClient::kTrue, 37, 1, 1006, L"", L"上一月 Alt + Left"},
        {CoreClient::kFalse, 122, 6, 1007, L"", L"<无效> 下一月 Shift + Ctrl + F11"},
        {CoreClient::kTrue, 78, 3, 1011, L"C:\\Tools\\a.exe| -x |y", L"打开\"a.exe\" Ctrl + Alt + N"},
        {CoreClient::kTrue, 116, 0, 1011, L"", L"打开外部程序 F5"},
        {CoreClient::kFalse, 7, 0, 999, L"", L"<无效> 未知功能 Unknown"},
        // any value but 0 counts as valid, as the core's booleans do
        {1, 90, 1, 1000, L"", L"临时解锁 Alt + Z"},
    };
    for (const Case& c : cases) {
        // A new item for each row, so no field carries over from the case before.
        HotkeyListItem item;
        item.valid = c.valid;
        item.row.m_lngVirtualKey = c.key;
        item.row.m_lngModifiers = c.modifiers;
        item.row.m_lngActionCode = c.action;
        item.row.m_strParameters = c.parameters;
        EXPECT_EQ(c.text, GetHotkeyItemText(item, FakeFileNameOf)) << c.action;
    }
}
