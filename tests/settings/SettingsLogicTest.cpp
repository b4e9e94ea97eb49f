// The settings dialog's rules without a window, against a stand-in core.
#include <gtest/gtest.h>

#include "ActionCodes.h"
#include "FakeSettingsCore.h"
#include "SettingsLogic.h"

using namespace Dialogs;
using CoreClient::kFalse;
using CoreClient::kTrue;
using SettingsTest::FakeSettingsCore;

// ---- general page ------------------------------------------------------------------------

TEST(SettingsGeneralPage, ZOrderShowsAndWritesAsTheDesktopBox) {
    // Only 2 shows as checked, and the box writes back 2 or 0. A stored 1 is therefore not kept:
    // it shows unchecked and becomes 0 if the user leaves the box alone.
    struct Case {
        uint8_t stored;
        bool shownChecked;
        bool written;  // the box as the user leaves it
        uint8_t expected;
    } cases[] = {
        {0, false, false, 0}, {0, false, true, 2}, {1, false, false, 0}, {1, false, true, 2},
        {2, true, false, 0},  {2, true, true, 2},
    };
    for (const Case& c : cases) {
        CoreClient::DisplayStatus status = SettingsTest::SampleDisplayStatus();
        CoreClient::AppConfig config = SettingsTest::SampleAppConfig();
        status.m_byZOrder = c.stored;
        GeneralChecks checks = GeneralChecksFromRecords(status, config);
        EXPECT_EQ(c.shownChecked, checks.atDesktop) << int(c.stored);
        checks.atDesktop = c.written;
        // The preview has to run first: after the final write the z-order may already have
        // changed, and the check that it stays would prove nothing.
        WriteGeneralChecks(checks, true, status, config);
        EXPECT_EQ(c.stored, status.m_byZOrder) << "a preview leaves the z-order";
        WriteGeneralChecks(checks, false, status, config);
        EXPECT_EQ(c.expected, status.m_byZOrder) << int(c.stored) << " " << c.written;
    }
}

TEST(SettingsGeneralPage, FirstWeekdayFollowsTheWesternWeekBox) {
    // Goes to 7, one past the last weekday the records keep, to cover a stored value out of range.
    for (uint8_t stored = 0; stored <= 7; ++stored) {
        for (bool checked : {false, true}) {
            CoreClient::DisplayStatus status = SettingsTest::SampleDisplayStatus();
            CoreClient::AppConfig config = SettingsTest::SampleAppConfig();
            config.m_byFirstWeekday = stored;
            GeneralChecks checks = GeneralChecksFromRecords(status, config);
            EXPECT_EQ(stored == 0, checks.westWeekNum);
            checks.westWeekNum = checked;
            WriteGeneralChecks(checks, false, status, config);
            // A checked box writes 0. A cleared one keeps 2 to 6 and turns the rest into 1: a
            // stored 3 stays 3, while 0 and 7 become 1.
            const uint8_t expected = checked ? 0 : (stored >= 2 && stored <= 6 ? stored : 1);
            EXPECT_EQ(expected, config.m_byFirstWeekday) << int(stored) << " checked " << checked;
        }
    }
}

