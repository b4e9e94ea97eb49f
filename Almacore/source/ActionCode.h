// Request codes of IAlmCore::Action and the event codes of the callback.
#pragma once
#include <cstdint>

namespace Calendar {

// The numbers travel in requests, so an existing code must keep its value. The codes run without a
// gap from 1 to 60; -1 is the test request and 0 names nothing.
enum ActionCode : int32_t {
    TestTrigger = -1,
    SysInitialize = 1,
    SysFinalize = 2,
    GetAppConfig = 3,
    SetAppConfig = 4,
    GetDisplayStatus = 5,
    SetDisplayStatus = 6,
    GetSolarMonthDays = 7,
    GetWeekday = 8,
    SolarToLunar = 9,
    GetSolarTerm = 10,
    GetDateGanZhi = 11,
    GetYearAnimal = 12,
    GetHotSeasonInfo = 13,
    GetDay9PeriodInfo = 14,
    GetBaiuInfo = 15,
    GetFestaList = 16,
    GetRelayFestaList = 17,
    GetWeekOfYear = 18,
    SetFestaList = 19,
    SetRelayFestaList = 20,
    GetPathFileName = 21,
    GetSolarDateFestas = 22,
    GetLunarDateFestas = 23,
    GetPathFolder = 24,
    FlushFestaCache = 25,
    UnregisterAllHotkeys = 26,
    GetSolarYearRange = 27,
    SetAutoStart = 28,
    GetEmbedParent = 29,
    ReapplyHotkeys = 30,
    GetHotkeyList = 31,
    SetHotkeyList = 32,
    IsHotkeyRegistered = 33,
    SplitLongWords = 34,
    BuildFestaIndex = 35,
    RemoveFestaIndex = 36,
    SearchFestaIndex = 37,
    ClearFestaIndex = 38,
    CompareFestaKeys = 39,
    CompareRelayFestaKeys = 40,
    ExportFestaList = 41,
    ImportFestaList = 42,
    IsActiveDesktopOn = 43,
    GetAboutTexts = 44,
    TrimWorkingSet = 45,
    GetDefaultDisplayWidth = 46,
    ShowHelp = 47,
    ParseFestaRestrainRule = 48,
    MarkRestrainCategory = 49,
    ClearRestrainMarks = 50,
    TestRestrainCategory = 51,
    WriteBytesToFile = 52,
    ReadBytesFromFile = 53,
    SecondsToTimeSpan = 54,
    TimeSpanToSeconds = 55,
    RefreshDesktopWindow = 56,
    SaveDisplayStatus = 57,
    GetHourGanZhi = 58,
    GetStarSign = 59,
    ParseFestaEnableList = 60,
};

// Both bounds are inclusive. The range also takes in 0, so lying inside it does not prove that a
// code exists.
const int32_t kFirstActionCode = -1;
// Must rise with the last enumerator: a code 61 added above would lie outside the range while this
// stays at 60.
const int32_t kLastActionCode = 60;

// Kept apart from the request codes: -2 and 2000 both lie outside -1 to 60, so no number has two
// meanings.
enum CoreEventCode : int32_t {
    WindowMessage = -2,
    DateChanged = 2000,
};

// Window messages the core posts or receives.
const uint32_t WM_CORE_NOTIFY = 0x0400 + 1;      // WM_USER + 1
// The offset must differ from that of WM_CORE_NOTIFY, or a window procedure could not tell the two
// messages apart.
const uint32_t WM_DESKTOP_REPAINT = 0x0400 + 2;  // WM_USER + 2

}  // namespace Calendar
