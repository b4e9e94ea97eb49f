// One wrapper per action of the core, named after its action code. Each returns the action's
// 32-bit status (a list wrapper its result record, whose first field is the status); the
// answer fields are written only on status 0. Before the core is started, and after it was
// ended, every wrapper returns 2003 and touches nothing.
//
// Years are 32-bit, months, days and hours bytes; booleans are 16-bit (kTrue = -1).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ActionStructs.h"

namespace CoreClient {

class CoreStream;

// Start-up, settings, system
ClientStatus GetAppConfig(AppConfig& config, VBool useDefaults);
ClientStatus SetAppConfig(const AppConfig& config);
ClientStatus GetDisplayStatus(DisplayStatus& status, VBool useDefaults);
// The position is not sent: the core keeps where the window stands now.
ClientStatus SetDisplayStatus(const DisplayStatus& status, VBool previewOnly);
// Saves the record, position included, without applying it.
ClientStatus SaveDisplayStatus(const DisplayStatus& status);
ClientStatus GetPathFileName(const std::wstring& path, VBool parentIfEmpty, std::wstring& name);
ClientStatus GetPathFolder(const std::wstring& path, std::wstring& folder);
ClientStatus SetAutoStart(VBool on);
ClientStatus GetEmbedParent(int32_t& window, VBool& desktopMode);
ClientStatus SplitLongWords(int32_t value, int32_t& highWord, int32_t& lowWord);
ClientStatus IsActiveDesktopOn(VBool& on);
ClientStatus GetAboutTexts(std::wstring (&texts)[5]);
ClientStatus TrimWorkingSet();
ClientStatus GetDefaultDisplayWidth(int32_t& width);
ClientStatus ShowHelp(const std::wstring& helpFile, int32_t& helpWindow);
ClientStatus RefreshDesktopWindow();
ClientStatus TestTrigger();

// Calendar
ClientStatus GetSolarMonthDays(int32_t year, uint8_t month, uint8_t& days);
ClientStatus GetWeekday(int32_t year, uint8_t month, uint8_t day, uint8_t& weekday);
ClientStatus SolarToLunar(int32_t year, uint8_t month, uint8_t day, int32_t& lunarYear, uint8_t& lunarMonth,
                          VBool& leap, uint8_t& lunarDay, uint8_t& lunarMonthDays);
ClientStatus GetSolarTerm(int32_t year, uint8_t month, uint8_t day, uint8_t& term, uint8_t& daysToNext,
                          std::wstring& timeOfDay);
ClientStatus GetDateGanZhi(int32_t year, uint8_t month, uint8_t day, std::wstring& yearPillar,
                           std::wstring& monthPillar, std::wstring& dayPillar);
ClientStatus GetYearAnimal(int32_t lunarYear, std::wstring& animal);
ClientStatus GetHotSeasonInfo(int32_t year, uint8_t month, uint8_t day, uint8_t& period, uint8_t& length,
                              uint8_t& dayWithin, uint8_t& daysToNext);
ClientStatus GetDay9PeriodInfo(int32_t year, uint8_t month, uint8_t day, uint8_t& nine, uint8_t& dayWithin,
                               uint8_t& daysToNext);
ClientStatus GetBaiuInfo(int32_t year, uint8_t month, uint8_t day, uint8_t& length, uint8_t& dayWithin,
                         uint8_t& daysToNext);
ClientStatus GetWeekOfYear(int32_t year, uint8_t month, uint8_t day, int32_t& week, int32_t& weekYear);
ClientStatus GetSolarYearRange(int32_t& firstYear, int32_t& lastYear);
ClientStatus SecondsToTimeSpan(int32_t seconds, TimeSpan& span);
ClientStatus TimeSpanToSeconds(const TimeSpan& span, int32_t& seconds);
ClientStatus GetHourGanZhi(int32_t year, uint8_t month, uint8_t day, uint8_t hour, std::wstring& hourPillar);
ClientStatus GetStarSign(int32_t year, uint8_t month, uint8_t day, std::wstring& sign);

// Festivals. The Gregorian and the lunar fixed-date rows are kept in two lists; the wire's kind
// byte is written from the list (1 Gregorian, 0 lunar) and sorts received rows back.
FestaListResult GetFestaList(VBool fromDataFolder);
RelayFestaListResult GetRelayFestaList(VBool fromDataFolder);
ClientStatus SetFestaList(const std::vector<FestaRow>& solar, const std::vector<FestaRow>& lunar);
ClientStatus SetRelayFestaList(const std::vector<RelayFestaRow>& relay);
// Status 3041 (with the days to the next date that has entries) when the day has none.
DayFestaResult GetSolarDateFestas(int32_t year, uint8_t month, uint8_t day, VBool firstOnly);
DayFestaResult GetLunarDateFestas(int32_t lunarYear, uint8_t lunarMonth, VBool leap, uint8_t lunarDay,
                                  VBool firstOnly);
ClientStatus FlushFestaCache();
ClientStatus BuildFestaIndex(const std::wstring& name, int32_t index);
ClientStatus RemoveFestaIndex(const std::wstring& name);
IndexListResult SearchFestaIndex(const std::wstring& text);
ClientStatus ClearFestaIndex();
ClientStatus CompareFestaKeys(uint8_t month1, uint8_t day1, VBool isLunar1, uint8_t month2, uint8_t day2,
                              VBool isLunar2, VBool& firstBeforeSecond);
ClientStatus CompareRelayFestaKeys(uint8_t month1, uint8_t sequence1, uint8_t weekday1, uint8_t month2,
                                   uint8_t sequence2, uint8_t weekday2, VBool& firstBeforeSecond);
ClientStatus ExportFestaList(const std::wstring& path, const std::vector<FestaRow>& solar,
                             const std::vector<FestaRow>& lunar, const std::vector<RelayFestaRow>& relay);
FestaImportResult ImportFestaList(const std::wstring& path);

// Hotkeys. The two that register answer their failed rows only when the status is not 0.
ClientStatus UnregisterAllHotkeys();
HotkeyFailResult ReapplyHotkeys(VBool mode);
HotkeyListResult GetHotkeyList(VBool shippedDefaults);
HotkeyFailResult SetHotkeyList(const std::vector<HotkeyRow>& rows, VBool mode);
ClientStatus IsHotkeyRegistered(int32_t virtualKey, int32_t modifiers, VBool& registered);

// Visibility rule
ByteListResult ParseFestaRestrainRule(const std::wstring& rule);
ClientStatus MarkRestrainCategory(uint8_t infoType);
ClientStatus ClearRestrainMarks();
ClientStatus TestRestrainCategory(uint8_t infoType, VBool& suppressed);
ByteListResult ParseFestaEnableList(const std::wstring& list);

// Byte files of the main program, through a stream object of the caller's: every byte of
// `bytes` is written after the path; reading clears `bytes` and fills it with the file's bytes.
ClientStatus WriteBytesToFile(const std::wstring& path, CoreStream& bytes);
ClientStatus ReadBytesFromFile(const std::wstring& path, CoreStream& bytes);

}  // namespace CoreClient