TEST(SettingsGeneralPage, FlagsBothWaysAndPreviewWritesOnlyShadowAndRelayFirst) {
    CoreClient::DisplayStatus status = SettingsTest::SampleDisplayStatus();
    CoreClient::AppConfig config = SettingsTest::SampleAppConfig();
    GeneralChecks all;
    all.shadow = all.relayFirst = all.edgeArrow = all.trayIcon = true;
    GeneralChecks none;
    // The sample has both flags on; they are turned off so that a preview which wrote them would
    // be noticed.
    config.m_blEnableEdgeArrow = config.m_blShowSysTrayIcon = kFalse;
    WriteGeneralChecks(all, true, status, config);
    EXPECT_EQ(kTrue, status.m_stFontColorDesc.m_blShowShd);
    EXPECT_EQ(kTrue, status.m_blRelayFestivalFirst);
    EXPECT_EQ(kFalse, config.m_blEnableEdgeArrow);
    EXPECT_EQ(kFalse, config.m_blShowSysTrayIcon);
    // The same checks without preview now reach the two configuration flags as well.
    WriteGeneralChecks(all, false, status, config);
    EXPECT_EQ(kTrue, config.m_blEnableEdgeArrow);
    EXPECT_EQ(kTrue, config.m_blShowSysTrayIcon);
    GeneralChecks shown = GeneralChecksFromRecords(status, config);
    EXPECT_TRUE(shown.shadow && shown.relayFirst && shown.edgeArrow && shown.trayIcon);
    // Writes the cleared boxes over flags that are all set, so clearing is tested as well as
    // setting.
    WriteGeneralChecks(none, false, status, config);
    EXPECT_EQ(kFalse, status.m_stFontColorDesc.m_blShowShd);
    EXPECT_EQ(kFalse, status.m_blRelayFestivalFirst);
    EXPECT_EQ(kFalse, config.m_blEnableEdgeArrow);
    EXPECT_EQ(kFalse, config.m_blShowSysTrayIcon);
}

TEST(SettingsGeneralPage, DesktopCaptionByWindowsVersion) {
    // Versions 5.1 and 5.2 get the caption that says the window is embedded in the desktop; 5.0
    // and 6.0 to 6.2 get the one that says it is pinned there.
    struct Case {
        uint8_t major, minor;
        const wchar_t* caption;
    } cases[] = {{5, 0, L"主窗口钉在桌面上"}, {5, 1, L"主窗口嵌入桌面"}, {5, 2, L"主窗口嵌入桌面"},
                 {6, 0, L"主窗口钉在桌面上"}, {6, 1, L"主窗口钉在桌面上"}, {6, 2, L"主窗口钉在桌面上"}};
    for (const Case& c : cases) EXPECT_STREQ(c.caption, AtDesktopCaption(c.major, c.minor)) << int(c.major) << int(c.minor);
}

// ---- preview delay -----------------------------------------------------------------------

TEST(SettingsPreviewCounter, ABurstPreviewsOnceSixTicksAfterTheLastChange) {
    PreviewCounter counter;
    // A counter that was never started must not fire, however often the timer ticks.
    EXPECT_FALSE(counter.Tick()) << "no preview pending";
    int applies = 0, ticksSinceLast = 0, lastApplyAt = -1;
    counter.Restart();
    for (int tick = 0; tick < 40; ++tick) {
        // The changes fall on ticks 0, 3 and so on up to 18. The gap of three is shorter than the
        // delay of six, so nothing may be applied during the burst.
        if (tick < 20 && tick % 3 == 0) {  // a change every 150 ms for a second
            counter.Restart();
            ticksSinceLast = 0;
        }
        // Counted before Tick is called, so the tick of the change itself is number 1: with the
        // last change at tick 18, the sixth is tick 23.
        ++ticksSinceLast;
        if (counter.Tick()) {
            ++applies;
            lastApplyAt = ticksSinceLast;
        }
    }
    // The loop runs on for 16 ticks after the preview, so a counter that started over by itself
    // would give a second one.
    EXPECT_EQ(1, applies);
    EXPECT_EQ(6, lastApplyAt);
    EXPECT_FALSE(counter.Running());
}

// ---- the flags file ----------------------------------------------------------------------

namespace {
const std::wstring kFlagsPath = L"C:\\Calendar\\User\\SetFlags.dat";

// Builds a full payload whose 16 colours count up from firstColor, then brings it to the wanted
// size: a smaller one cuts the end off, a larger one pads it with 0xEE.
std::vector<uint8_t> Payload(uint8_t mode, uint8_t batch, uint32_t firstColor, size_t size) {
    ClientTest::Bytes b;
    b.B(mode).B(batch);
    for (int i = 0; i < kCustomColorCount; ++i) b.L(static_cast<int32_t>(firstColor + static_cast<uint32_t>(i)));
    b.v.resize(size, 0xEE);
    return b.v;
}
}  // namespace

