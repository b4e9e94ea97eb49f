/*
 * Turns one festival entry into two texts: a single display line, and a multi-line text with the
 * date in several spellings followed by the name and detail. Both branch on the entry's kind,
 * because a relative-weekday record keeps a week sequence in the field where the other kinds keep
 * a day. The key comparison makes the same split.
 */
#include "FestaTexts.h"

namespace Dialogs {
namespace {

const wchar_t kLunarTag[] = L"农历";
const wchar_t kSolarTag[] = L"阳历";
const wchar_t kLastDayText[] = L"最后一天";
const wchar_t kLineEnd[] = L"\r\n";

std::wstring Plain(unsigned value) { return std::to_wstring(value); }

std::wstring TwoDigits(unsigned value) {
    std::wstring text = std::to_wstring(value);
    return text.size() < 2 ? L"0" + text : text;
}

// The two special values are tested first, since they would otherwise print as ordinary numbers; a
// plain 2 gives "第2个".
std::wstring WeekSequenceText(uint8_t sequence) {
    if (sequence == kLastWeek) return L"最后一周";
    if (sequence == kLastCompleteWeek) return L"最后一个完整周";
    return L"第" + Plain(sequence) + L"个";
}

// The eight written forms of a fixed date. A lunar day 255 puts "最后一天" in place of the day
// and of whatever follows it.
void AppendFixedDateLines(std::wstring& text, const FestaListEntry& entry) {
    const CoreClient::FestaRow& row = entry.fixed;
    const std::wstring tag = entry.kind == LunarFesta ? kLunarTag : kSolarTag;
    // Only a lunar entry gives this value its special meaning; a solar record holding the same
    // number prints it as digits.
    const bool lastDay = entry.kind == LunarFesta && row.m_byDay == kLastDayOfMonth;
    const std::wstring m = Plain(row.m_byMonth), mm = TwoDigits(row.m_byMonth);
    const std::wstring d = Plain(row.m_byDay), dd = TwoDigits(row.m_byDay);
    struct Form {
        bool twoDigits;
        const wchar_t* afterMonth;
        const wchar_t* afterDay;
    };
    static const Form kForms[] = {
        {false, L"月", L"日"}, {true, L"月", L"日"},  {false, L".", L""}, {false, L"/", L""},
        {false, L"\\", L""},  {true, L".", L"."},    {true, L"/", L"/"}, {true, L"\\", L"\\"},
    };
    // For lunar month 8, day 5, the first pass gives "农历8月5日", the third "农历8.5" and the sixth
    // "农历08.05."; on the last day the third gives "农历8.最后一天".
    for (const Form& form : kForms) {
        text += tag + (form.twoDigits ? mm : m) + form.afterMonth;
        text += lastDay ? std::wstring(kLastDayText) : (form.twoDigits ? dd : d) + form.afterDay;
        text += kLineEnd;
    }
}

void AppendRelayDateLines(std::wstring& text, const CoreClient::RelayFestaRow& row) {
    text += std::wstring(L"阳历相对") + kLineEnd;
    text += Plain(row.m_byMonth) + L"月" + kLineEnd;
    text += TwoDigits(row.m_byMonth) + L"月" + kLineEnd;
    text += WeekSequenceText(row.m_byDay) + kLineEnd;
    text += L"星期" + WeekdayText(row.m_byWeekday) + kLineEnd;
}

}  // namespace

// Name and detail take no part, so differently named entries on one date have the same key. The
// weekday counts only for the relative kind.
bool SameFestaKey(const FestaListEntry& a, const FestaListEntry& b) {
    if (a.kind != b.kind) return false;
    const CoreClient::FestaRow& x = a.Row();
    const CoreClient::FestaRow& y = b.Row();
    if (a.kind == RelayFesta) return x.m_byMonth == y.m_byMonth && x.m_byDay == y.m_byDay && x.m_byWeekday == y.m_byWeekday;
    return x.m_byMonth == y.m_byMonth && x.m_byDay == y.m_byDay;
}

std::wstring WeekdayText(uint8_t weekday) {
    static const wchar_t kDays[] = L"日一二三四五六";
    // The bound also keeps out index 7, the literal's terminating null.
    return weekday < 7 ? std::wstring(1, kDays[weekday]) : std::wstring();
}

std::wstring StripFestaBlanks(const std::wstring& text) {
    std::wstring kept;
    for (wchar_t c : text) {
        if (c != L'\r' && c != L'\n' && c != L' ' && c != L'\0' && c != L'\t') kept += c;
    }
    return kept;
}

std::wstring GetFestaListText(const FestaListEntry& entry) {
    const CoreClient::FestaRow& row = entry.Row();
    std::wstring text;
    switch (entry.kind) {
    case LunarFesta:
        text = L"[农历]" + TwoDigits(row.m_byMonth) + L"月";
        text += row.m_byDay == kLastDayOfMonth ? std::wstring(kLastDayText) : TwoDigits(row.m_byDay) + L"日";
        break;
    case SolarFesta:
        text = L"[阳历]" + TwoDigits(row.m_byMonth) + L"月" + TwoDigits(row.m_byDay) + L"日";
        break;
    case RelayFesta:
        text = L"[阳历]" + TwoDigits(row.m_byMonth) + L"月" + WeekSequenceText(row.m_byDay) + L" 星期" +
               WeekdayText(row.m_byWeekday);
        break;
    }
    return text + L" " + row.m_strName;
}

std::wstring GetFestaIndexText(const FestaListEntry& entry) {
    std::wstring text;
    if (entry.kind == RelayFesta) {
        AppendRelayDateLines(text, entry.relay);
    } else {
        AppendFixedDateLines(text, entry);
    }
    const CoreClient::FestaRow& row = entry.Row();
    text += row.m_strName + kLineEnd;
    // An empty detail is left out, as it would otherwise add a blank line.
    if (!row.m_strDetail.empty()) text += row.m_strDetail + kLineEnd;
    return text;
}

}  // namespace Dialogs
