// The hotkey editor's rules: the type list, the layouts, the delay, the parameters, the capture
// box and the checks of OK.
#include <gtest/gtest.h>

#include "HotkeyEditRules.h"
#include "HotkeyTexts.h"

using namespace Velmora;

namespace {

// The core's conversions for whole days, hours, minutes and seconds.
bool FakeToSpan(int32_t seconds, CoreClient::TimeSpan& span) {
    // A negative count fails through the return value and leaves span as it was, so a caller may
    // read the span only after true.
    if (seconds < 0) return false;
    // Days take everything above 24 hours and the hours keep the remainder: 90000 seconds become 1
    // day, 1 hour, 0 minutes and 0 seconds. The remainders stay below 24 and 60, so they fit the
    // byte fields.
    span.m_lngDays = seconds / 86400;
    span.m_byHours = static_cast<uint8_t>(seconds / 3600 % 24);
    span.m_byMinutes = static_cast<uint8_t>(seconds / 60 % 60);
    span.m_bySeconds = static_cast<uint8_t>(seconds % 60);
    return true;
}
bool FakeToSeconds(const CoreClient::TimeSpan& span, int32_t& seconds) {
    // The inverse of FakeToSpan. Days are counted too, so a span rebuilt without its day gives a
    // smaller number: 1 hour alone is 3600, not the original 90000.
    seconds = span.m_lngDays * 86400 + span.m_byHours * 3600 + span.m_byMinutes * 60 + span.m_bySeconds;
    return true;
}

// The order is key, modifiers, action. Modifiers are bits, 1 for Alt, 2 for Ctrl and 4 for Shift,
// so Row(75, 3, 1005) is Ctrl + Alt + K showing the current date.
CoreClient::HotkeyRow Row(int32_t key, int32_t modifiers, int32_t action, const wchar_t* parameters = L"") {
    CoreClient::HotkeyRow row;
    row.m_lngVirtualKey = key;
    row.m_lngModifiers = modifiers;
    row.m_lngActionCode = action;
    row.m_strParameters = parameters;
    return row;
}
HotkeyListItem Item(int32_t key, int32_t modifiers, int32_t action) {
    HotkeyListItem item;
    // Only the row is filled. The valid flag is not set here, so the table of the OK checks tells
    // its items apart by key, modifiers and action alone.
    item.row = Row(key, modifiers, action);
    return item;
}

}  // namespace

TEST(HotkeyEditRules, TypeListOrderAndLayouts) {
    // List order and code order part after index 10: indexes 11 to 14 are the codes 1012 to 1015,
    // and 1011, the external program, comes last at index 15. Adding 1000 to an index would
    // therefore pick the wrong action. Types outside the Delay layout still return a caption, the
    // general one.
    struct Case {
        int index;
        uint32_t action;
        HotkeyEditLayout layout;
        const wchar_t* name;
        const wchar_t* delayCaption;
    } cases[] = {
        {0, 1000, HotkeyEditLayout::Plain, L"临时解锁", L"延时时长:"},
        {4, 1004, HotkeyEditLayout::Plain, L"跳转", L"延时时长:"},
        {10, 1010, HotkeyEditLayout::Plain, L"快速锁定/解锁", L"延时时长:"},
        {11, 1012, HotkeyEditLayout::Delay, L"关机", L"关机延时:"},
        {12, 1013, HotkeyEditLayout::Delay, L"重启", L"重启延时:"},
        {13, 1014, HotkeyEditLayout::Delay, L"待机", L"待机延时:"},
        {14, 1015, HotkeyEditLayout::Delay, L"休眠", L"休眠延时:"},
        {15, 1011, HotkeyEditLayout::Program, L"打开外部程序", L"延时时长:"},
    };
    for (const Case& c : cases) {
        // Both directions are checked on the same row, so a change to one mapping that is not made
        // in the other fails here.
        EXPECT_EQ(c.action, HotkeyActionOfIndex(c.index)) << c.index;
        EXPECT_EQ(c.index, HotkeyIndexOfAction(c.action)) << c.index;
        EXPECT_EQ(c.layout, LayoutOfIndex(c.index)) << c.index;
        // Empty parameters and an empty FileNameOf give the plain type name, so even index 15
        // reads as the general "open a program" text without a file name.
        EXPECT_EQ(c.name, GetHotkeyActionName(HotkeyActionOfIndex(c.index), L"", FileNameOf())) << c.index;
        EXPECT_STREQ(c.delayCaption, DelayCaptionOfIndex(c.index)) << c.index;
    }
    // An index outside the list gives action 0 at both ends. The count itself is already outside,
    // because indexes start at 0.
    EXPECT_EQ(0u, HotkeyActionOfIndex(-1));
    EXPECT_EQ(0u, HotkeyActionOfIndex(kHotkeyTypeCount));
    // 999 and 1016 lie directly beside the known codes 1000 to 1015. Unknown codes give -1, since
    // 0 is the valid index of action 1000.
    EXPECT_EQ(-1, HotkeyIndexOfAction(999));
    EXPECT_EQ(-1, HotkeyIndexOfAction(1016));

    // The program and delay parts exclude each other, and Plain shows neither. In these rows the
    // error line sits 60 below the buttons' top (1161 and 1101, 1890 and 1830, 1515 and 1455), so
    // the two values have to move together.
    struct Places {
        HotkeyEditLayout layout;
        bool program, delay;
        int frameHotkey, error, buttons, height;
    } places[] = {
        {HotkeyEditLayout::Plain, false, false, 480, 1161, 1101, 1885},
        {HotkeyEditLayout::Program, true, false, 1200, 1890, 1830, 2265},
        {HotkeyEditLayout::Delay, false, true, 825, 1515, 1455, 2250},
    };
    for (const Places& p : places) {
        HotkeyEditPlaces got = PlacesOf(p.layout);
        EXPECT_EQ(p.program, got.programShown);
        EXPECT_EQ(p.delay, got.delayShown);
        EXPECT_EQ(p.frameHotkey, got.frameHotkeyTop);
        EXPECT_EQ(p.error, got.errorTop);
        EXPECT_EQ(p.buttons, got.buttonsTop);
        EXPECT_EQ(p.height, got.windowHeight);
    }
}

