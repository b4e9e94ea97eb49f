// The day information that follows from a year's solar terms: the term on a date, the dog days
// (三伏), the nine-nines (九九) and the plum rains (梅雨). Every answer also says how many days
// ahead, within the same Gregorian month, it changes next (-1: not this month), so that the
// month view asks again only on that cell.
#pragma once
#include <cstdint>
#include <string>

#include "Dates.h"

namespace Calendar {

struct HotSeasonInfo {
    uint8_t period = 0;  // 0 none, 1 初伏, 2 中伏, 3 末伏
    uint8_t length = 0;
    uint8_t day = 0;
    int32_t daysToNext = -1;
};

struct Day9PeriodInfo {
    uint8_t nine = 0;  // 0 none, 1..9
    uint8_t day = 0;   // 1..9
    int32_t daysToNext = -1;
};

struct BaiuInfo {
    uint8_t length = 0;  // 0 outside the season
    uint8_t day = 0;
    int32_t daysToNext = -1;
};

class CSeasonalPeriods {
public:
    static CSeasonalPeriods& Instance();

    // Term codes count from 立春 = 1 (0: no term); `time` is written only when a term falls on the date.
    Status GetDateSolarTerm(const CSolarDate& date, uint8_t& code, int32_t& daysToNext, std::string& time) const;
    Status GetHotSeason(const CSolarDate& date, HotSeasonInfo& info) const;
    Status GetDay9Period(const CSolarDate& date, Day9PeriodInfo& info) const;
    Status GetBaiu(const CSolarDate& date, BaiuInfo& info) const;

    // The ordinal (the date itself is 1) of the first day on or after `date` with that day stem
    // 0..9 or day branch 0..11.
    Status FirstStemDay(const CSolarDate& date, uint8_t stem, uint32_t& ordinal) const;
    Status FirstBranchDay(const CSolarDate& date, uint8_t branch, uint32_t& ordinal) const;

    // Term code on the wire of the table's term item 1..24 (小寒 = 1): ((item + 21) mod 24) + 1.
    static Status TermCodeOfItem(uint8_t item, uint8_t& code);

private:
    CSeasonalPeriods() {}
};

}  // namespace Calendar
