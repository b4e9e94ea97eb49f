// Status codes of the core, as every action answers them and every client compares them.
// 0 is success; Win32 error values pass through unchanged. A few numbers carry two names: the
// services that answer them meant the same fault in their own words.
#pragma once
#include <cstdint>

namespace Calendar {

typedef uint32_t Status;

enum : Status {
    kOk = 0,
    kGenericFailure = 0xFFFF0000u,

    // persistence 1001-1008
    kPersistFirst = 1001,
    kPersistWrongMode = 1001,      // read from a writing medium or written to a reading one
    kPersistLoadFailed = 1002,
    kPersistSaveFailed = 1003,
    kPersistOutOfRange = 1004,     // an XML number does not fit its target
    kPersistBeginFailed = 1005,    // e.g. an XML file missing, unparsable or without "root"
    kPersistBadChecksum = 1006,
    kPersistEmptyPath = 1007,
    kPersistBadMediumType = 1008,
    kPersistLast = 1008,

    // Win32 errors of hotkey registration that the hotkey services compare against
    kHotkeyAlreadyRegistered = 1409,  // ERROR_HOTKEY_ALREADY_REGISTERED
    kHotkeyNotRegistered = 1419,      // ERROR_HOTKEY_NOT_REGISTERED

    // the festival index (crit-bit tree)
    kCritBitNoKey = 1501,
    kCritBitEmptyKey = 1502,
    kCritBitNoValue = 1503,      // value or buffer missing while its length is not 0
    kCritBitEmptyValue = 1504,   // value or buffer length 0, or a buffer of the wrong length
    kCritBitNoLeafMemory = 1505,
    kCritBitNoKeyMemory = 1506,
    kCritBitNoValueMemory = 1507,
    kCritBitNoLeafReached = 1508,  // a damaged tree
    kCritBitKeyPresent = 1509,
    kCritBitNoNodeMemory = 1510,
    kCritBitNotFound = 1511,       // empty tree, key absent, or no key with the prefix
    kCritBitNoPrefix = 1512,
    kCritBitEmptyPrefix = 1513,
    kCritBitKeysEqual = 1514,      // inside Insert only; reported as kCritBitKeyPresent
    kCritBitLeafHasNoValue = 1515,

    // core object and dispatch
    kUnknownAction = 2001,
    kInvalidAction = 2002,
    kNotInitialized = 2003,
    kAlreadyInitialized = 2004,
    kNoHostWindow = 2005,
    kNoSink = 2006,
    kAlreadySubclassed = 2007,
    kNoEventMemory = 2008,
    kRequestNotEmpty = 2009,  // an action that takes no request was given one
    kEmptyProductName = 2010,
    kBadConfigSaveMode = 2011,
    kNoModulePath = 2012,
    kBadZOrder = 2013,
    kBadStyleIndex = 2014,
    kNoCoreObject = 2015,     // a service that was given no core object
    kSchedulerNoCore = 2015,

    // the looper (the core's background tasks)
    kBadLooperSlot = 2016,
    kNoLooperTask = 2017,
    kLooperSlotFree = 2018,
    kLooperSlotTaken = 2019,
    kLooperQueueBroken = 2020,
    kLooperSweepOver = 2021,
    kNoPayloadMemory = 2023,
    kNoQueueNodeMemory = 2024,
    kLooperThreadExists = 2025,
    kSchedulerNotStarted = 2026,
    kSchedulerStarted = 2027,
    kSchedulerNoTaskTable = 2028,

    // help and text helpers
    kEmptyHelpPath = 2029,
    kNoHelpWindow = 2030,
    kNoFolderInPath = 2031,
    kNoFileName = 2032,
    // a list count in a request that the bytes after it cannot possibly hold
    kBadRequestCount = 2033,

    // the lunar and solar-term tables and the date reckoning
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

    // the festival records and the festival store; year, month and day faults
    // (kYearZero .. kBadMonthLength) are the date reckoning's own and pass through unchanged
    kBadFestaType = 3028,         // kind neither "+" nor "-", or not lunar where a lunar key is needed
    kBadWeekDaySeq = 3029,        // week sequence not in 1-6, 254, 255
    kBadRelayWeekday = 3030,      // weekday above 6
    kBadFirstWeekday = 3030,      // the week reckoning's first weekday above 6
    kBadWeekRow = 3031,           // week row outside 1-6
    kBadMinimalDays = 3031,       // the week reckoning's minimal days of a first week outside 1-7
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
    kYearRangeUnreadable = 3045,
    kBadTermTime = 3046,
    kTermTimeOutOfRange = 3047,

    // hotkeys
    kHotkeyNoCombination = 3048,  // virtual-key code and modifier mask both 0
    kHotkeyNoAction = 3049,       // action code 0
    kHotkeyNoIdLeft = 3050,
    kHotkeyEntryRegistered = 3051,
    kHotkeyEntryNotRegistered = 3052,
    kHotkeyManagerStarted = 3053,
    kHotkeyManagerNotStarted = 3054,
    kNoSuchHotkey = 3055,
    kHotkeyRollbackUnregisterFailed = 3056,
    kHotkeyRollbackRegisterFailed = 3057,

    kNoProgmanWindow = 3059,
    kEmptyFestaListPath = 3060,   // a festival list file (.fst) was given no path

    // the restrain rule of the festival categories
    kRuleNotSixKinds = 3061,
    kRuleBadKind = 3062,
    kRuleKindTwice = 3063,
    kRuleChainTooLong = 3064,

    kBadTimeSpan = 3065,
    kBadHour = 3066,
    kFestaTextHasNul = 3070,      // a name or detail holds a NUL byte
    kFestaTextTooLong = 3071,     // a name or detail is longer than its limit

    // Active Desktop
    kNoActiveDesktopObject = 4001,  // the object cannot be created
    kActiveDesktopNotHeld = 4002,
    kActiveDesktopQueryFailed = 4003,

    // the desktop hook that keeps the calendar at the bottom
    kHookNotBound = 4501,
    kHookAlreadyBound = 4502,
    kHookNoWindow = 4503,
    kHookAlreadySet = 4504,
};

}  // namespace Calendar
