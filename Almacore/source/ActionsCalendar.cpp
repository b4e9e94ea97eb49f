// Calendar and visibility-rule actions.
#include "Actions.h"
#include "CAlmacore.h"
#include "CLunarTable.h"
#include "FestaRestrainRule.h"
#include "SeasonalPeriods.h"
#include "TimeSpan.h"
#include "CoreWireRows.h"

namespace Calendar {


}  // namespace Calendar

namespace Calendar {

// The answer is a count and then one byte per kind, so three kinds give the long 3 followed by
// three bytes. When the text does not parse, the status returns before anything is written.
Status OnParseFestaRestrainRule(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string text;
    in.GetString(text);
    std::vector<uint8_t> kinds;
    Status status = FestaRestrainRule::Instance().ParseRule(text, kinds);
    if (status != kOk) return status;
    out.PutLong(static_cast<uint32_t>(kinds.size()));
    for (uint8_t kind : kinds) out.PutByte(kind);
    return kOk;
}

// The mark goes into the one shared rule object that the clear and test actions also use, so these
// requests affect one another across calls.
Status OnMarkRestrainCategory(CAlmacore&, CByteStream& in, CByteStream&) {
    uint8_t kind = 0;
    in.GetByte(kind);
    return FestaRestrainRule::Instance().Mark(kind);
}

Status OnClearRestrainMarks(CAlmacore&, CByteStream&, CByteStream&) {
    FestaRestrainRule::Instance().ClearMarks();
    return kOk;
}

// Two results are kept apart: the status says whether the kind could be tested, and the answer
// byte whether it is marked. An unmarked kind is therefore kOk with a 0, not a failure.
Status OnTestRestrainCategory(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint8_t kind = 0;
    in.GetByte(kind);
    int marked = 0;
    Status status = FestaRestrainRule::Instance().Test(kind, marked);
    if (status == kOk) out.PutByte(marked ? 1 : 0);
    return status;
}

Status OnParseFestaEnableList(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string text;
    in.GetString(text);
    // Starts without defined values, so it may be read only after ParseEnableList has returned
    // kOk.
    std::array<uint8_t, kInfoKindCount> flags;
    Status status = FestaRestrainRule::Instance().ParseEnableList(text, flags);
    if (status != kOk) return status;
    // The count is the fixed number of kinds, not the number of entries in the text, so each
    // successful answer has the same length.
    out.PutLong(kInfoKindCount);
    for (uint8_t flag : flags) out.PutByte(flag);
    return kOk;
}

}  // namespace Calendar