TEST(HotkeyEditRules, DelayListsAndStoredDelays) {
    std::vector<std::wstring> hours = DelayListItems(kMaxDelayHours, L"小时");
    // An entry's index is the amount it stands for, so 0 to 23 hours need 24 entries. Entry 0 has
    // its own word in place of a zero with the unit.
    ASSERT_EQ(24u, hours.size());
    EXPECT_EQ(L"无", hours[0]);
    EXPECT_EQ(L"1小时", hours[1]);
    EXPECT_EQ(L"23小时", hours[23]);
    std::vector<std::wstring> seconds = DelayListItems(kMaxDelaySeconds, L"秒种");
    ASSERT_EQ(60u, seconds.size());
    EXPECT_EQ(L"59秒种", seconds[59]);

    // Text counts as a delay only if all of it, apart from blanks around it, is a whole number
    // that is not negative and fits 32 bits. Otherwise the three indexes are 0. For 3725 they are
    // 1, 2 and 5, as 3600 + 120 + 5 = 3725.
    struct Case {
        const wchar_t* parameters;
        int hours, minutes, seconds;
        const wchar_t* storedBack;
    } cases[] = {
        {L"3725", 1, 2, 5, L"3725"},
        {L"  3725 ", 1, 2, 5, L"3725"},
        {L"90000", 1, 0, 0, L"3600"},  // the day is not shown, and not stored back
        {L"", 0, 0, 0, L"0"},
        {L"0", 0, 0, 0, L"0"},
        {L"59", 0, 0, 59, L"59"},
        {L"-5", 0, 0, 0, L"0"},
        {L"12a", 0, 0, 0, L"0"},
        {L"1.5", 0, 0, 0, L"0"},
        {L"99999999999", 0, 0, 0, L"0"},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        // The indexes read from the text are fed straight back into DelayParameters, so the last
        // column shows what opening and saving would store. Unreadable text comes back as "0", not
        // as it was.
        DelayIndexes delay = DelayOfParameters(c.parameters, FakeToSpan);
        EXPECT_EQ(c.hours, delay.hours) << c.parameters;
        EXPECT_EQ(c.minutes, delay.minutes) << c.parameters;
        EXPECT_EQ(c.seconds, delay.seconds) << c.parameters;
        EXPECT_EQ(c.storedBack, DelayParameters(delay, FakeToSeconds)) << c.parameters;
    }
    // The text is a good number here, but the conversion refuses it. The result must then be no
    // delay, not leftovers of the span.
    DelayIndexes none = DelayOfParameters(L"3725", [](int32_t, CoreClient::TimeSpan&) { return false; });
    EXPECT_EQ(0, none.hours + none.minutes + none.seconds);
    // The minutes are not set and rely on the struct's own zero: 2 * 3600 + 30 = 7230.
    DelayIndexes twoAndThirty;
    twoAndThirty.hours = 2;
    twoAndThirty.seconds = 30;
    EXPECT_EQ(L"7230", DelayParameters(twoAndThirty, FakeToSeconds));
    // A failed conversion stores "0", so the parameters still hold a number that DelayOfParameters
    // can read.
    EXPECT_EQ(L"0", DelayParameters(twoAndThirty, [](const CoreClient::TimeSpan&, int32_t&) { return false; }));
}

