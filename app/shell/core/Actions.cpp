// Each wrapper writes its request fields and reads its answer fields in wire order; the shared
// sequence around them is CallAction's.
#include "Actions.h"

#include "ActionCodes.h"
#include "CoreWire.h"
#include "ErrCodes.h"
#include "RowCodecs.h"
#include "TextTrim.h"

namespace CoreClient {

namespace {

// An action without request and answer fields.
ClientStatus CallBare(int32_t code) { return CallAction(code, nullptr, nullptr); }

}  // namespace

// --- Start-up, settings, system ----------------------------------------------------------

ClientStatus GetAppConfig(AppConfig& config, VBool useDefaults) {
    // useDefaults is only passed on; the wrapper itself holds no default values.
    return CallAction(ActionCodes::GetAppConfig, [&](Request& r) { r.Flag(useDefaults); },
                      [&](Answer& a) { ReadAppConfig(a, config); });
}

ClientStatus SetAppConfig(const AppConfig& config) {
    return CallAction(ActionCodes::SetAppConfig, [&](Request& r) { WriteAppConfig(r, config); }, nullptr);
}

ClientStatus GetDisplayStatus(DisplayStatus& status, VBool useDefaults) {
    return CallAction(ActionCodes::GetDisplayStatus, [&](Request& r) { r.Flag(useDefaults); }, [&](Answer& a) {
        // The position is read here and not in the shared helper, because SetDisplayStatus uses a
        // layout without it. The fields go straight into the caller's record, with no temporary
        // copy in this wrapper.
        a.Long(status.m_iPosX).Long(status.m_iPosY);
        ReadDisplayStatusAfterPosition(a, status);
    });
}

ClientStatus SetDisplayStatus(const DisplayStatus& status, VBool previewOnly) {
    return CallAction(ActionCodes::SetDisplayStatus, [&](Request& r) {
        // No position is sent: the preview flag stands first and the shared tail follows. The
        // m_iPosX and m_iPosY of the record therefore have no effect in this call, unlike in
        // SaveDisplayStatus.
        r.Flag(previewOnly);
        WriteDisplayStatusAfterPosition(r, status);
    }, nullptr);
}

ClientStatus SaveDisplayStatus(const DisplayStatus& status) {
    return CallAction(ActionCodes::SaveDisplayStatus, [&](Request& r) {
        // Same layout as the answer of GetDisplayStatus, position first and then the shared tail,
        // so a change to one has to be matched in the other.
        r.Long(status.m_iPosX).Long(status.m_iPosY);
        WriteDisplayStatusAfterPosition(r, status);
    }, nullptr);
}

ClientStatus GetPathFileName(const std::wstring& path, VBool parentIfEmpty, std::wstring& name) {
    // The path goes out as given, without the trimming that ExportFestaList and ImportFestaList
    // do.
    return CallAction(ActionCodes::GetPathFileName, [&](Request& r) { r.Text(path).Flag(parentIfEmpty); },
                      [&](Answer& a) { a.Text(name); });
}

ClientStatus GetPathFolder(const std::wstring& path, std::wstring& folder) {
    return CallAction(ActionCodes::GetPathFolder, [&](Request& r) { r.Text(path); },
                      [&](Answer& a) { a.Text(folder); });
}

ClientStatus SetAutoStart(VBool on) {
    return CallAction(ActionCodes::SetAutoStart, [&](Request& r) { r.Flag(on); }, nullptr);
}

ClientStatus GetEmbedParent(int32_t& window, VBool& desktopMode) {
    return CallAction(ActionCodes::GetEmbedParent, nullptr, [&](Answer& a) { a.Long(window).Flag(desktopMode); });
}

ClientStatus SplitLongWords(int32_t value, int32_t& highWord, int32_t& lowWord) {
    // The high word comes first in the answer. Both outputs are int32_t, so the compiler would not
    // notice if they were swapped here or by a caller.
    return CallAction(ActionCodes::SplitLongWords, [&](Request& r) { r.Long(value); },
                      [&](Answer& a) { a.Long(highWord).Long(lowWord); });
}

ClientStatus IsActiveDesktopOn(VBool& on) {
    // True only for the byte 1: the one answer not read by a non-zero test.
    return CallAction(ActionCodes::IsActiveDesktopOn, nullptr, [&](Answer& a) {
        // Starts at 0, so the flag would come out False if the read left the byte untouched.
        uint8_t byte = 0;
        a.Byte(byte);
        // A byte of 2 gives kFalse here. The result is spelled as kTrue or kFalse because True is
        // -1 in this program, not the 1 of a C++ bool.
        on = byte == 1 ? kTrue : kFalse;
    });
}

ClientStatus GetAboutTexts(std::wstring (&texts)[5]) {
    return CallAction(ActionCodes::GetAboutTexts, nullptr, [&](Answer& a) {
        // The parameter is a reference to an array of exactly five, so the loop takes five texts
        // in array order. Changing that size also changes how much of the answer is read.
        for (std::wstring& text : texts) a.Text(text);
    });
}

ClientStatus TrimWorkingSet() { return CallBare(ActionCodes::TrimWorkingSet); }

ClientStatus GetDefaultDisplayWidth(int32_t& width) {
    return CallAction(ActionCodes::GetDefaultDisplayWidth, nullptr, [&](Answer& a) { a.Long(width); });
}

ClientStatus ShowHelp(const std::wstring& helpFile, int32_t& helpWindow) {
    return CallAction(ActionCodes::ShowHelp, [&](Request& r) { r.Text(helpFile); },
                      [&](Answer& a) { a.Long(helpWindow); });
}

ClientStatus RefreshDesktopWindow() { return CallBare(ActionCodes::RefreshDesktopWindow); }
ClientStatus TestTrigger() { return CallBare(ActionCodes::TestTrigger); }

// --- Calendar ----------------------------------------------------------------------------

ClientStatus GetSolarMonthDays(int32_t year, uint8_t month, uint8_t& days) {
    // No day belongs to this request, so year and month are written singly instead of through
    // Date.
    return CallAction(ActionCodes::GetSolarMonthDays, [&](Request& r) { r.Long(year).Byte(month); },
                      [&](Answer& a) { a.Byte(days); });
}

ClientStatus GetWeekday(int32_t year, uint8_t month, uint8_t day, uint8_t& weekday) {
    return CallAction(ActionCodes::GetWeekday, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Byte(weekday); });
}