namespace Calendar {

// Every month has a day 1, so validating that date tests just the year and the month. DaysInMonth
// is asked only once the date is known to be valid.
Status OnGetSolarMonthDays(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint32_t year = 0;
    uint8_t month = 0;
    in.GetLong(year).GetByte(month);
    CSolarDate first(year, month, 1);
    Status status = first.Validate();
    uint8_t days = 0;
    if (status == kOk) status = first.DaysInMonth(days);
    if (status == kOk) out.PutByte(days);
    return status;
}

// The date is not checked here; a date that Weekday refuses comes back as its status, with an
// empty answer.
Status OnGetWeekday(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint8_t weekday = 0;
    Status status = ReadSolarDate(in).Weekday(weekday);
    if (status == kOk) out.PutByte(weekday);
    return status;
}

// Two steps share one status: the month's length can be asked only after ToLunar has filled the
// lunar date, and a failure of either leaves the answer empty.
Status OnSolarToLunar(CAlmacore&, CByteStream& in, CByteStream& out) {
    CLunarDate lunar;
    Status status = ReadSolarDate(in).ToLunar(lunar);
    uint8_t monthDays = 0;
    if (status == kOk) status = lunar.MonthDays(monthDays);
    if (status != kOk) return status;
    // The leap flag travels before the day, while the CLunarDate constructor takes it after the
    // day. Keep this order, since the reader has only positions to go by.
    out.PutLong(lunar.Year()).PutByte(lunar.Month()).PutByte(lunar.IsLeap() ? 1 : 0).PutByte(lunar.Day());
    out.PutByte(monthDays);
    return kOk;
}

// A code of 0 still puts a string, an empty one, so the answer keeps its three fields whether or
// not a term was found.
Status OnGetSolarTerm(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint8_t code = 0;
    int32_t daysToNext = -1;
    std::string time;
    Status status = CSeasonalPeriods::Instance().GetDateSolarTerm(ReadSolarDate(in), code, daysToNext, time);
    // The distance is a signed 32-bit number here but has one byte on the wire, so it must pass
    // through DaysToNextByte.
    if (status == kOk) out.PutByte(code).PutByte(DaysToNextByte(daysToNext)).PutString(code ? time : "");
    return status;
}

Status OnGetDateGanZhi(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string year, month, day;
    Status status = ReadSolarDate(in).GanZhi(year, month, day);
    if (status == kOk) out.PutString(year).PutString(month).PutString(day);
    return status;
}

Status OnGetYearAnimal(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint32_t year = 0;
    in.GetLong(year);
    std::string animal;
    // The given year is taken as a lunar year as it stands, without conversion from a Gregorian
    // date. Month 1, day 1, not leap, only completes the date.
    Status status = CLunarDate(year, 1, 1, false).Animal(animal);
    if (status == kOk) out.PutString(animal);
    return status;
}

// The info fields are read only after kOk; on failure the status goes back alone.
Status OnGetHotSeasonInfo(CAlmacore&, CByteStream& in, CByteStream& out) {
    HotSeasonInfo info;
    Status status = CSeasonalPeriods::Instance().GetHotSeason(ReadSolarDate(in), info);
    if (status == kOk)
        out.PutByte(info.period).PutByte(info.length).PutByte(info.day).PutByte(DaysToNextByte(info.daysToNext));
    return status;
}

Status OnGetDay9PeriodInfo(CAlmacore&, CByteStream& in, CByteStream& out) {
    Day9PeriodInfo info;
    Status status = CSeasonalPeriods::Instance().GetDay9Period(ReadSolarDate(in), info);
    if (status == kOk) out.PutByte(info.nine).PutByte(info.day).PutByte(DaysToNextByte(info.daysToNext));
    return status;
}

Status OnGetBaiuInfo(CAlmacore&, CByteStream& in, CByteStream& out) {
    BaiuInfo info;
    Status status = CSeasonalPeriods::Instance().GetBaiu(ReadSolarDate(in), info);
    if (status == kOk) out.PutByte(info.length).PutByte(info.day).PutByte(DaysToNextByte(info.daysToNext));
    return status;
}

// The week's year is answered too because it can differ from the date's own: the first days of
// January may belong to the last week of the year before.
Status OnGetWeekOfYear(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint32_t week = 0, weekYear = 0;
    Status status = ReadSolarDate(in).WeekOfYear(week, weekYear);
    if (status == kOk) out.PutLong(week).PutLong(weekYear);
    return status;
}

// The range is that of the lunar table, which OnSysInitialize sets up, and not a constant of the
// protocol.
Status OnGetSolarYearRange(CAlmacore&, CByteStream&, CByteStream& out) {
    uint32_t first = 0, last = 0;
    Status status = CLunarTable::Instance().GetYearRange(first, last);
    if (status == kOk) out.PutLong(first).PutLong(last);
    return status;
}

// The span goes out as days, hours, minutes and seconds, in the order OnTimeSpanToSeconds reads
// them back.
Status OnSecondsToTimeSpan(CAlmacore&, CByteStream& in, CByteStream& out) {
    uint32_t seconds = 0;
    in.GetLong(seconds);
    TimeSpan span;
    span.FromSeconds(seconds);
    out.PutLong(span.days).PutByte(span.hours).PutByte(span.minutes).PutByte(span.seconds);
    return kOk;
}

Status OnTimeSpanToSeconds(CAlmacore&, CByteStream& in, CByteStream& out) {
    TimeSpan span;
    in.GetLong(span.days).GetByte(span.hours).GetByte(span.minutes).GetByte(span.seconds);
    uint32_t seconds = 0;
    // This direction can fail where the other cannot: days is a full 32-bit number, but 32 bits of
    // seconds hold only 49710 whole days. For 49711 days the product is 4295030400, above the
    // limit of 4294967295.
    Status status = span.ToSeconds(seconds);
    if (status == kOk) out.PutLong(seconds);
    return status;
}

Status OnGetHourGanZhi(CAlmacore&, CByteStream& in, CByteStream& out) {
    // The date must be taken from the stream before the hour, because the reads follow the order
    // of the request.
    CSolarDate date = ReadSolarDate(in);
    uint8_t hour = 0;
    in.GetByte(hour);
    std::string text;
    Status status = date.HourGanZhi(hour, text);
    if (status == kOk) out.PutString(text);
    return status;
}

Status OnGetStarSign(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string text;
    Status status = ReadSolarDate(in).StarSign(text);
    if (status == kOk) out.PutString(text);
    return status;
}

}  // namespace Calendar
