// The festival editor's rules: picker values, the validation table with its words and focus,
// add and replace with their messages, the typing limits.
#include <gtest/gtest.h>

#include "FestaEditLogic.h"
#include "FestaFixture.h"

using namespace FestaTest;
using namespace Dialogs;

namespace {

// These 200 years follow one leading item for an unknown year, so the start-year combo has 201
// items and a year's index is year - 1901 + 1.
const int kFirstYear = 1901, kLastYear = 2100;

FestaEditFields Fields(int kind, const std::wstring& name) {
    FestaEditFields f = ClearedFestaEditFields();
    f.kind = kind;
    f.name = name;
    return f;
}

}  // namespace

TEST(FestaEditItems, CombosAndTheValuesTheyGiveBack) {
    EXPECT_EQ(31u, FestaEditItems(EditLunarDay, kFirstYear, kLastYear).size());
    EXPECT_EQ(L"最后一天", FestaEditItems(EditLunarDay, kFirstYear, kLastYear)[30]);
    EXPECT_EQ(L"廿九", FestaEditItems(EditLunarDay, kFirstYear, kLastYear)[28]);
    EXPECT_EQ(L"十一月", FestaEditItems(EditLunarMonth, kFirstYear, kLastYear)[10]);
    EXPECT_EQ(L"一月", FestaEditItems(EditLunarMonth, kFirstYear, kLastYear)[0]);
    EXPECT_EQ(L"最后一个完整周", FestaEditItems(EditWeekSeq, kFirstYear, kLastYear)[7]);
    EXPECT_EQ(L"星期六", FestaEditItems(EditWeekDay, kFirstYear, kLastYear)[6]);
    const std::vector<std::wstring> years = FestaEditItems(EditStartYear, kFirstYear, kLastYear);
    ASSERT_EQ(201u, years.size());
    EXPECT_EQ(L"无法考证", years[0]);
    EXPECT_EQ(L"1901年", years[1]);

    // Days are stored from 1 and items count from 0, so lunar day 30 is item 29. The special
    // values sit at the end of their combos: lunar day 255 is item 30, week sequences 254 and 255
    // are items 6 and 7. Weekdays already count from 0, so 3 stays 3.
    struct Case {
        FestaListEntry entry;
        FestaEditControl combo;
        int index;
    } cases[] = {
        {Lunar(12, 255, L"除夕"), EditLunarDay, 30},
        {Lunar(1, 30, L"x"), EditLunarDay, 29},
        {Relay(3, 254, 1, L"x"), EditWeekSeq, 6},
        {Relay(4, 255, 3, L"x"), EditWeekSeq, 7},
        {Relay(4, 255, 3, L"x"), EditWeekDay, 3},
        {Solar(12, 31, L"x"), EditDay, 30},
    };
    for (const Case& c : cases) {
        FestaEditFields fields;
        ASSERT_EQ(0u, FestaEntryToFields(c.entry, kFirstYear, kLastYear, fields));
        EXPECT_EQ(c.index, fields.Index(c.combo)) << GetFestaListText(c.entry);
        EXPECT_EQ(0, fields.startYear);  // no start year: 无法考证
        // The way back must undo the index shift: the list text, which shows date and name, has to
        // come out the same.
        FestaListEntry back;
        ASSERT_EQ(0u, ReadFestaFields(fields, kFirstYear, back).status);
        EXPECT_EQ(GetFestaListText(c.entry), GetFestaListText(back));
    }
    FestaListEntry dated = Solar(5, 4, L"青年节");
    dated.fixed.m_lngStartYear = 1939;
    FestaEditFields fields;
    ASSERT_EQ(0u, FestaEntryToFields(dated, kFirstYear, kLastYear, fields));
    // 1939 - 1901 + 1 = 39.
    EXPECT_EQ(39, fields.startYear);
    dated.fixed.m_lngStartYear = 1800;  // outside the range: cannot be edited
    EXPECT_EQ(kBadCall, FestaEntryToFields(dated, kFirstYear, kLastYear, fields));
    // Month 0 has no item in a combo whose item 0 is January, so the entry cannot be shown in the
    // editor either.
    EXPECT_EQ(kBadCall, FestaEntryToFields(Solar(0, 1, L"x"), kFirstYear, kLastYear, fields));
}

