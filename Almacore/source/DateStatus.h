// Status codes of the lunar and solar-term tables and of the date reckoning.
#pragma once
#include "Status.h"

namespace Calendar {

enum : Status {
    kYearZero = 3001,              // year 0 (or a year past kMaxYear), or a table record of year 0
    kBadMonth = 3002,              // a Gregorian month outside 1..12
    kBadDay = 3003,                // a Gregorian day 0 or past the month's length
    kBadLunarMonth = 3004,         // a lunar month number or month list that does not fit
    kBadMonthLength = 3005,        // a month length other than 29/30, a lunar day outside its month
    kEmptyLunarDatPath = 3006,
    kEmptyLunarXmlPath = 3007,
    kCannotCreateLunarDat = 3008,
    kYearsNotConsecutive = 3009,
    kTableAlreadyInitialized = 3010,
    kTableNotInitialized = 3011,
    kCannotOpenLunarTable = 3012,
    kLunarRecordUnreachable = 3013,  // also a year before the first record
    kLunarRecordMismatch = 3014,
    kLunarMonthsTooShort = 3015,     // ToLunar past the last month; GetYearRange last < first
    kBadSolarTermsText = 3016,
    kNotTwentyFourTerms = 3017,
    kEmptyTermsXmlPath = 3018,
    kEmptyTermsDatPath = 3019,
    kCannotCreateTermsDat = 3020,
    kCannotOpenTermsTable = 3021,
    kTermsRecordUnreachable = 3022,
    kTermsRecordMismatch = 3023,
    kBadStemIndex = 3024,
    kBadBranchIndex = 3025,
    kEmptyTableSource = 3026,        // a table source with no record: no .dat is written
    kBadFirstWeekday = 3030,
    kBadMinimalDays = 3031,
    kYearRangeUnreadable = 3045,
    kBadTermTime = 3046,
    kTermTimeOutOfRange = 3047,
    kBadTimeSpan = 3065,
    kBadHour = 3066,
};

}  // namespace Calendar