TEST(SettingsFlagsFile, PathUnderTheProgramFolder) {
    // The folder may come with or without its closing backslash; the path is the same.
    EXPECT_EQ(kFlagsPath, SettingsFlagsPath(L"C:\\Calendar\\"));
    EXPECT_EQ(kFlagsPath, SettingsFlagsPath(L"C:\\Calendar"));
}

TEST(SettingsFlagsFile, MissingShortAndLongPayloads) {
    FakeSettingsCore core;
    const CoreClient::FontColorDesc& colors = core.stored.m_stFontColorDesc;
    const SettingsFlags defaults = DefaultSettingsFlags(colors);
    // What the file holds in full is used, and the rest falls back to the defaults. The cut case
    // has 2 + 4 * 3 + 2 = 16 bytes: both flags, three whole colours and half of a fourth, which is
    // dropped. In the longest case the 14 bytes beyond 66 are ignored.
    struct Case {
        const char* name;
        bool present;
        size_t size;
        bool common, batch;
        int colorsRead;  // custom colours taken from the file; the rest are the defaults
    } cases[] = {
        {"missing", false, 0, true, false, 0}, {"empty", true, 0, true, false, 0},
        {"mode only", true, 1, false, false, 0}, {"both flags", true, 2, false, true, 0},
        {"a colour cut", true, 2 + 4 * 3 + 2, false, true, 3}, {"whole", true, 66, false, true, 16},
        {"longer", true, 80, false, true, 16},
    };
    for (const Case& c : cases) {
        core.files.clear();
        // Mode 0 and batch 1 are the opposite of the defaults, so each check tells a flag read
        // from the file from one that was defaulted.
        if (c.present) core.files[kFlagsPath] = Payload(0, 1, 0xA0B0C0, c.size);
        // A new stream for each case keeps bytes of the previous payload out of this one.
        ClientTest::BufferStream fresh;
        SettingsFlags flags = LoadSettingsFlags(kFlagsPath, fresh, colors);
        EXPECT_EQ(c.common, flags.commonOnly) << c.name;
        EXPECT_EQ(c.batch, flags.batchCleared) << c.name;
        for (int i = 0; i < kCustomColorCount; ++i) {
            const uint32_t expected = i < c.colorsRead ? 0xA0B0C0u + static_cast<uint32_t>(i) : defaults.customColors[i];
            EXPECT_EQ(expected, flags.customColors[i]) << c.name << " colour " << i;
        }
    }
}

TEST(SettingsFlagsFile, DefaultsAreTheRecordsColoursInFullListOrder) {
    CoreClient::FontColorDesc colors = SettingsTest::SampleDisplayStatus().m_stFontColorDesc;
    const SettingsFlags flags = DefaultSettingsFlags(colors);
    EXPECT_TRUE(flags.commonOnly);
    EXPECT_FALSE(flags.batchCleared);
    // The indices are positions in the full colour list, of which the first, the eighth and the
    // last are sampled. The list has 15 items for 16 slots, so the last slot stays 0.
    EXPECT_EQ(colors.m_dwLunarMonthColor, flags.customColors[0]);
    EXPECT_EQ(colors.m_dwWeedendDateColor, flags.customColors[7]);
    EXPECT_EQ(colors.m_dwDateShdColor, flags.customColors[14]);
    EXPECT_EQ(0u, flags.customColors[15]);
}

TEST(SettingsFlagsFile, SavedPayloadIs66BytesAndReadsBack) {
    FakeSettingsCore core;
    SettingsFlags flags;
    // Both flags differ from the defaults, so reading them back cannot succeed by falling back.
    flags.commonOnly = false;
    flags.batchCleared = true;
    // The three low bytes of the factor differ, which makes a wrong byte order visible, and the
    // colours differ from one another, which makes a shifted index visible.
    for (int i = 0; i < kCustomColorCount; ++i) flags.customColors[i] = 0x010203u * static_cast<uint32_t>(i);
    ClientTest::BufferStream out;
    SaveSettingsFlags(kFlagsPath, out, flags);
    ASSERT_EQ(1u, core.files.count(kFlagsPath));
    const std::vector<uint8_t>& bytes = core.files[kFlagsPath];
    ASSERT_EQ(static_cast<size_t>(kSettingsFlagsBytes), bytes.size());
    EXPECT_EQ(0, bytes[0]);
    EXPECT_EQ(1, bytes[1]);
    EXPECT_EQ(0x03, bytes[2 + 4 * 1]);  // little-endian 0x00010203
    ClientTest::BufferStream in;
    const SettingsFlags back = LoadSettingsFlags(kFlagsPath, in, core.stored.m_stFontColorDesc);
    EXPECT_FALSE(back.commonOnly);
    EXPECT_TRUE(back.batchCleared);
    for (int i = 0; i < kCustomColorCount; ++i) EXPECT_EQ(flags.customColors[i], back.customColors[i]);
}

