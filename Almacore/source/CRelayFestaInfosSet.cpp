/*
 * Places festivals defined by week and weekday, such as the third Sunday of a month, onto the days
 * of a given year. A CRelayFestaKey holds the rule as stored; PlaceInYear turns it into a
 * WeekPosition, a cell in a month laid out in Sunday-first rows, and DateOfPosition turns that
 * cell into a date. GatherMonth does this for one month of the set and returns a WeekPositionMap,
 * which answers which festivals fall on a cell and where the next ones are. The sort order of both
 * key types is part of how these searches work.
 */
#include "CRelayFestaInfosSet.h"

#include <tuple>

#include "common/Statuses.h"
#include "FestaListCheck.h"

namespace Calendar {

namespace {

const char kSource[] = "CRelayFestaInfosSet.cpp";

Status WeekdayOfFirst(uint32_t year, uint8_t month, uint8_t& weekday) {
    return CSolarDate(year, month, 1).Weekday(weekday);
}

}  // namespace

// ---- WeekPosition ---------------------------------------------------------------------------

Status WeekPosition::ValidatePosition() const {
    if (month < 1 || month > 12) return kBadMonth;
    if (row < 1 || row > 6) return kBadWeekRow;
    if (weekday > 6) return kBadRelayWeekday;
    return kOk;
}

// Month, then row, then weekday follows the calendar within a year, which is why
// FindNextActivePosition can take the next map entry as the next day.
bool WeekPosition::operator<(const WeekPosition& other) const {
    return std::tie(month, row, weekday) < std::tie(other.month, other.row, other.weekday);
}

bool WeekPosition::operator==(const WeekPosition& other) const {
    return month == other.month && row == other.row && weekday == other.weekday;
}

Status PositionOfDate(const CSolarDate& date, WeekPosition& position) {
    Status status = date.Validate();
    if (status != kOk) return status;
    uint8_t row = 0, weekday = 0;
    status = date.WeekRow(row);
    if (status != kOk) return status;
    status = date.Weekday(weekday);
    if (status != kOk) return status;
    // Written before the last check, so the position counts only when kOk comes back.
    position = WeekPosition(date.Month(), row, weekday);
    return position.ValidatePosition();
}

Status WeekPosition::DateOfPosition(uint32_t year, CSolarDate& date) const {
    if (year == 0) return kYearZero;
    Status status = ValidatePosition();
    if (status != kOk) return status;
    uint8_t firstWeekday = 0, days = 0;
    status = WeekdayOfFirst(year, month, firstWeekday);
    if (status != kOk) return status;
    // Rejects the empty cells before the 1st. Both sides have the same month, so only row and
    // weekday decide: when the month starts on a Wednesday (3), row 1 with weekday 2 has no day.
    if (*this < WeekPosition(month, 1, firstWeekday)) return kNoDayAtPosition;
    status = CSolarDate(year, month, 1).DaysInMonth(days);
    if (status != kOk) return status;
    WeekPosition last;
    status = PositionOfDate(CSolarDate(year, month, days), last);
    if (status != kOk) return status;
    if (last < *this) return kNoDayAtPosition;
    // Row r starts on the Sunday 7(r-1) days after the Sunday on or before the 1st.
    int day = 7 * row + weekday - firstWeekday - 6;
    CSolarDate found(year, month, static_cast<uint8_t>(day));
    if (day < 1 || found.Validate() != kOk) return kNoDayAtPosition;
    date = found;
    return kOk;
}

// ---- CRelayFestaKey -------------------------------------------------------------------------

const AttrNodes& CRelayFestaKey::GetAttrNodes() const {
    // Built on the first call and shared by all keys, which works because it holds member pointers
    // and not the values of one object.
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("FestaMonth", &CRelayFestaKey::FestaMonth)
                                          .Add("FestaWeekDaySeq", &CRelayFestaKey::FestaWeekDaySeq)
                                          .Add("FestaWeekDay", &CRelayFestaKey::FestaWeekDay);
    return list.Nodes();
}

Status CRelayFestaKey::ValidateRelayKey() const {
    if (FestaMonth < 1 || FestaMonth > 12) return kBadMonth;
    // The week number is either an ordinary count from 1 to 6 or one of the special values from
    // kLastWeek upwards; what lies between is refused.
    if (FestaWeekDaySeq == 0 || (FestaWeekDaySeq > 6 && FestaWeekDaySeq < kLastWeek)) return kBadWeekDaySeq;
    if (FestaWeekDay > 6) return kBadRelayWeekday;
    return kOk;
}

// The stored number counts occurrences of the weekday, while a row counts calendar lines, and the
// two differ by one when the weekday comes before that of the 1st. The result is a cell that
// passed the range checks, not proof that the month has a day there. The output is written only on
// success.
Status CRelayFestaKey::PlaceInYear(uint32_t year, WeekPosition& position) const {
    if (year == 0) return kYearZero;
    Status status = ValidateRelayKey();
    if (status != kOk) return status;
    uint8_t firstWeekday = 0;
    status = WeekdayOfFirst(year, FestaMonth, firstWeekday);
    if (status != kOk) return status;
    WeekPosition placed(FestaMonth, 0, FestaWeekDay);
    if (FestaWeekDaySeq == kLastWeek || FestaWeekDaySeq == kLastCompleteWeek) {
        uint8_t lastRow = 0;
        bool lastRowFull = false;
        status = CSolarDate(year, FestaMonth, 1).LastWeekRow(lastRow, &lastRowFull);
        if (status != kOk) return status;
        // The last row counts as complete only when the month fills it to the end; otherwise the
        // complete week is the row above. With a last row of 5 that is not full, kLastWeek gives 5
        // and kLastCompleteWeek gives 4.
        placed.row = FestaWeekDaySeq == kLastWeek || lastRowFull ? lastRow : static_cast<uint8_t>(lastRow - 1);
    } else {
        // The first row holds the weekday only when it does not come before the 1st's weekday.
        placed.row = static_cast<uint8_t>(FestaWeekDay < firstWeekday ? FestaWeekDaySeq + 1 : FestaWeekDaySeq);
    }
    status = placed.ValidatePosition();
    if (status != kOk) return status;
    position = placed;
    return kOk;
}

// Comparing the month first keeps all keys of one month next to each other, which GatherMonth's
// range loop depends on.
bool CRelayFestaKey::operator<(const CRelayFestaKey& other) const {
    return std::tie(FestaMonth, FestaWeekDaySeq, FestaWeekDay) <
           std::tie(other.FestaMonth, other.FestaWeekDaySeq, other.FestaWeekDay);
}

bool CRelayFestaKey::operator==(const CRelayFestaKey& other) const {
    return FestaMonth == other.FestaMonth && FestaWeekDaySeq == other.FestaWeekDaySeq &&
           FestaWeekDay == other.FestaWeekDay;
}

// ---- WeekPositionMap ------------------------------------------------------------------------

Status WeekPositionMap::GetActiveFestas(uint32_t year, const WeekPosition& position, FestaInfoList& festas) const {
    festas.clear();
    if (year == 0) return kYearZero;
    Status status = position.ValidatePosition();
    if (status != kOk) return status;
    auto entry = find(position);
    if (entry == end()) return kNoActiveFesta;
    return CopyActiveFestas(entry->second, year, festas);
}

Status WeekPositionMap::FindNextActivePosition(uint32_t year, const WeekPosition& position,
                                               WeekPosition& next) const {
    if (year == 0) return kYearZero;
    Status status = position.ValidatePosition();
    if (status != kOk) return status;
    // Starts strictly after the given position, so the festival on that day is not found again.
    // Entries that do not qualify for the year are passed over, and the search ends at the first
    // one that does: it is the answer only if it lies in the same month.
    for (auto entry = upper_bound(position); entry != end(); ++entry) {
        if (!HasNextDateFesta(entry->second, year)) continue;
        if (entry->first.month != position.month) return kNoNextActiveFesta;
        next = entry->first;
        return kOk;
    }
    return kNoNextActiveFesta;
}

// ---- CRelayFestaInfosSet --------------------------------------------------------------------

const AttrNodes& CRelayFestaInfosSet::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("Comment", &CRelayFestaInfosSet::Comment)
                                          .Add("FestaInfosMap", &CRelayFestaInfosSet::FestaInfosMap);
    return list.Nodes();
}