ClientStatus SolarToLunar(int32_t year, uint8_t month, uint8_t day, int32_t& lunarYear, uint8_t& lunarMonth,
                          VBool& leap, uint8_t& lunarDay, uint8_t& lunarMonthDays) {
    // The leap flag sits between the month and the day, in the same place as in the request of
    // GetLunarDateFestas. It has to be kept with the month: a leap month shares its number with
    // the regular month before it.
    return CallAction(ActionCodes::SolarToLunar, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Long(lunarYear).Byte(lunarMonth).Flag(leap).Byte(lunarDay).Byte(lunarMonthDays); });
}

ClientStatus GetSolarTerm(int32_t year, uint8_t month, uint8_t day, uint8_t& term, uint8_t& daysToNext,
                          std::wstring& timeOfDay) {
    return CallAction(ActionCodes::GetSolarTerm, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Byte(term).Byte(daysToNext).Text(timeOfDay); });
}

ClientStatus GetDateGanZhi(int32_t year, uint8_t month, uint8_t day, std::wstring& yearPillar,
                           std::wstring& monthPillar, std::wstring& dayPillar) {
    // The pillars arrive as year, month, day, three texts that would swap without a compiler
    // error. The hour's pillar is a separate action, GetHourGanZhi.
    return CallAction(ActionCodes::GetDateGanZhi, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Text(yearPillar).Text(monthPillar).Text(dayPillar); });
}

ClientStatus GetYearAnimal(int32_t lunarYear, std::wstring& animal) {
    // Takes the lunar year, as SolarToLunar gives it. A January date still belongs to the lunar
    // year before: 15 January 2024 lies in lunar 2023.
    return CallAction(ActionCodes::GetYearAnimal, [&](Request& r) { r.Long(lunarYear); },
                      [&](Answer& a) { a.Text(animal); });
}

