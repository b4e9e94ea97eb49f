// Request codes of IAlmCore::Action and the event codes of the callback. One list makes the
// enum, the core's dispatch table and the handler declarations, so a code and its handler
// cannot drift apart.
#pragma once
#include <cstdint>

namespace Calendar {

// Every request code as (name, number), in code order; 0 is no request.
#define ALM_ACTION_LIST(X)         \
    X(TestTrigger, -1)             \
    X(SysInitialize, 1)            \
    X(SysFinalize, 2)              \
    X(GetAppConfig, 3)             \
    X(SetAppConfig, 4)             \
    X(GetDisplayStatus, 5)         \
    X(SetDisplayStatus, 6)         \
    X(GetSolarMonthDays, 7)        \
    X(GetWeekday, 8)               \
    X(SolarToLunar, 9)             \
    X(GetSolarTerm, 10)            \
    X(GetDateGanZhi, 11)           \
    X(GetYearAnimal, 12)           \
    X(GetHotSeasonInfo, 13)        \
    X(GetDay9PeriodInfo, 14)       \
    X(GetBaiuInfo, 15)             \
    X(GetFestaList, 16)            \
    X(GetRelayFestaList, 17)       \
    X(GetWeekOfYear, 18)           \
    X(SetFestaList, 19)            \
    X(SetRelayFestaList, 20)       \
    X(GetPathFileName, 21)         \
    X(GetSolarDateFestas, 22)      \
    X(GetLunarDateFestas, 23)      \
    X(GetPathFolder, 24)           \
    X(FlushFestaCache, 25)         \
    X(UnregisterAllHotkeys, 26)    \
    X(GetSolarYearRange, 27)       \
    X(SetAutoStart, 28)            \
    X(GetEmbedParent, 29)          \
    X(ReapplyHotkeys, 30)          \
    X(GetHotkeyList, 31)           \
    X(SetHotkeyList, 32)           \
    X(IsHotkeyRegistered, 33)      \
    X(SplitLongWords, 34)          \
    X(BuildFestaIndex, 35)         \
    X(RemoveFestaIndex, 36)        \
    X(SearchFestaIndex, 37)        \
    X(ClearFestaIndex, 38)         \
    X(CompareFestaKeys, 39)        \
    X(CompareRelayFestaKeys, 40)   \
    X(ExportFestaList, 41)         \
    X(ImportFestaList, 42)         \
    X(IsActiveDesktopOn, 43)       \
    X(GetAboutTexts, 44)           \
    X(TrimWorkingSet, 45)          \
    X(GetDefaultDisplayWidth, 46)  \
    X(ShowHelp, 47)                \
    X(ParseFestaRestrainRule, 48)  \
    X(MarkRestrainCategory, 49)    \
    X(ClearRestrainMarks, 50)      \
    X(TestRestrainCategory, 51)    \
    X(WriteBytesToFile, 52)        \
    X(ReadBytesFromFile, 53)       \
    X(SecondsToTimeSpan, 54)       \
    X(TimeSpanToSeconds, 55)       \
    X(RefreshDesktopWindow, 56)    \
    X(SaveDisplayStatus, 57)       \
    X(GetHourGanZhi, 58)           \
    X(GetStarSign, 59)             \
    X(ParseFestaEnableList, 60)

enum ActionCode : int32_t {
#define ALM_ACTION_ENUMERATOR(name, number) name = number,
    ALM_ACTION_LIST(ALM_ACTION_ENUMERATOR)
#undef ALM_ACTION_ENUMERATOR
};

// The list is in code order, so its ends are its first and last entries.
const int32_t kFirstActionCode = TestTrigger;
const int32_t kLastActionCode = ParseFestaEnableList;

// Events the core posts to the callback besides the hotkey actions below.
enum CoreEventCode : int32_t {
    WindowMessage = -2,
    DateChanged = 2000,
};

// What a hotkey does, delivered to the callback as its event code. The core stores and
// delivers the code; the main program carries it out.
enum HotkeyActionCode : uint32_t {
    TempUnlock = 1000,
    ShrinkCalendar = 1001,
    EnlargeCalendar = 1002,
    ResetCalendarSize = 1003,
    JumpToDate = 1004,
    ShowToday = 1005,
    PrevMonth = 1006,
    NextMonth = 1007,
    PrevYear = 1008,
    NextYear = 1009,
    ToggleLock = 1010,
    RunProgram = 1011,      // the program's path and its arguments joined by "|"
    PowerShutdown = 1012,   // the delay in seconds as decimal text; 0 or empty: at once
    PowerRestart = 1013,
    PowerStandby = 1014,
    PowerHibernate = 1015,
};

}  // namespace Calendar
