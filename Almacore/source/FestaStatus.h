// Status codes of the festival records and the festival store. Year, month and day faults
// (3001-3005) are the date reckoning's own codes and pass through unchanged.
#pragma once
#include <cstddef>

#include "Status.h"

namespace Calendar {

enum : Status {
    kNoCoreObject = 2015,         // the store holds no core object
    kBadFestaType = 3028,         // kind neither "+" nor "-", or not lunar where a lunar key is needed
    kBadWeekDaySeq = 3029,        // week sequence not in 1-6, 254, 255
    kBadRelayWeekday = 3030,      // weekday above 6
    kBadWeekRow = 3031,           // week row outside 1-6
    kEmptyFestaName = 3032,       // the name is empty once blanks and line breaks are removed
    kStoreInitialized = 3033,
    kEmptyFestaXmlPath = 3034,
    kEmptyShippedDatPath = 3035,
    kEmptyUserDatPath = 3036,
    kEmptyRowsPath = 3037,
    kNotAFestaSet = 3038,
    kStoreNotInitialized = 3039,
    kDuplicateFesta = 3040,       // two festivals of one key with equal stripped names
    kNoActiveFesta = 3041,
    kNoNextActiveFesta = 3042,
    kNoDayAtPosition = 3043,
    kEmptyFestaList = 3044,
    kEmptyFestaListPath = 3060,   // a festival list file (.fst) was given no path
    kFestaTextHasNul = 3070,      // a name or detail holds a NUL byte
    kFestaTextTooLong = 3071,     // a name or detail is longer than its limit
};

// Names and details come from files and from the festival window: no shipped text is near
// these limits, and a text past them is damage or an attack, not a festival.
const size_t kMaxFestaNameBytes = 255;
const size_t kMaxFestaDetailBytes = 1023;

}  // namespace Calendar