// ---- colour list -------------------------------------------------------------------------

TEST(SettingsColorList, CommonItemEightIsTheDateShadowColour) {
    const std::vector<const ColorItem*> common = ColorListItems(true), full = ColorListItems(false);
    ASSERT_EQ(8u, common.size());
    ASSERT_EQ(15u, full.size());
    // The date shadow is item 7 in the common list but item 14 in the full one, so an index must
    // not be carried from one list to the other; the member pointer identifies the colour.
    EXPECT_EQ(&CoreClient::FontColorDesc::m_dwDateShdColor, common[7]->member);
    EXPECT_STREQ(L"普通日期阴影色", common[7]->text);
    EXPECT_EQ(&CoreClient::FontColorDesc::m_dwDateShdColor, full[14]->member);
    // Compares pointers: the first seven entries are the same ColorItem objects in both lists, not
    // copies with equal contents.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(full[static_cast<size_t>(i)], common[static_cast<size_t>(i)]);
    // Every member of the record appears once in the full list.
    for (int i = 0; i < CoreClient::kFontColorCount; ++i) {
        int seen = 0;
        // Adds one for each item that points at this member, so a missing member gives 0 and a
        // doubled one 2.
        for (const ColorItem* item : full) seen += item->member == CoreClient::kFontColors[i];
        EXPECT_EQ(1, seen) << i;
    }
}

TEST(SettingsColorList, AModeSwitchKeepsEditedColours) {
    CoreClient::FontColorDesc colors = SettingsTest::SampleDisplayStatus().m_stFontColorDesc;
    const CoreClient::FontColorDesc before = colors;
    std::vector<uint32_t> common = ColorListColors(colors, true);
    common[7] = 0x123456;  // the date shadow, edited in the common list
    common[0] = 0x654321;
    // Storing writes the colours into the record by way of the list's members, so the edit at
    // common index 7 must come out at full index 14 below.
    StoreColorListColors(common, true, colors);
    const std::vector<uint32_t> full = ColorListColors(colors, false);
    EXPECT_EQ(0x123456u, full[14]);
    EXPECT_EQ(0x654321u, full[0]);
    EXPECT_EQ(before.m_dwBkgColor, colors.m_dwBkgColor) << "members the common list hides stay";
    EXPECT_EQ(before.m_dwCurDayColor, colors.m_dwCurDayColor);
    std::vector<uint32_t> edited = full;
    edited[9] = 0xABCDEF;  // the background, in the full list
    StoreColorListColors(edited, false, colors);
    // Plays a switch to the common list and back: its colours are read and stored again, which may
    // write only the members it shows. The background is not among them and must survive.
    StoreColorListColors(ColorListColors(colors, true), true, colors);
    EXPECT_EQ(0xABCDEFu, colors.m_dwBkgColor) << "back in the common list";
}

// ---- visibility-priority list ------------------------------------------------------------