ClientStatus GetHotSeasonInfo(int32_t year, uint8_t month, uint8_t day, uint8_t& period, uint8_t& length,
                              uint8_t& dayWithin, uint8_t& daysToNext) {
    // The three season queries look alike but differ in layout. This one answers period, length,
    // day within and days to next; GetDay9PeriodInfo has no length, and GetBaiuInfo has no period
    // and starts with the length. All are bytes, so a wrong order would go unnoticed.
    return CallAction(ActionCodes::GetHotSeasonInfo, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Byte(period).Byte(length).Byte(dayWithin).Byte(daysToNext); });
}

ClientStatus GetDay9PeriodInfo(int32_t year, uint8_t month, uint8_t day, uint8_t& nine, uint8_t& dayWithin,
                               uint8_t& daysToNext) {
    return CallAction(ActionCodes::GetDay9PeriodInfo, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Byte(nine).Byte(dayWithin).Byte(daysToNext); });
}

ClientStatus GetBaiuInfo(int32_t year, uint8_t month, uint8_t day, uint8_t& length, uint8_t& dayWithin,
                         uint8_t& daysToNext) {
    return CallAction(ActionCodes::GetBaiuInfo, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Byte(length).Byte(dayWithin).Byte(daysToNext); });
}

ClientStatus GetWeekOfYear(int32_t year, uint8_t month, uint8_t day, int32_t& week, int32_t& weekYear) {
    // The week comes with its own year, because days around New Year can fall in a week of the
    // neighbouring year. Under ISO 8601, for example, 30 December 2024 is in week 1 of 2025.
    return CallAction(ActionCodes::GetWeekOfYear, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Long(week).Long(weekYear); });
}

ClientStatus GetSolarYearRange(int32_t& firstYear, int32_t& lastYear) {
    return CallAction(ActionCodes::GetSolarYearRange, nullptr, [&](Answer& a) { a.Long(firstYear).Long(lastYear); });
}

ClientStatus SecondsToTimeSpan(int32_t seconds, TimeSpan& span) {
    // For 93784 seconds the parts are 1 day, 2 hours, 3 minutes and 4 seconds. Days need the
    // 32-bit field, as INT32_MAX seconds is 24855 days. The return value is a status with 0 for
    // success; where a bool is wanted, as in TimeSpanSplit, it must be compared with 0, since a
    // direct conversion would turn success into false.
    return CallAction(ActionCodes::SecondsToTimeSpan, [&](Request& r) { r.Long(seconds); },
                      [&](Answer& a) { a.Long(span.m_lngDays).Byte(span.m_byHours).Byte(span.m_byMinutes).Byte(span.m_bySeconds); });
}

ClientStatus TimeSpanToSeconds(const TimeSpan& span, int32_t& seconds) {
    // Writes the parts in the order SecondsToTimeSpan reads them. The 32-bit result can hold at
    // most 24855 whole days, although m_lngDays can hold far more.
    return CallAction(ActionCodes::TimeSpanToSeconds,
                      [&](Request& r) { r.Long(span.m_lngDays).Byte(span.m_byHours).Byte(span.m_byMinutes).Byte(span.m_bySeconds); },
                      [&](Answer& a) { a.Long(seconds); });
}

ClientStatus GetHourGanZhi(int32_t year, uint8_t month, uint8_t day, uint8_t hour, std::wstring& hourPillar) {
    // The full date goes along with the hour, because the hour's pillar depends on the day's.
    return CallAction(ActionCodes::GetHourGanZhi, [&](Request& r) { r.Date(year, month, day).Byte(hour); },
                      [&](Answer& a) { a.Text(hourPillar); });
}

ClientStatus GetStarSign(int32_t year, uint8_t month, uint8_t day, std::wstring& sign) {
    return CallAction(ActionCodes::GetStarSign, [&](Request& r) { r.Date(year, month, day); },
                      [&](Answer& a) { a.Text(sign); });
}

// --- Festivals ---------------------------------------------------------------------------

