/*
 * Gathers what the core knows about a date and joins it into the lines of a tip. BuildDateInfoText
 * runs eleven requests as a chain that stops at the first error, then asks for the festivals of
 * the lunar and of the Gregorian date. It composes only when all have succeeded, so a failure
 * leaves `text` as it was. The first two lines are always written; the season line and the
 * festival lines follow only when they have content.
 */
#include "DateInfoText.h"

#include "TextTrim.h"

#include "Actions.h"
#include "MonthNames.h"
#include "common/Statuses.h"

namespace MonthView {
namespace {

using CoreClient::ClientStatus;
using CoreClient::DayFestaResult;

const wchar_t kNewLine[] = L"\r\n";

std::wstring Number(int32_t value) { return std::to_wstring(value); }

// The season pieces of line 3, each ending in a blank.
std::wstring SeasonPieces(uint8_t term, const std::wstring& termTime, uint8_t hotPeriod, uint8_t hotLength,
                          uint8_t hotDay, uint8_t baiuLength, uint8_t baiuDay, uint8_t nine, uint8_t nineDay) {
    std::wstring pieces;
    // A code of 0 means that the date has no such season, and its piece is left out.
    if (term != 0) pieces += SolarTermText(term) + L"(" + termTime + L") ";
    if (hotPeriod != 0)
        pieces += HotSeasonText(hotPeriod) + L"(第" + Number(hotDay) + L"天 共" + Number(hotLength) + L"天) ";
    // There is no period code here, so the day number decides: day 3 of 24 gives 梅雨(第3天 共24天).
    if (baiuDay != 0) pieces += L"梅雨(第" + Number(baiuDay) + L"天 共" + Number(baiuLength) + L"天) ";
    if (nine != 0) pieces += Day9PeriodText(nine) + L"(第" + Number(nineDay) + L"天) ";
    return pieces;
}

// One line per festival: its detail, or its name when it has none, and its anniversary.
void AppendFestaLines(const DayFestaResult& result, std::wstring& lines) {
    // A day without festivals also has a status other than 0; it ends here and adds nothing.
    if (result.status != 0) return;
    // The festivals start at row 1; row 0 is skipped, and an empty result does not enter the loop.
    for (size_t i = 1; i < result.rows.size(); ++i) {
        const CoreClient::DayFestaRow& row = result.rows[i];
        std::wstring line = CoreClient::TrimSpaces(row.m_strDetail);
        if (line.empty()) line = CoreClient::TrimSpaces(row.m_strName);
        if (row.m_lngYears != 0) line += L"(" + Number(row.m_lngYears) + L"周年)";
        // The break goes before each line but the first, so a second call continues the first
        // one's lines and no break is left at the end.
        if (!lines.empty()) lines += kNewLine;
        lines += line;
    }
}

bool IsFestaFailure(const DayFestaResult& result) {
    return result.status != 0 && result.status != Calendar::kNoActiveFesta;
}

}  // namespace

ClientStatus BuildDateInfoText(int32_t year, uint8_t month, uint8_t day, uint8_t hour, std::wstring& text) {
    using namespace CoreClient;
    int32_t lunarYear = 0, week = 0, weekYear = 0;
    uint8_t lunarMonth = 0, lunarDay = 0, lunarMonthDays = 0, weekday = 0;
    VBool leap = kFalse;
    std::wstring animal, sign, yearPillar, monthPillar, dayPillar, hourPillar, termTime;
    uint8_t term = 0, termNext = 0, hotPeriod = 0, hotLength = 0, hotDay = 0, hotLeft = 0;
    uint8_t baiuLength = 0, baiuDay = 0, baiuLeft = 0, nine = 0, nineDay = 0, nineLeft = 0;

    // Must run first: the animal and the lunar festivals are asked for with its results. The lunar
    // year can differ from `year`: 1 January 2024 still lies in lunar 2023, so the animal shown is
    // that year's.
    ClientStatus status = SolarToLunar(year, month, day, lunarYear, lunarMonth, leap, lunarDay, lunarMonthDays);
    if (status == 0) status = GetWeekday(year, month, day, weekday);
    if (status == 0) status = GetYearAnimal(lunarYear, animal);
    if (status == 0) status = GetStarSign(year, month, day, sign);
    if (status == 0) status = GetWeekOfYear(year, month, day, week, weekYear);
    if (status == 0) status = GetDateGanZhi(year, month, day, yearPillar, monthPillar, dayPillar);
    if (status == 0) status = GetHourGanZhi(year, month, day, hour, hourPillar);
    if (status == 0) status = GetSolarTerm(year, month, day, term, termNext, termTime);
    if (status == 0) status = GetHotSeasonInfo(year, month, day, hotPeriod, hotLength, hotDay, hotLeft);
    if (status == 0) status = GetBaiuInfo(year, month, day, baiuLength, baiuDay, baiuLeft);
    if (status == 0) status = GetDay9PeriodInfo(year, month, day, nine, nineDay, nineLeft);
    if (status != 0) return status;
    DayFestaResult lunarFestas = GetLunarDateFestas(lunarYear, lunarMonth, leap, lunarDay, kFalse);
    if (IsFestaFailure(lunarFestas)) return lunarFestas.status;
    DayFestaResult solarFestas = GetSolarDateFestas(year, month, day, kFalse);
    if (IsFestaFailure(solarFestas)) return solarFestas.status;

    text = Number(year) + L"年(" + animal + L")" + Number(month) + L"月" + Number(day) + L"日(" + sign + L"座) 星期" +
           WeekdayText(weekday) + L" 第" + Number(week) + L"周" + kNewLine;
    // The month's name is asked for without the leap flag, because a leap month is marked here by
    // (闰) after 月.
    text += L"农历" + LunarMonthText(lunarMonth, false) + L"月" + (leap ? L"(闰)" : L"") + LunarDayText(lunarDay) + L" " +
            yearPillar + L"年" + monthPillar + L"月" + dayPillar + L"日(" + hourPillar + L"时)";
    std::wstring seasons = SeasonPieces(term, termTime, hotPeriod, hotLength, hotDay, baiuLength, baiuDay, nine, nineDay);
    // Trimming serves only the test for content; the pieces are added as they are, with their
    // closing blank.
    if (!CoreClient::TrimSpaces(seasons).empty()) text += kNewLine + seasons;
    // The lunar date's festivals first, then the Gregorian date's, one line each.
    std::wstring festas;
    AppendFestaLines(lunarFestas, festas);
    AppendFestaLines(solarFestas, festas);
    if (!CoreClient::TrimSpaces(festas).empty()) text += kNewLine + festas;
    return 0;
}

}  // namespace MonthView