TEST(HotkeyEditRules, ProgramParametersSplitBackAsTyped) {
    // The program loses the blanks around it, while the arguments keep theirs. The bar is written
    // only when there are arguments, and a single blank is enough to count as one.
    struct Case {
        const wchar_t* program;
        const wchar_t* arguments;
        const wchar_t* parameters;
    } cases[] = {
        {L"  C:\\a b\\x.exe ", L" -o \"a|b\" | c ", L"C:\\a b\\x.exe| -o \"a|b\" | c "},
        {L"C:\\x.exe", L"", L"C:\\x.exe"},
        {L"C:\\x.exe", L" ", L"C:\\x.exe| "},
        {L"D:\\程序\\工具.exe", L"|", L"D:\\程序\\工具.exe||"},
    };
    for (const Case& c : cases) {
        const std::wstring parameters = ProgramParameters(c.program, c.arguments);
        EXPECT_EQ(c.parameters, parameters);
        std::wstring program, arguments;
        SplitExternFileParam(parameters, program, arguments);
        // The expected program is built with empty arguments, which yields just the trimmed path.
        // The first case thus expects the path without its outer blanks but with the one inside
        // the folder name.
        EXPECT_EQ(ProgramParameters(c.program, L""), program);
        // Arguments may hold bars themselves because the split takes the first one: "||" after the
        // program in the last case gives back the argument "|".
        EXPECT_EQ(c.arguments, arguments);
    }
}

TEST(HotkeyEditRules, CaptureBoxFollowsTheKeys) {
    struct Step {
        bool down;
        uint32_t key;
        bool shift, ctrl, alt;
        const wchar_t* text;  // after a key down; after a key up: the text when emptied, else null
        uint32_t modifiers, captured;
    } steps[] = {
        // Alt, then Z, then both released: Alt + Z stays
        {true, 18, false, false, true, L"Alt + ", 1, 0},
        {true, 90, false, false, true, L"Alt + Z", 1, 90},
        {false, 90, false, false, true, nullptr, 1, 90},
        {false, 18, false, false, false, nullptr, 1, 90},
        // Ctrl alone, released: empty
        {true, 17, false, true, false, L"Ctrl + ", 2, 0},
        {false, 17, false, false, false, L"", 0, 0},
        // F5 alone
        {true, 116, false, false, false, L"F5", 0, 116},
        {false, 116, false, false, false, nullptr, 0, 116},
        // all three held, then K
        {true, 16, true, true, true, L"Shift + Ctrl + Alt + ", 7, 0},
        {true, 75, true, true, true, L"Shift + Ctrl + Alt + K", 7, 75},
    };
    // One capture runs through all the steps, so their order matters. The Ctrl step starts from a
    // finished Alt + Z and must drop the old key 90, or the box would still hold it.
    HotkeyCapture capture;
    int n = 0;
    for (const Step& s : steps) {
        if (s.down) {
            // The text ends in " + " while only modifiers are held, and pressing a further key
            // completes it.
            EXPECT_EQ(s.text, CaptureKeyDown(capture, s.key, s.shift, s.ctrl, s.alt)) << n;
        } else {
            // CaptureKeyUp gets no key, only the capture. It returns true when it emptied the box,
            // which happens if no key had joined the modifiers. With a key captured, letting go of
            // Alt changes nothing and modifiers stay at 1.
            EXPECT_EQ(s.text != nullptr, CaptureKeyUp(capture)) << n;
        }
        EXPECT_EQ(s.modifiers, capture.modifiers) << n;
        EXPECT_EQ(s.captured, capture.key) << n;
        // Counts the steps from 0, so a failure message names the row of the table.
        ++n;
    }
    EXPECT_EQ(L"F5", CapturedText(0, 116));
    // 6 is 4 + 2, Shift and Ctrl, and 122 is F11.
    EXPECT_EQ(L"Shift + Ctrl + F11", CapturedText(6, 122));
    // Modifiers without a key make no finished hotkey, so the text is empty here, although the box
    // shows "Ctrl + " while the key is held down.
    EXPECT_EQ(L"", CapturedText(2, 0));
}