FestaListResult GetFestaList(VBool fromDataFolder) {
    FestaListResult result;
    // The flag goes out through NonZero, not through Flag as in GetAppConfig. Keep the writer as
    // it is unless the request's wire form has been checked.
    result.status = CallAction(ActionCodes::GetFestaList, [&](Request& r) { r.NonZero(fromDataFolder); },
                               [&](Answer& a) { ReadFixedFestaRows(a, result.solar, result.lunar); });
    // Rebuilds the whole result with the status alone, so rows the reader may already have added
    // do not reach the caller.
    if (result.status != 0) result = FestaListResult{result.status, {}, {}};
    return result;
}

RelayFestaListResult GetRelayFestaList(VBool fromDataFolder) {
    RelayFestaListResult result;
    result.status = CallAction(ActionCodes::GetRelayFestaList, [&](Request& r) { r.NonZero(fromDataFolder); },
                               [&](Answer& a) { ReadRelayFestaRows(a, result.relay); });
    if (result.status != 0) result.relay.clear();
    return result;
}

ClientStatus SetFestaList(const std::vector<FestaRow>& solar, const std::vector<FestaRow>& lunar) {
    // Both vectors follow the list convention with an empty row at element 0: two festivals make a
    // vector of size 3. A row put at element 0 would not count as part of the list.
    return CallAction(ActionCodes::SetFestaList, [&](Request& r) { WriteFixedFestaRows(r, solar, lunar); }, nullptr);
}

ClientStatus SetRelayFestaList(const std::vector<RelayFestaRow>& relay) {
    return CallAction(ActionCodes::SetRelayFestaList, [&](Request& r) { WriteRelayFestaRows(r, relay); }, nullptr);
}

namespace {
// The two day-festival actions answer the same way: the days to the next date with entries,
// then the rows; no row becomes the client's own 3041, which keeps that byte.
DayFestaResult CallDayFestas(int32_t code, const RequestWriter& write, VBool firstOnly) {
    DayFestaResult result;
    // Set inside the reader and tested after the call, because the status that decides its use is
    // known only once CallAction returns.
    bool none = false;
    result.status = CallAction(code, write, [&](Answer& a) {
        int32_t count = 0;
        a.Byte(result.daysToNext).Count(count);
        none = count == 0;
        // With firstOnly a count of 5 becomes 1, and the other four rows stay unread. The test is
        // against kTrue, so a plain 1 passed as the flag still reads every row.
        if (firstOnly == kTrue && count > 1) count = 1;
        ReadDayFestaRows(a, count, result.rows);
    });
    // Applied only to a status of 0, so that an error from the call is not hidden behind 3041.
    if (result.status == 0 && none) result.status = kNoDayFestas;
    // Comes after the 3041 step, so it covers that case too. Only the rows are cleared; rebuilding
    // the result as GetFestaList does would lose daysToNext.
    if (result.status != 0) result.rows.clear();
    return result;
}
}  // namespace

DayFestaResult GetSolarDateFestas(int32_t year, uint8_t month, uint8_t day, VBool firstOnly) {
    return CallDayFestas(ActionCodes::GetSolarDateFestas, [&](Request& r) { r.Date(year, month, day); }, firstOnly);
}

DayFestaResult GetLunarDateFestas(int32_t lunarYear, uint8_t lunarMonth, VBool leap, uint8_t lunarDay,
                                  VBool firstOnly) {
    // Written field by field, because the leap flag stands between month and day.
    return CallDayFestas(ActionCodes::GetLunarDateFestas,
                         [&](Request& r) { r.Long(lunarYear).Byte(lunarMonth).NonZero(leap).Byte(lunarDay); }, firstOnly);
}

ClientStatus FlushFestaCache() { return CallBare(ActionCodes::FlushFestaCache); }

ClientStatus BuildFestaIndex(const std::wstring& name, int32_t index) {
    return CallAction(ActionCodes::BuildFestaIndex, [&](Request& r) { r.Text(name).Long(index); }, nullptr);
}

ClientStatus RemoveFestaIndex(const std::wstring& name) {
    // The request carries the name without an index, so a caller cannot single out one number
    // under that name.
    return CallAction(ActionCodes::RemoveFestaIndex, [&](Request& r) { r.Text(name); }, nullptr);
}