TEST(SettingsPriorityList, OrderAndEnableTexts) {
    // The texts are parsed by actions of the core, so this object has to exist although the test
    // does not name it again.
    FakeSettingsCore core;
    // The enable text comes back in the order of the list, not as it was written: "5,0,3" with the
    // order 0-1-2-3-4-5 gives "0,3,5". The id 7 has no kind, so the whole order is refused and no
    // items are left, not even the valid 3 and 1.
    struct Case {
        const wchar_t* order;
        const wchar_t* enable;
        Status status;
        const wchar_t* orderBack;
        const wchar_t* enableBack;
    } cases[] = {
        {L"5-4-3-2-1-0", L"5,4,3,2,1,0", 0, L"5-4-3-2-1-0", L"5,4,3,2,1,0"},
        {L"5-4-3-2-1-0", L"", 0, L"5-4-3-2-1-0", L""},
        {L"0-1-2-3-4-5", L"5,0,3", 0, L"0-1-2-3-4-5", L"0,3,5"},
        {L"3-7-1", L"3,1", kSettingsFailure, L"", L""},
    };
    for (const Case& c : cases) {
        std::vector<PriorityItem> items;
        EXPECT_EQ(c.status, BuildPriorityItems(c.order, c.enable, items)) << c.order;
        EXPECT_EQ(std::wstring(c.orderBack), PriorityOrderText(items)) << c.order;
        EXPECT_EQ(std::wstring(c.enableBack), PriorityEnableText(items)) << c.order;
    }
}

TEST(SettingsPriorityList, AStoredIdAboveFiveShowsTheDefaultOrderAllChecked) {
    FakeSettingsCore core;
    std::vector<PriorityItem> items;
    // The 7 makes the stored order unusable, and the stored enable text goes with it: "4" would
    // have checked one kind, but all six come out checked.
    EXPECT_EQ(0u, BuildPriorityItemsOrDefault(L"5-4-7-2-1-0", L"4", items));
    EXPECT_EQ(L"5-4-3-2-1-0", PriorityOrderText(items));
    EXPECT_EQ(L"5,4,3,2,1,0", PriorityEnableText(items));
    // The parse action now fails for any text, so the default order fails too. The items from the
    // call above must then be gone, or the list would show an order that was not read.
    core.failing[Calendar::ParseFestaRestrainRule] = 3001;
    EXPECT_EQ(3001u, BuildPriorityItemsOrDefault(L"5-4-3-2-1-0", L"", items)) << "the second failure is returned";
    EXPECT_TRUE(items.empty());
}

TEST(SettingsPriorityList, MovesStopAtTheEnds) {
    FakeSettingsCore core;
    std::vector<PriorityItem> items;
    ASSERT_EQ(0u, BuildPriorityItems(L"5-4-3-2-1-0", L"5,3", items));
    // True moves an item up and false moves it down, so the first item cannot go up nor the last
    // one down. The indices -1 and 6 lie outside the list and are refused in the same way, with
    // the order left as it was.
    EXPECT_EQ(kSettingsFailure, MovePriorityItem(items, 0, true));
    EXPECT_EQ(kSettingsFailure, MovePriorityItem(items, 5, false));
    EXPECT_EQ(kSettingsFailure, MovePriorityItem(items, -1, false));
    EXPECT_EQ(kSettingsFailure, MovePriorityItem(items, 6, true));
    EXPECT_EQ(L"5-4-3-2-1-0", PriorityOrderText(items));
    // Item 2 is the kind 3, which changes places with the 4 above it. The enable text stays "5,3"
    // because 5 still comes before 3.
    EXPECT_EQ(0u, MovePriorityItem(items, 2, true));
    EXPECT_EQ(L"5-3-4-2-1-0", PriorityOrderText(items));
    EXPECT_EQ(L"5,3", PriorityEnableText(items)) << "the mark moves with its kind";
    // Moving the 5 below the 3 also turns the enable text round, as it follows the order of the
    // list.
    EXPECT_EQ(0u, MovePriorityItem(items, 0, false));
    EXPECT_EQ(L"3-5-4-2-1-0", PriorityOrderText(items));
    EXPECT_EQ(L"3,5", PriorityEnableText(items));
}

TEST(SettingsPriorityList, KindTextsAndBatchCaption) {
    EXPECT_STREQ(L"九九信息", PriorityKindText(0));
    EXPECT_STREQ(L"24节气信息", PriorityKindText(5));
    // Kinds run from 0 to 5. Beyond them the result is null, so a caller with an unchecked id must
    // test for it.
    EXPECT_EQ(nullptr, PriorityKindText(6));
    // The argument is the batch flag, and the caption names what the next command will do: disable
    // all while the flag is clear, enable all once it is set.
    EXPECT_STREQ(L"全部禁用", BatchEnableCaption(false));
    EXPECT_STREQ(L"全部启用", BatchEnableCaption(true));
}