TEST(HotkeyEditRules, CaptionsAndTypingLimits) {
    EXPECT_STREQ(L"添加热键", HotkeyEditCaption(HotkeyEditAdd));
    EXPECT_STREQ(L"编辑热键", HotkeyEditCaption(HotkeyEditEdit));
    EXPECT_STREQ(L"无效编辑模式", HotkeyEditCaption(0));
    EXPECT_STREQ(L"无效编辑模式", HotkeyEditCaption(3));

    // The two lengths on either side of the limit: one more character brings almost to exactly the
    // limit, which is still allowed, while full has no room left.
    const std::wstring full(kExternFileLimit, L'a'), almost(kExternFileLimit - 1, L'a');
    struct Case {
        std::wstring text;
        bool selection;
        uint32_t character;
        bool fits;
    } cases[] = {
        {almost, false, 'b', true},
        {full, false, 'b', false},
        {full, true, 'b', true},     // typing over a selection replaces it
        {full, false, 8, true},      // Backspace
        {L"  " + almost + L"  ", false, 'b', true},  // blanks around do not count
    };
    // In the last row the raw text is the limit plus 3 characters long, yet the trimmed text is
    // one below the limit, so the key fits.
    for (const Case& c : cases)
        EXPECT_EQ(c.fits, ExternKeyFits(c.text, c.selection, kExternFileLimit, c.character)) << c.text.size();
    // The limit is an argument, so the same rule serves the box for the extra parameters with its
    // own length.
    EXPECT_FALSE(ExternKeyFits(std::wstring(kExtraParamLimit, L'x'), false, kExtraParamLimit, 'y'));
}

TEST(HotkeyEditRules, ChecksOfOkFirstFailureWins) {
    // Positions matter, as editedIndex points into this table: 0 is Alt + Z, 1 is Ctrl + L and 2
    // is Ctrl + Alt + K.
    const std::vector<HotkeyListItem> table = {Item(90, 1, 1000), Item(76, 2, 1010), Item(75, 3, 1005)};
    // Compares the whole path, so " C:\\folder |x" passes only if the check cuts at the bar and
    // trims the blanks before asking.
    PathExists exists = [](const std::wstring& path) { return path == L"C:\\a.exe" || path == L"C:\\folder"; };
    // Rows with several faults fix the order of the checks: type, program, combination, duplicate.
    // Action 1016 without a key reports the type, and a missing program without a key reports the
    // program. The index -1 stands for a new item, which has no entry of its own to leave out of
    // the duplicate check.
    struct Case {
        CoreClient::HotkeyRow item;
        int editedIndex;
        const wchar_t* message;
        HotkeyEditField focus;
    } cases[] = {
        {Row(65, 2, 999), -1, L"无法识别的热键类型", HotkeyEditField::Type},
        {Row(0, 0, 1016), -1, L"无法识别的热键类型", HotkeyEditField::Type},
        {Row(65, 2, 1011, L"  |-x"), -1, L"请选择一个外部程序", HotkeyEditField::ExternFile},
        {Row(0, 0, 1011, L"C:\\missing.exe"), -1, L"指定外部程序无效", HotkeyEditField::ExternFile},
        {Row(0, 2, 1005), -1, L"无效热键组合", HotkeyEditField::Hotkey},
        {Row(75, 3, 1006), -1, L"该热键组合已存在", HotkeyEditField::Hotkey},
        {Row(75, 3, 1006), 0, L"该热键组合已存在", HotkeyEditField::Hotkey},
        // the edited item keeps its own combination
        {Row(75, 3, 1006), 2, L"", HotkeyEditField::None},
        // same key, other modifiers; a key alone; a folder as the program
        {Row(75, 1, 1006), -1, L"", HotkeyEditField::None},
        {Row(116, 0, 1005), -1, L"", HotkeyEditField::None},
        {Row(78, 3, 1011, L" C:\\folder |x"), -1, L"", HotkeyEditField::None},
        {Row(78, 3, 1011, L"C:\\a.exe"), -1, L"", HotkeyEditField::None},
    };
    for (const Case& c : cases) {
        HotkeyEditVerdict verdict = ValidateHotkeyEdit(c.item, table, c.editedIndex, exists);
        EXPECT_EQ(c.message, verdict.message) << c.item.m_lngVirtualKey << "/" << c.item.m_lngActionCode;
        EXPECT_EQ(c.focus, verdict.focus) << c.message;
        // A message that is not empty goes with the failure status, and an empty one with 0. The
        // test reads the first character, which is the terminator for an empty text.
        EXPECT_EQ(*c.message ? kHotkeyEditFailure : 0u, verdict.status) << c.message;
    }
}