IndexListResult SearchFestaIndex(const std::wstring& text) {
    IndexListResult result;
    result.status = CallAction(ActionCodes::SearchFestaIndex, [&](Request& r) { r.Text(text); },
                               [&](Answer& a) { ReadLongList(a, result.indices); });
    // On success the indices stand at 1..n as in the other lists, so a loop runs from 1 to
    // SafeUpperBoundLongs; after a failure that bound is 0 and the loop does not run.
    if (result.status != 0) result.indices.clear();
    return result;
}

ClientStatus ClearFestaIndex() { return CallBare(ActionCodes::ClearFestaIndex); }

ClientStatus CompareFestaKeys(uint8_t month1, uint8_t day1, VBool isLunar1, uint8_t month2, uint8_t day2,
                              VBool isLunar2, VBool& firstBeforeSecond) {
    // The kind byte: 1 Gregorian, 0 lunar.
    auto kind = [](VBool isLunar) -> uint8_t { return isLunar == kTrue ? 0 : 1; };
    return CallAction(ActionCodes::CompareFestaKeys,
                      [&](Request& r) {
                          // Each key travels as month, day, kind. Lunar 1/1 against Gregorian 2/14
                          // gives the bytes 1, 1, 0, 2, 14, 1. Only kTrue counts as lunar, so a
                          // plain 1 would be sent as Gregorian.
                          r.Byte(month1).Byte(day1).Byte(kind(isLunar1)).Byte(month2).Byte(day2).Byte(kind(isLunar2));
                      },
                      [&](Answer& a) { a.Flag(firstBeforeSecond); });
}

ClientStatus CompareRelayFestaKeys(uint8_t month1, uint8_t sequence1, uint8_t weekday1, uint8_t month2,
                                   uint8_t sequence2, uint8_t weekday2, VBool& firstBeforeSecond) {
    return CallAction(ActionCodes::CompareRelayFestaKeys,
                      [&](Request& r) {
                          // The week sequence goes before the weekday, matching a weekday-relative
                          // FestaRow, where m_byDay holds the sequence. There is no kind byte in
                          // these keys.
                          r.Byte(month1).Byte(sequence1).Byte(weekday1).Byte(month2).Byte(sequence2).Byte(weekday2);
                      },
                      [&](Answer& a) { a.Flag(firstBeforeSecond); });
}

ClientStatus ExportFestaList(const std::wstring& path, const std::vector<FestaRow>& solar,
                             const std::vector<FestaRow>& lunar, const std::vector<RelayFestaRow>& relay) {
    return CallAction(ActionCodes::ExportFestaList, [&](Request& r) {
        // The path is trimmed here, so callers can pass the text of an input box as it is. The
        // lists follow as solar, lunar, relay, the order in which ImportFestaList reads them.
        r.Text(TrimSpaces(path));
        WriteFixedFestaRows(r, solar, lunar);
        WriteRelayFestaRows(r, relay);
    }, nullptr);
}

FestaImportResult ImportFestaList(const std::wstring& path) {
    FestaImportResult result;
    result.status = CallAction(ActionCodes::ImportFestaList, [&](Request& r) { r.Text(TrimSpaces(path)); },
                               [&](Answer& a) {
                                   // The answer is one run of fields, so the fixed-date lists have
                                   // to be read before the relay list; in the other order the rows
                                   // would be decoded from the wrong bytes.
                                   ReadFixedFestaRows(a, result.solar, result.lunar);
                                   ReadRelayFestaRows(a, result.relay);
                               });
    // The three lists are dropped together, so a failed import never hands over a part of them.
    if (result.status != 0) result = FestaImportResult{result.status, {}, {}, {}};
    return result;
}

// --- Hotkeys -----------------------------------------------------------------------------

ClientStatus UnregisterAllHotkeys() { return CallBare(ActionCodes::UnregisterAllHotkeys); }

HotkeyFailResult ReapplyHotkeys(VBool mode) {
    HotkeyFailResult result;
    // The rows name hotkeys that failed, so they are read with OnFailure. For the same reason a
    // non-zero status does not clear them here, unlike in GetHotkeyList.
    result.status = CallAction(ActionCodes::ReapplyHotkeys, [&](Request& r) { r.Flag(mode); },
                               [&](Answer& a) { ReadHotkeyFailRows(a, result.rows); }, AnswerWhen::OnFailure);
    return result;
}