Status CRelayFestaInfosSet::Load(CMedium* medium, CAttributeSet* target) {
    Status status = CAttributeSet::Load(medium, target);
    // Works on the target, which need not be this object, and does so even when loading failed, so
    // entries read before the failure are normalised too. A target of another type is left alone.
    if (CRelayFestaInfosSet* set = dynamic_cast<CRelayFestaInfosSet*>(target)) set->NormaliseEnabled();
    return status;
}

void CRelayFestaInfosSet::NormaliseEnabled() {
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    for (auto& entry : FestaInfosMap) Calendar::NormaliseEnabled(entry.second);
}

Status CRelayFestaInfosSet::Check() {
    static const FestaCheckTexts texts = {kSource, 608, 624, 643, 667,
                                          "ERR:Invalid RelayFestaInfo Key", "ERR: RelayFesta List is Empty",
                                          "ERR:Invalid RelayFestaInfo Value", "ERR:Reduplicate RelayFestaInfo Value"};
    // The lambda supplies the one part that depends on the key type, its text form, so the shared
    // check can work on this map without knowing the key's fields.
    return CheckFestaMap(FestaInfosMap, Comment, texts, [](const CRelayFestaKey& key) {
        return "FestaMonth=" + std::to_string(key.FestaMonth) + ",FestaWeekDaySeq=" +
               std::to_string(key.FestaWeekDaySeq) + ",FestaWeekDay=" + std::to_string(key.FestaWeekDay);
    });
}

Status CRelayFestaInfosSet::Reset() {
    Comment.clear();
    FestaInfosMap.clear();
    return kOk;
}

Status CRelayFestaInfosSet::GatherMonth(uint32_t year, uint8_t month, WeekPositionMap& out) const {
    out.clear();
    if (year == 0) return kYearZero;
    if (month < 1 || month > 12) return kBadMonth;
    WeekPositionMap gathered;
    // Week 1 with weekday 0 is the smallest valid key of a month, so the loop starts at the
    // month's first entry and stops at the first key of another month.
    for (auto entry = FestaInfosMap.lower_bound(CRelayFestaKey(month, 1, 0));
         entry != FestaInfosMap.end() && entry->first.FestaMonth == month; ++entry) {
        WeekPosition position;
        Status status = entry->first.PlaceInYear(year, position);
        // A sixth week that this year's month does not have only means no such festival this
        // year; it must not take the month's other festivals down with it.
        if (status == kBadWeekRow) continue;
        if (status != kOk) return status;
        // Different rules can meet on one cell: when the last row is 5, a fifth Friday in row 5
        // and a Friday of the last week share it. Their lists are joined in key order, so neither
        // replaces the other.
        FestaInfoList& festas = gathered[position];
        festas.insert(festas.end(), entry->second.begin(), entry->second.end());
    }
    for (const auto& entry : gathered)
        if (entry.first.month != month) return kBadMonth;
    // The result is handed over only once it is complete, so a failure on the way leaves the
    // caller with an empty map, not a partial month.
    out.swap(gathered);
    return kOk;
}

}  // namespace Calendar
