/*
 * Converts festival entries to the edit dialog's selections and back, checks them and stores them
 * in the list model. FestaEntryToFields turns an entry into combo indexes that match the order of
 * the texts from FestaEditItems. CommitFestaEdit goes the other way: ReadFestaFields,
 * ValidateFestaEntry, then adding or replacing in the model. A refusal travels back as a
 * FestaEditResult with a status, a message and the control to focus. Both directions need the same
 * firstYear, because the start-year index counts from it.
 */
#include "FestaEditLogic.h"

#include "FestaTexts.h"
#include "TextTrim.h"

namespace Dialogs {
namespace {

// These counts must match the lists that FestaEditItems builds. The conversions treat lunar day
// index 30 and week indexes 6 and 7 as special items rather than as numbers.
const int kLunarDayItems = 31;  // 初一..三十, 最后一天
const int kWeekSeqItems = 8;    // 第1个..第6个, 最后一周, 最后一个完整周

// The longest a Gregorian month can be (29 for February: a festival on the 29th is kept for
// leap years); a day beyond it would be refused by the core when the list is stored.
int MaxSolarDay(int month) {
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1-12 gives 0, so no day passes the check against it.
    return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

std::vector<std::wstring> Numbered(int first, int last, const wchar_t* unit) {
    std::vector<std::wstring> items;
    for (int k = first; k <= last; ++k) items.push_back(std::to_wstring(k) + unit);
    return items;
}

// Cuts the text into pieces of exactly `width` characters; a shorter rest at the end is dropped.
std::vector<std::wstring> Split(const wchar_t* text, size_t width) {
    std::vector<std::wstring> items;
    const std::wstring all(text);
    for (size_t k = 0; k + width <= all.size(); k += width) items.push_back(all.substr(k, width));
    return items;
}

bool InRange(int index, int count) { return index >= 0 && index < count; }

// Refusals decided here use the default kBadCall; a failed model call passes its own status on.
FestaEditResult Fail(const wchar_t* message, FestaEditControl focus, Status status = kBadCall) {
    FestaEditResult result;
    result.status = status;
    result.message = message;
    result.focus = focus;
    return result;
}

FestaEditResult AddEditedFesta(FestaListModel& model, const FestaListEntry& entry) {
    bool duplicate = false;
    // The 0 names no entry: ReplaceEditedFesta passes editedIndex + 1 in this place, so the first
    // entry counts as 1 there.
    Status status = model.IsDuplicateFesta(entry, 0, duplicate);
    if (status != 0) return Fail(L"无法判断节日是否重复", EditNone, status);
    if (duplicate) return Fail(L"指定日期的节日已存在", EditNone);
    status = model.InsertFestaEntry(entry, true);
    if (status != 0) return Fail(L"添加节日出现异常", EditNone, status);
    return FestaEditResult();
}

FestaEditResult ReplaceEditedFesta(FestaListModel& model, int editedIndex, const FestaListEntry& entry) {
    // Mind the two ways of counting: the validity and duplicate tests take editedIndex + 1, the
    // other model calls editedIndex itself. For the first entry that is 1 and 0.
    if (model.IsValidFestaEntry(editedIndex + 1) != 0) return Fail(L"定位节日后台数据失败", EditNone);
    bool duplicate = false;
    Status status = model.IsDuplicateFesta(entry, editedIndex + 1, duplicate);
    if (status != 0) return Fail(L"无法判断节日是否重复", EditNone, status);
    if (duplicate) return Fail(L"相同配置的节日已存在", EditNone);
    // The enabled state has to be fetched before the deletion, since the entry built from the
    // fields always says disabled.
    bool enabled = false;
    status = model.GetFestaEnabled(editedIndex, enabled);
    if (status != 0) return Fail(L"获取节日使能状态失败", EditNone, status);
    FestaListEntry old;
    model.GetFestaEntry(editedIndex, old);
    status = model.DeleteFestaEntry(editedIndex);
    if (status != 0) return Fail(L"清除节日原有信息失败", EditNone, status);
    status = model.InsertFestaEntry(entry, enabled);
    if (status != 0) {
        // The old entry goes back where it was instead of being lost.
        model.RestoreFestaEntry(editedIndex, old, enabled);
        return Fail(L"无法录入新的配置信息", EditNone, status);
    }
    return FestaEditResult();
}

}  // namespace

// Returns a reference, so a selection can be both read and set through it. EditType has no case of
// its own: it ends at `kind`, as does any control not listed.
int& FestaEditFields::Index(FestaEditControl combo) {
    switch (combo) {
    case EditLunarMonth: return lunarMonth;
    case EditLunarDay: return lunarDay;
    case EditMonth: return month;
    case EditDay: return day;
    case EditRelayMonth: return relayMonth;
    case EditWeekSeq: return weekSeq;
    case EditWeekDay: return weekDay;
    case EditStartYear: return startYear;
    default: return kind;
    }
}

std::vector<std::wstring> FestaEditItems(FestaEditControl combo, int firstYear, int lastYear) {
    std::vector<std::wstring> items;
    switch (combo) {
    case EditType: return {L"农历日期节日", L"阳历日期节日", L"阳历相对日期节日"};
    case EditLunarMonth:
        // LunarMonthText of 1-12, each followed by "月".
        for (const std::wstring& month : Split(L" 一 二 三 四 五 六 七 八 九 十十一十二", 2)) {
            // One-character months are padded with a space to make every piece two wide, and the
            // trim takes the space off again.
            items.push_back(CoreClient::TrimSpaces(month) + L"月");
        }
        return items;
    case EditLunarDay:
        items = Split(L"初一初二初三初四初五初六初七初八初九初十十一十二十三十四十五十六十七十八十九二十"
                      L"廿一廿二廿三廿四廿五廿六廿七廿八廿九三十",
                      2);
        // This lands at index 30, the one that the conversions exchange for kLastDayOfMonth.
        items.push_back(L"最后一天");
        return items;
    case EditMonth:
    case EditRelayMonth: return Numbered(1, 12, L"月");
    // The list has 31 days whatever the month; ValidateFestaEntry later refuses a day such as 31
    // April.
    case EditDay: return Numbered(1, 31, L"日");
    case EditWeekSeq:
        for (int k = 1; k <= 6; ++k) items.push_back(L"第" + std::to_wstring(k) + L"个");
        items.push_back(L"最后一周");
        items.push_back(L"最后一个完整周");
        return items;
    case EditWeekDay:
        // The index equals the stored weekday, 0-6, so the conversions add no offset.
        for (uint8_t k = 0; k < 7; ++k) items.push_back(L"星期" + WeekdayText(k));
        return items;
    case EditStartYear:
        // Index 0 means an unknown start year, stored as 0, which moves firstYear to index 1.
        items.push_back(L"无法考证");
        for (int year = firstYear; year <= lastYear; ++year) items.push_back(std::to_wstring(year) + L"年");
        return items;
    default: return items;
    }
}

const wchar_t* FestaEditCaption(FestaEditMode mode) {
    switch (mode) {
    case EditModeAdd: return L"添加节日";
    case EditModeEdit: return L"编辑节日";
    default: return L"无效编辑模式";
    }
}

FestaEditFields ClearedFestaEditFields() { return FestaEditFields(); }

// Works on a local copy and assigns `fields` only at the end, so after kBadCall the caller's
// fields are unchanged.
Status FestaEntryToFields(const FestaListEntry& entry, int firstYear, int lastYear, FestaEditFields& fields) {
    FestaEditFields f;
    const CoreClient::FestaRow& row = entry.Row();
    f.name = CoreClient::TrimSpaces(row.m_strName);
    f.detail = CoreClient::TrimSpaces(row.m_strDetail);
    f.kind = entry.kind;
    bool fits = entry.kind <= RelayFesta;
    switch (entry.kind) {
    case LunarFesta:
        f.lunarMonth = row.m_byMonth - 1;
        // Day 15 becomes index 14, while the marker for the last day becomes index 30.
        f.lunarDay = row.m_byDay == kLastDayOfMonth ? kLunarDayItems - 1 : row.m_byDay - 1;
        fits = InRange(f.lunarMonth, 12) && InRange(f.lunarDay, kLunarDayItems);
        break;
    case SolarFesta:
        f.month = row.m_byMonth - 1;
        f.day = row.m_byDay - 1;
        fits = InRange(f.month, 12) && InRange(f.day, 31);
        break;
    case RelayFesta:
        f.relayMonth = row.m_byMonth - 1;
        // The two markers take the places after the six numbered weeks: a stored 3 gives index 2,
        // kLastWeek 6 and kLastCompleteWeek 7.
        f.weekSeq = row.m_byDay == kLastWeek ? 6 : row.m_byDay == kLastCompleteWeek ? 7 : row.m_byDay - 1;
        f.weekDay = row.m_byWeekday;
        fits = InRange(f.relayMonth, 12) && InRange(f.weekSeq, kWeekSeqItems) && InRange(f.weekDay, 7);
        break;
    }
    f.startYear = row.m_lngStartYear == 0 ? 0 : row.m_lngStartYear - firstYear + 1;
    // The count is one item per year plus the unknown one. With 1901 to 2100 it is 201, and the
    // year 2100 has index 200.
    if (!fits || !InRange(f.startYear, lastYear - firstYear + 2)) return kBadCall;
    fields = f;
    return 0;
}

// Makes no range check beyond the kind, so ValidateFestaEntry has to follow. A month combo without
// a selection, index -1, becomes month 0, and such a weekday becomes 255; both are refused there.
FestaEditResult ReadFestaFields(const FestaEditFields& fields, int firstYear, FestaListEntry& entry) {
    if (!InRange(fields.kind, 3)) return Fail(L"无法识别的节日类型", EditType);
    FestaListEntry read;
    read.kind = static_cast<FestaKind>(fields.kind);
    CoreClient::FestaRow& row = read.Row();
    row.m_strName = CoreClient::TrimSpaces(fields.name);
    row.m_strDetail = CoreClient::TrimSpaces(fields.detail);
    // Undoes the index of FestaEntryToFields: with firstYear 1901, index 49 gives 1949. No
    // selection counts as unknown, like index 0.
    row.m_lngStartYear = fields.startYear <= 0 ? 0 : firstYear + fields.startYear - 1;
    // Only a starting value: InsertFestaEntry is given the enabled state as a separate argument.
    row.m_blEnabled = CoreClient::kFalse;
    switch (read.kind) {
    case LunarFesta:
        row.m_byMonth = static_cast<uint8_t>(fields.lunarMonth + 1);
        row.m_byDay = fields.lunarDay == kLunarDayItems - 1 ? kLastDayOfMonth : static_cast<uint8_t>(fields.lunarDay + 1);
        break;
    case SolarFesta:
        row.m_byMonth = static_cast<uint8_t>(fields.month + 1);
        row.m_byDay = static_cast<uint8_t>(fields.day + 1);
        break;
    case RelayFesta:
        row.m_byMonth = static_cast<uint8_t>(fields.relayMonth + 1);
        row.m_byDay = fields.weekSeq == 6 ? kLastWeek : fields.weekSeq == 7 ? kLastCompleteWeek
                                                                             : static_cast<uint8_t>(fields.weekSeq + 1);
        row.m_byWeekday = static_cast<uint8_t>(fields.weekDay);
        break;
    }
    entry = read;
    return FestaEditResult();
}

// The first failing check decides the message and the focus. Without a `storable` function the two
// character tests are skipped.
FestaEditResult ValidateFestaEntry(const FestaListEntry& entry, StorableTextTest storable) {
    const CoreClient::FestaRow& row = entry.Row();
    // The core drops these characters before it tests a name, so a name of nothing else is empty.
    if (StripFestaBlanks(row.m_strName).empty()) return Fail(L"节日简称不能为空", EditName);
    if (storable && !storable(row.m_strName)) return Fail(L"节日简称含有无法保存的字符", EditName);
    if (storable && !storable(row.m_strDetail)) return Fail(L"节日全称含有无法保存的字符", EditFullName);
    const int month = row.m_byMonth, day = row.m_byDay;
    switch (entry.kind) {
    case LunarFesta:
        if (month < 1 || month > 12) return Fail(L"无效农历月份", EditLunarMonth);
        if ((day < 1 || day > 30) && day != kLastDayOfMonth) return Fail(L"无效农历日期", EditLunarDay);
        break;
    case SolarFesta:
        if (month < 1 || month > 12) return Fail(L"无效阳历月份", EditMonth);
        // 29 February passes and 30 February doesn't, as no year is considered here.
        if (day < 1 || day > MaxSolarDay(month)) return Fail(L"无效阳历日期", EditDay);
        break;
    case RelayFesta:
        if (month < 1 || month > 12) return Fail(L"无效阳历月份", EditRelayMonth);
        if ((day < 1 || day > 6) && day != kLastWeek && day != kLastCompleteWeek) return Fail(L"无效周序号", EditWeekSeq);
        if (row.m_byWeekday > 6) return Fail(L"无效星期", EditWeekDay);
        break;
    default: return Fail(L"无法识别的节日类型", EditType);
    }
    return FestaEditResult();
}

// The model isn't touched until the fields have been read and validated, so a refused input leaves
// the list as it was.
FestaEditResult CommitFestaEdit(FestaListModel& model, FestaEditMode mode, int editedIndex,
                                const FestaEditFields& fields, int firstYear, StorableTextTest storable) {
    FestaListEntry entry;
    FestaEditResult result = ReadFestaFields(fields, firstYear, entry);
    if (result.status != 0) return result;
    result = ValidateFestaEntry(entry, storable);
    if (result.status != 0) return result;
    switch (mode) {
    case EditModeAdd: return AddEditedFesta(model, entry);
    case EditModeEdit: return ReplaceEditedFesta(model, editedIndex, entry);
    default: return Fail(L"对话框模式错误", EditNone);
    }
}

bool FestaKeyFits(const std::wstring& text, bool hasSelection, int limit) {
    // With a selection the typed character replaces text, so it is allowed even at the limit.
    // Spaces that the trim removes don't count.
    return hasSelection || static_cast<int>(CoreClient::TrimSpaces(text).size()) < limit;
}

std::wstring CutToFestaLimit(const std::wstring& text, int limit) {
    const std::wstring trimmed = CoreClient::TrimSpaces(text);
    // A text that fits comes back untouched, its outer spaces included; only a longer one is
    // trimmed and cut. With limit 4, "abcde" becomes "abcd".
    if (static_cast<int>(trimmed.size()) <= limit) return text;
    return trimmed.substr(0, static_cast<size_t>(limit));
}

}  // namespace Dialogs