HotkeyListResult GetHotkeyList(VBool shippedDefaults) {
    HotkeyListResult result;
    result.status = CallAction(ActionCodes::GetHotkeyList, [&](Request& r) { r.Flag(shippedDefaults); },
                               [&](Answer& a) { ReadHotkeyRows(a, result.rows); });
    // Here rows mean something only with status 0, so a failure leaves the list empty and its safe
    // upper bound 0.
    if (result.status != 0) result.rows.clear();
    return result;
}

HotkeyFailResult SetHotkeyList(const std::vector<HotkeyRow>& rows, VBool mode) {
    HotkeyFailResult result;
    // The mode goes before the rows. As in ReapplyHotkeys, the answer lists failed hotkeys and is
    // kept with a non-zero status, so callers should look at the rows precisely when the call did
    // not succeed.
    result.status = CallAction(ActionCodes::SetHotkeyList, [&](Request& r) {
        r.Flag(mode);
        WriteHotkeyRows(r, rows);
    }, [&](Answer& a) { ReadHotkeyFailRows(a, result.rows); }, AnswerWhen::OnFailure);
    return result;
}

ClientStatus IsHotkeyRegistered(int32_t virtualKey, int32_t modifiers, VBool& registered) {
    return CallAction(ActionCodes::IsHotkeyRegistered, [&](Request& r) { r.Long(virtualKey).Long(modifiers); },
                      [&](Answer& a) { a.Flag(registered); });
}

// --- Visibility rule ---------------------------------------------------------------------

namespace {
// Shared by the two rule parsers, which differ only in the action code: one text goes out and a
// list of bytes comes back, emptied on failure.
ByteListResult CallByteList(int32_t code, const std::wstring& text) {
    ByteListResult result;
    result.status = CallAction(code, [&](Request& r) { r.Text(text); }, [&](Answer& a) { ReadByteList(a, result.bytes); });
    if (result.status != 0) result.bytes.clear();
    return result;
}
}  // namespace

ByteListResult ParseFestaRestrainRule(const std::wstring& rule) {
    return CallByteList(ActionCodes::ParseFestaRestrainRule, rule);
}

ClientStatus MarkRestrainCategory(uint8_t infoType) {
    // No mark is kept in this wrapper. What TestRestrainCategory answers depends on the core, so
    // marks set for an earlier rule have to be cleared with ClearRestrainMarks before a new one is
    // marked.
    return CallAction(ActionCodes::MarkRestrainCategory, [&](Request& r) { r.Byte(infoType); }, nullptr);
}

ClientStatus ClearRestrainMarks() { return CallBare(ActionCodes::ClearRestrainMarks); }

ClientStatus TestRestrainCategory(uint8_t infoType, VBool& suppressed) {
    return CallAction(ActionCodes::TestRestrainCategory, [&](Request& r) { r.Byte(infoType); },
                      [&](Answer& a) { a.Flag(suppressed); });
}

ByteListResult ParseFestaEnableList(const std::wstring& list) {
    return CallByteList(ActionCodes::ParseFestaEnableList, list);
}

// --- Byte files --------------------------------------------------------------------------

ClientStatus WriteBytesToFile(const std::wstring& path, CoreStream& bytes) {
    // The stream is appended after the path, which makes it the last part of the request.
    return CallAction(ActionCodes::WriteBytesToFile, [&](Request& r) { r.Text(path).Append(bytes); }, nullptr);
}

// No reader is passed, because the content goes into the caller's stream through the last
// argument. AnswerWhen is written out here only to reach that argument.
ClientStatus ReadBytesFromFile(const std::wstring& path, CoreStream& bytes) {
    // The core appends the file's bytes to the stream it is given: it is cleared first, so a
    // reused object holds this file only.
    return CallAction(ActionCodes::ReadBytesFromFile, [&](Request& r) { r.Text(path); }, nullptr,
                      AnswerWhen::OnSuccess, &bytes);
}

}  // namespace CoreClient