TEST(FestaEditValidation, WordsAndFocus) {
    // Each row breaks one rule, and the focus names the control to correct; the last four rows are
    // valid limits. U+0E01 is a Thai letter without a GBK form. February may have 29 days but not
    // 30, and weekday 6 passes while 7 does not.
    struct Case {
        FestaListEntry entry;
        const wchar_t* message;
        FestaEditControl focus;
    } cases[] = {
        {Solar(1, 1, L""), L"节日简称不能为空", EditName},
        {Solar(1, 1, L" \t\r\n"), L"节日简称不能为空", EditName},
        {Solar(1, 1, L"\x0E01"), L"节日简称含有无法保存的字符", EditName},
        {Solar(1, 1, L"x", L"\x0E01"), L"节日全称含有无法保存的字符", EditFullName},
        {Lunar(13, 1, L"x"), L"无效农历月份", EditLunarMonth},
        {Lunar(1, 31, L"x"), L"无效农历日期", EditLunarDay},
        {Lunar(1, 0, L"x"), L"无效农历日期", EditLunarDay},
        {Solar(0, 1, L"x"), L"无效阳历月份", EditMonth},
        {Solar(1, 32, L"x"), L"无效阳历日期", EditDay},
        {Solar(2, 30, L"x"), L"无效阳历日期", EditDay},
        {Solar(2, 31, L"x"), L"无效阳历日期", EditDay},
        {Solar(4, 31, L"x"), L"无效阳历日期", EditDay},
        {Solar(6, 31, L"x"), L"无效阳历日期", EditDay},
        {Solar(9, 31, L"x"), L"无效阳历日期", EditDay},
        {Solar(11, 31, L"x"), L"无效阳历日期", EditDay},
        {Relay(13, 1, 0, L"x"), L"无效阳历月份", EditRelayMonth},
        {Relay(1, 7, 0, L"x"), L"无效周序号", EditWeekSeq},
        {Relay(1, 253, 0, L"x"), L"无效周序号", EditWeekSeq},
        {Relay(1, 1, 7, L"x"), L"无效星期", EditWeekDay},
        {Solar(2, 29, L"x"), L"", EditNone},
        {Solar(12, 31, L"x"), L"", EditNone},
        {Lunar(12, 255, L"x"), L"", EditNone},
        {Relay(4, 255, 6, L"x"), L"", EditNone},
    };
    for (const Case& c : cases) {
        // The check for storable text is passed in as a function; here it is a real conversion to
        // code page 936.
        FestaEditResult result = ValidateFestaEntry(c.entry, StorableInGbk);
        EXPECT_EQ(c.message, result.message) << GetFestaListText(c.entry);
        EXPECT_EQ(c.focus, result.focus) << GetFestaListText(c.entry);
        // The first character decides: an empty message goes with status 0, any other with
        // kBadCall.
        EXPECT_EQ(*c.message ? kBadCall : 0u, result.status);
    }
    FestaListEntry entry;
    // Kind 3 is none of the three festival kinds, so reading the fields already fails, before any
    // date check.
    FestaEditFields badKind = Fields(3, L"x");
    EXPECT_EQ(L"无法识别的节日类型", ReadFestaFields(badKind, kFirstYear, entry).message);
}

TEST_F(FestaModelTest, EditorAddsAndReplacesWithItsMessages) {
    ASSERT_EQ(0u, model.LoadFestaList(false));
    // The shipped list has 中秋节 on the same date. Names are compared without blanks, so the blank
    // inside this one does not make it a new festival.
    FestaEditFields midAutumn = Fields(LunarFesta, L"中 秋节");
    // Items count from 0: month item 7 and day item 14 stand for the 15th day of the 8th lunar
    // month.
    midAutumn.lunarMonth = 7;
    midAutumn.lunarDay = 14;
    EXPECT_EQ(L"指定日期的节日已存在",
              CommitFestaEdit(model, EditModeAdd, -1, midAutumn, kFirstYear, StorableInGbk).message);
    // Another name on the same date is allowed; only date and name together make a duplicate.
    midAutumn.name = L"团圆";
    ASSERT_EQ(0u, CommitFestaEdit(model, EditModeAdd, -1, midAutumn, kFirstYear, StorableInGbk).status);
    EXPECT_EQ(L"[农历]08月15日 团圆", view.lines[static_cast<size_t>(view.selected)].text);
    // A new entry goes before the others of its date, so 中秋节 now stands one line below, at added +
    // 1.
    const int added = view.selected;

    // Replacing without a change keeps the flag and moves the entry before the others of its date.
    model.SetFestaEnabled(added + 1, false);  // 中秋节, after the new one
    FestaEditFields same;
    ASSERT_EQ(0u, FestaEntryToFields(model.Table()[static_cast<size_t>(added + 1)], kFirstYear, kLastYear, same));
    ASSERT_EQ(0u, CommitFestaEdit(model, EditModeEdit, added + 1, same, kFirstYear, StorableInGbk).status);
    // The replaced entry has taken the line of 团圆, which moved down to added + 1.
    EXPECT_EQ(L"[农历]08月15日 中秋节", view.lines[static_cast<size_t>(added)].text);
    EXPECT_FALSE(view.lines[static_cast<size_t>(added)].checked);
    // Onto the date and name of another entry: refused.
    same.name = L"团圆";
    // The edited entry is now at `added`, and the clash is with 团圆 one line below it. The words
    // differ from those for a refused add.
    EXPECT_EQ(L"相同配置的节日已存在",
              CommitFestaEdit(model, EditModeEdit, added, same, kFirstYear, StorableInGbk).message);
    // Position 500 lies beyond the 125 entries, the shipped 124 and the one added.
    EXPECT_EQ(L"定位节日后台数据失败",
              CommitFestaEdit(model, EditModeEdit, 500, same, kFirstYear, StorableInGbk).message);
    EXPECT_EQ(L"对话框模式错误",
              CommitFestaEdit(model, EditModeInvalid, added, same, kFirstYear, StorableInGbk).message);
    ExpectLinesMatchTable(view, model);
}

// FestaKeyFits answers whether one more character may be typed. Nine characters leave room under a
// limit of 10 and ten do not, unless a selection exists that the key will replace. The two
// trailing blanks in the fourth row do not count towards the limit.
TEST(FestaEditLimits, TypedAndPastedText) {
    struct Case {
        std::wstring text;
        bool selection;
        int limit;
        bool fits;
    } cases[] = {
        {L"一二三四五六七八九", false, 10, true},   {L"一二三四五六七八九十", false, 10, false},
        {L"一二三四五六七八九十", true, 10, true},  {L"一二三四五六七八九  ", false, 10, true},
        {std::wstring(19, L'x'), false, 20, true}, {std::wstring(20, L'x'), false, 20, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fits, FestaKeyFits(c.text, c.selection, c.limit)) << c.text.size();
    // Twelve characters are cut to the first ten; a text within the limit comes back unchanged.
    EXPECT_EQ(L"一二三四五六七八九十", CutToFestaLimit(L"一二三四五六七八九十十一", 10));
    EXPECT_EQ(L"short", CutToFestaLimit(L"short", 10));
}