// ---- font page ---------------------------------------------------------------------------

TEST(SettingsFontPage, KeyFilterAt31Characters) {
    // A name may have 31 characters, so a key is allowed at 30 and refused at 31. Backspace passes
    // at the limit, and so does a key that replaces a selection. Blanks at the ends do not count:
    // 30 letters with two blanks on each side make 34 characters and still leave room.
    const std::wstring thirty(30, L'a'), thirtyOne(31, L'a');
    struct Case {
        bool backspace;
        std::wstring text;
        bool selection;
        bool allowed;
    } cases[] = {
        {false, thirty, false, true},           {false, thirtyOne, false, false}, {true, thirtyOne, false, true},
        {false, thirtyOne, true, true},         {false, L"  " + thirty + L"  ", false, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.allowed, FontKeyAllowed(c.backspace, c.text, c.selection)) << c.text.size();
}

TEST(SettingsFontPage, ReadingNamesForPreviewAndOk) {
    // A page that was not filled leaves the record's fonts alone. On OK an empty name is a fault
    // and neither name is stored, so even the valid Tahoma is dropped. A preview reports no fault:
    // it skips the empty name and takes the other.
    struct Case {
        bool filled;
        const wchar_t* chinese;
        const wchar_t* date;
        bool preview;
        FontFault fault;
        const wchar_t* chineseAfter;
        const wchar_t* dateAfter;
    } cases[] = {
        {false, L"", L"", false, FontFault::None, L"SimSun", L"Arial"},
        {true, L" KaiTi ", L"Tahoma", false, FontFault::None, L"KaiTi", L"Tahoma"},
        {true, L"", L"Tahoma", false, FontFault::ChineseEmpty, L"SimSun", L"Arial"},
        {true, L"KaiTi", L"  ", false, FontFault::DateEmpty, L"SimSun", L"Arial"},
        {true, L"", L"Tahoma", true, FontFault::None, L"SimSun", L"Tahoma"},
        {true, L"KaiTi", L"", true, FontFault::None, L"KaiTi", L"Arial"},
    };
    for (const Case& c : cases) {
        // Each case starts from the sample's SimSun and Arial, so a name kept from the record can
        // be told from one taken from the page.
        CoreClient::FontColorDesc colors = SettingsTest::SampleDisplayStatus().m_stFontColorDesc;
        FontNames names;
        names.filled = c.filled;
        names.chinese = c.chinese;
        names.date = c.date;
        EXPECT_EQ(c.fault, ReadFontNames(names, c.preview, colors)) << c.chinese << "|" << c.date;
        EXPECT_EQ(std::wstring(c.chineseAfter), colors.m_strCHIFontName);
        EXPECT_EQ(std::wstring(c.dateAfter), colors.m_strFontName);
    }
    EXPECT_STREQ(L"中文字体名称不能为空", FontFaultText(FontFault::ChineseEmpty));
    EXPECT_STREQ(L"日期字体名称不能为空", FontFaultText(FontFault::DateEmpty));
}

TEST(SettingsFontPage, APastedLongNameIsCutTo31) {
    CoreClient::FontColorDesc colors = SettingsTest::SampleDisplayStatus().m_stFontColorDesc;
    FontNames names;
    names.filled = true;
    names.chinese = std::wstring(40, L'x');
    // These are 32 characters. Cutting to 31 removes the z and leaves the blank at the end, so
    // trimming before the cut is not enough; the second trim leaves 30.
    names.date = std::wstring(30, L'y') + L" z";
    ASSERT_EQ(FontFault::None, ReadFontNames(names, false, colors));
    EXPECT_EQ(std::wstring(31, L'x'), colors.m_strCHIFontName);
    EXPECT_EQ(std::wstring(30, L'y'), colors.m_strFontName) << "cut, then trimmed again";
}
