// The handlers of the action protocol, one per request code, named On + the code's name.
#pragma once
#include "ByteStream.h"
#include "Status.h"

namespace Calendar {

class CAlmacore;

// Every request code, in code order.
#define ALM_ACTION_CODES(X)                                                                            \
    X(TestTrigger) X(SysInitialize) X(SysFinalize) X(GetAppConfig) X(SetAppConfig) X(GetDisplayStatus) \
    X(SetDisplayStatus) X(GetSolarMonthDays) X(GetWeekday) X(SolarToLunar) X(GetSolarTerm)             \
    X(GetDateGanZhi) X(GetYearAnimal) X(GetHotSeasonInfo) X(GetDay9PeriodInfo) X(GetBaiuInfo)          \
    X(GetFestaList) X(GetRelayFestaList) X(GetWeekOfYear) X(SetFestaList) X(SetRelayFestaList)         \
    X(GetPathFileName) X(GetSolarDateFestas) X(GetLunarDateFestas) X(GetPathFolder) X(FlushFestaCache) \
    X(UnregisterAllHotkeys) X(GetSolarYearRange) X(SetAutoStart) X(GetEmbedParent) X(ReapplyHotkeys)   \
    X(GetHotkeyList) X(SetHotkeyList) X(IsHotkeyRegistered) X(SplitLongWords) X(BuildFestaIndex)       \
    X(RemoveFestaIndex) X(SearchFestaIndex) X(ClearFestaIndex) X(CompareFestaKeys)                     \
    X(CompareRelayFestaKeys) X(ExportFestaList) X(ImportFestaList) X(IsActiveDesktopOn)                \
    X(GetAboutTexts) X(TrimWorkingSet) X(GetDefaultDisplayWidth) X(ShowHelp)                           \
    X(ParseFestaRestrainRule) X(MarkRestrainCategory) X(ClearRestrainMarks) X(TestRestrainCategory)    \
    X(WriteBytesToFile) X(ReadBytesFromFile) X(SecondsToTimeSpan) X(TimeSpanToSeconds)                 \
    X(RefreshDesktopWindow) X(SaveDisplayStatus) X(GetHourGanZhi) X(GetStarSign)                       \
    X(ParseFestaEnableList)

typedef Status (*ActionHandler)(CAlmacore& core, CByteStream& in, CByteStream& out);

#define ALM_DECLARE_HANDLER(name) Status On##name(CAlmacore& core, CByteStream& in, CByteStream& out);
ALM_ACTION_CODES(ALM_DECLARE_HANDLER)
#undef ALM_DECLARE_HANDLER

}  // namespace Calendar
