#include "SeasonalPeriods.h"

#include <vector>

#include "CLunarTable.h"

namespace Calendar {

namespace {
// Term items of the table (小寒 = 1 ... 冬至 = 24) that the periods count from.
const uint8_t kItemGrainInEar = 11;     // 芒种
const uint8_t kItemSummerSolstice = 12; // 夏至
const uint8_t kItemMinorHeat = 13;      // 小暑
const uint8_t kItemAutumnBegins = 15;   // 立秋
const uint8_t kItemWinterSolstice = 24; // 冬至

const uint8_t kStemGeng = 6;    // 庚
const uint8_t kStemBing = 2;    // 丙
const uint8_t kBranchWei = 7;   // 未

Status TermsOf(uint32_t year, std::vector<SolarTermItem>& terms) {
    Status status = CLunarTable::Instance().GetSolarTerms(year, terms);
    if (status != kOk) return status;
    if (terms.size() != 24) return kNotTwentyFourTerms;
    return kOk;
}

// Item k is the k-th term of the year; the table keeps them in that order.
CSolarDate TermDate(uint32_t year, const std::vector<SolarTermItem>& terms, uint8_t item) {
    const SolarTermItem& term = terms[item - 1];
    return CSolarDate(year, term.month, term.day);
}

// Days from `from` to `to` (to on or after from), with both dates valid.
int32_t DaysFrom(const CSolarDate& from, const CSolarDate& to) {
    uint32_t days = 0;
    from.DaysBetween(to, days);
    return static_cast<int32_t>(days);
}

// A change beyond the date's month is no change "this month" for the month view.
int32_t WithinMonth(const CSolarDate& date, int32_t daysToNext) {
    if (daysToNext < 0) return -1;
    uint8_t monthDays = 0;
    date.DaysInMonth(monthDays);
    return date.Day() + daysToNext > monthDays ? -1 : daysToNext;
}
}  // namespace

CSeasonalPeriods& CSeasonalPeriods::Instance() {
    static CSeasonalPeriods periods;
    return periods;
}

Status CSeasonalPeriods::TermCodeOfItem(uint8_t item, uint8_t& code) {
    if (item > 24) return kNotTwentyFourTerms;
    code = item == 0 ? 0 : static_cast<uint8_t>((item + 21) % 24 + 1);
    return kOk;
}

Status CSeasonalPeriods::FirstStemDay(const CSolarDate& date, uint8_t stem, uint32_t& ordinal) const {
    if (stem > 9) return kBadStemIndex;
    std::string text;
    uint8_t s = 0, b = 0;
    Status status = date.DayGanZhi(text, s, b);
    if (status != kOk) return status;
    ordinal = stem >= s ? stem - s + 1u : stem - s + 11u;
    return kOk;
}

Status CSeasonalPeriods::FirstBranchDay(const CSolarDate& date, uint8_t branch, uint32_t& ordinal) const {
    if (branch > 11) return kBadBranchIndex;
    std::string text;
    uint8_t s = 0, b = 0;
    Status status = date.DayGanZhi(text, s, b);
    if (status != kOk) return status;
    ordinal = branch >= b ? branch - b + 1u : branch - b + 13u;
    return kOk;
}

Status CSeasonalPeriods::GetDateSolarTerm(const CSolarDate& date, uint8_t& code, int32_t& daysToNext,
                                          std::string& time) const {
    Status status = date.Validate();
    if (status != kOk) return status;
    std::vector<SolarTermItem> terms;
    status = CLunarTable::Instance().GetSolarTerms(date.Year(), terms);
    if (status != kOk) return status;
    const SolarTermItem* match = nullptr;
    const SolarTermItem* next = nullptr;
    for (size_t i = 0; i < terms.size() && !next; ++i) {
        const SolarTermItem& term = terms[i];
        if (term.month != date.Month()) continue;
        if (term.day == date.Day()) {
            match = &term;
            if (i + 1 < terms.size()) next = &terms[i + 1];
            break;
        }
        if (term.day > date.Day()) next = &term;
    }
    code = 0;
    if (match) {
        status = TermCodeOfItem(match->index, code);
        if (status != kOk) return status;
        time = match->time;
    }
    daysToNext = next && next->month == date.Month() ? next->day - date.Day() : -1;
    return kOk;
}

Status CSeasonalPeriods::GetHotSeason(const CSolarDate& date, HotSeasonInfo& info) const {
    Status status = date.Validate();
    if (status != kOk) return status;
    info = HotSeasonInfo();
    if (date.Month() != 7 && date.Month() != 8) return kOk;
    std::vector<SolarTermItem> terms;
    status = TermsOf(date.Year(), terms);
    if (status != kOk) return status;
    CSolarDate solstice = TermDate(date.Year(), terms, kItemSummerSolstice);
    CSolarDate autumn = TermDate(date.Year(), terms, kItemAutumnBegins);
    uint32_t g = 0;
    status = FirstStemDay(solstice, kStemGeng, g);
    if (status != kOk) return status;
    // The dog days start on the third 庚 day after the solstice. The middle period lasts
    // 20 days when the fifth 庚 day still comes before 立秋, else 10.
    int32_t start = static_cast<int32_t>(g) + 20;
    int32_t autumnOrdinal = DaysFrom(solstice, autumn) + 1;
    int32_t middle = autumnOrdinal > static_cast<int32_t>(g) + 40 ? 20 : 10;
    int32_t c = DaysFrom(solstice, date) + 1;
    if (c < start) {
        info.daysToNext = WithinMonth(date, start - c);
        return kOk;
    }
    int32_t i = c - start, q = i / 10, r = i % 10;
    auto set = [&info](uint8_t period, uint8_t length, int32_t day, int32_t next) {
        info.period = period;
        info.length = length;
        info.day = static_cast<uint8_t>(day);
        info.daysToNext = next;
    };
    if (q == 0) {
        set(1, 10, r + 1, 10 - r);
    } else if (q == 1) {
        set(2, static_cast<uint8_t>(middle), r + 1, middle - r);
    } else if (q == 2) {
        if (middle == 10) set(3, 10, r + 1, -1);
        else set(2, 20, r + 11, 10 - r);
    } else if (q == 3 && middle == 20) {
        set(3, 10, r + 1, -1);
    }
    info.daysToNext = WithinMonth(date, info.daysToNext);
    return kOk;
}

Status CSeasonalPeriods::GetDay9Period(const CSolarDate& date, Day9PeriodInfo& info) const {
    Status status = date.Validate();
    if (status != kOk) return status;
    info = Day9PeriodInfo();
    uint8_t month = date.Month();
    if (month != 12 && month > 3) return kOk;
    // The nine-nines of a winter count from the solstice of December: for January to March
    // that is the solstice of the year before.
    uint32_t year = month == 12 ? date.Year() : date.Year() - 1;
    std::vector<SolarTermItem> terms;
    status = TermsOf(year, terms);
    if (status != kOk) return status;
    CSolarDate solstice = TermDate(year, terms, kItemWinterSolstice);
    if (date < solstice) {
        info.daysToNext = WithinMonth(date, DaysFrom(date, solstice));
        return kOk;
    }
    int32_t n = DaysFrom(solstice, date);
    if (n / 9 < 9) {
        info.nine = static_cast<uint8_t>(n / 9 + 1);
        info.day = static_cast<uint8_t>(n % 9 + 1);
        info.daysToNext = WithinMonth(date, 10 - info.day);
    }
    return kOk;
}

Status CSeasonalPeriods::GetBaiu(const CSolarDate& date, BaiuInfo& info) const {
    Status status = date.Validate();
    if (status != kOk) return status;
    info = BaiuInfo();
    if (date.Month() != 6 && date.Month() != 7) return kOk;
    std::vector<SolarTermItem> terms;
    status = TermsOf(date.Year(), terms);
    if (status != kOk) return status;
    CSolarDate grain = TermDate(date.Year(), terms, kItemGrainInEar);
    CSolarDate heat = TermDate(date.Year(), terms, kItemMinorHeat);
    // The season enters on the first 丙 day on or after 芒种 and leaves, inclusive, on the
    // first 未 day on or after 小暑; ordinals count from 芒种.
    uint32_t o = 0, heatBranch = 0;
    status = FirstStemDay(grain, kStemBing, o);
    if (status == kOk) status = FirstBranchDay(heat, kBranchWei, heatBranch);
    if (status != kOk) return status;
    int32_t first = static_cast<int32_t>(o);
    int32_t last = static_cast<int32_t>(heatBranch) + DaysFrom(grain, heat);
    if (date < grain) {
        int32_t c = DaysFrom(date, grain) + 1;
        info.daysToNext = WithinMonth(date, c + first - 2);
        return kOk;
    }
    int32_t c = DaysFrom(grain, date) + 1;
    if (c < first) {
        info.daysToNext = WithinMonth(date, first - c);
    } else if (c <= last) {
        info.length = static_cast<uint8_t>(last - first + 1);
        info.day = static_cast<uint8_t>(c - first + 1);
        info.daysToNext = WithinMonth(date, info.length - info.day + 1);
    }
    return kOk;
}

}  // namespace Calendar
