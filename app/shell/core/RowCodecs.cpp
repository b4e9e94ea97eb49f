/*
 * Translates the client's records and lists to and from the field order of the action protocol.
 * Each writer appends to a Request and each reader takes from an Answer in the same order, so a
 * field added or moved on one side must change on the other too. Lists go through a few templates
 * that handle the count and the unused row 0, while small lambdas supply the fields of one row.
 * Readers report no status themselves: a broken answer only ends their loops, and the caller has
 * to ask the Answer.
 */
#include "RowCodecs.h"

namespace CoreClient {

namespace {

const uint8_t kGregorianKind = 1;
const uint8_t kLunarKind = 0;

// A list read into 0..n: element 0 stays an empty row.
template <class Row, class ReadRow>
void ReadList(Answer& a, int32_t count, std::vector<Row>& rows, ReadRow readRow) {
    // Old contents go first, so even an empty or failed answer leaves a list with just row 0,
    // which is upper bound 0.
    rows.assign(1, Row());
    rows.reserve(static_cast<size_t>(count) + 1);
    for (int32_t i = 0; i < count && a.Ok(); ++i) {
        // The row is appended first and filled in place. If the answer breaks off inside it, the
        // half-read row stays at the end, so the list counts only when a.Ok() still holds
        // afterwards.
        rows.push_back(Row());
        readRow(rows.back());
    }
}

template <class Row, class ReadRow>
void ReadCountedList(Answer& a, std::vector<Row>& rows, ReadRow readRow) {
    // Starts at 0 so that a count that is not delivered reads no rows.
    int32_t count = 0;
    a.Count(count);
    ReadList(a, count, rows, readRow);
}

// Rows 1..n of a list; a list never filled has none.
template <class Row, class WriteRow>
void WriteRows(const std::vector<Row>& rows, WriteRow writeRow) {
    int32_t bound = SafeUpperBound(rows);
    for (int32_t i = 1; i <= bound; ++i) writeRow(rows[static_cast<size_t>(i)]);
}

// Both kinds of festival row share this layout and differ only in the meaning of the third byte,
// which is why the caller passes it in.
void WriteFestaRow(Request& r, const FestaRow& row, uint8_t third) {
    r.Byte(row.m_byMonth).Byte(row.m_byDay).Byte(third).Text(row.m_strName).Text(row.m_strDetail);
    r.Long(row.m_lngStartYear).Flag(row.m_blEnabled);
}

// The third byte: the kind of a fixed-date row, the weekday of a weekday-relative one.
uint8_t ReadFestaRow(Answer& a, FestaRow& row) {
    uint8_t third = 0;
    a.Byte(row.m_byMonth).Byte(row.m_byDay).Byte(third).Text(row.m_strName).Text(row.m_strDetail);
    a.Long(row.m_lngStartYear).Flag(row.m_blEnabled);
    return third;
}

// The four fields common to a hotkey row and a failed-hotkey row; WriteHotkeyRows sends them in
// this same order.
void ReadHotkeyFields(Answer& a, HotkeyRow& row) {
    a.Long(row.m_lngVirtualKey).Long(row.m_lngModifiers).Long(row.m_lngActionCode).Text(row.m_strParameters);
}

}  // namespace

void ReadAppConfig(Answer& a, AppConfig& config) {
    a.Flag(config.m_blMinMemUse).Flag(config.m_blShowLockTip).Flag(config.m_blEnableEdgeArrow);
    a.Byte(config.m_byFirstWeekday).Byte(config.m_byShortestWeek);
    a.Flag(config.m_blShowSysTrayIcon).Flag(config.m_blFlatTrayIconUse).Flag(config.m_blFlatStyleUse);
}

void WriteAppConfig(Request& r, const AppConfig& config) {
    r.Flag(config.m_blMinMemUse).Flag(config.m_blShowLockTip).Flag(config.m_blEnableEdgeArrow);
    r.Byte(config.m_byFirstWeekday).Byte(config.m_byShortestWeek);
    r.Flag(config.m_blShowSysTrayIcon).Flag(config.m_blFlatTrayIconUse).Flag(config.m_blFlatStyleUse);
}

void ReadDisplayStatusAfterPosition(Answer& a, DisplayStatus& status) {
    FontColorDesc& font = status.m_stFontColorDesc;
    a.Flag(status.m_blLocked).Flag(status.m_blRelayFestivalFirst).Byte(status.m_byZOrder).Long(status.m_dwDisplayWidth);
    a.Text(font.m_strFontName).Text(font.m_strCHIFontName).Flag(font.m_blShowShd);
    // The colours follow the order of kFontColors, which the writer walks as well, so reordering
    // that table changes the wire format in both directions at once.
    for (uint32_t FontColorDesc::* color : kFontColors) a.Long(font.*color);
    a.Text(status.m_strFestaRestrainRule).Text(status.m_strFestaEnableList);
}

void WriteDisplayStatusAfterPosition(Request& r, const DisplayStatus& status) {
    const FontColorDesc& font = status.m_stFontColorDesc;
    r.Flag(status.m_blLocked).Flag(status.m_blRelayFestivalFirst).Byte(status.m_byZOrder);
    // The cast keeps the bits: a width of 0xFFFFFFFF travels as -1 and is read back as 0xFFFFFFFF.
    r.Long(static_cast<int32_t>(status.m_dwDisplayWidth));
    r.Text(font.m_strFontName).Text(font.m_strCHIFontName).Flag(font.m_blShowShd);
    for (uint32_t FontColorDesc::* color : kFontColors) r.Long(static_cast<int32_t>(font.*color));
    r.Text(status.m_strFestaRestrainRule).Text(status.m_strFestaEnableList);
}

void WriteFixedFestaRows(Request& r, const std::vector<FestaRow>& solar, const std::vector<FestaRow>& lunar) {
    // One count covers both lists and must equal the rows written below: bounds of 3 and 2
    // announce 5 rows, three Gregorian and then two lunar.
    r.Long(SafeUpperBoundFestaRows(solar) + SafeUpperBoundFestaRows(lunar));
    WriteRows(solar, [&](const FestaRow& row) { WriteFestaRow(r, row, kGregorianKind); });
    WriteRows(lunar, [&](const FestaRow& row) { WriteFestaRow(r, row, kLunarKind); });
}

// Splits the single list by each row's kind byte, so the rows may arrive mixed; within each list
// they keep their order of arrival.
void ReadFixedFestaRows(Answer& a, std::vector<FestaRow>& solar, std::vector<FestaRow>& lunar) {
    int32_t count = 0;
    a.Count(count);
    // Both lists get their empty row 0 before any row is read, so a list that receives nothing
    // still has upper bound 0.
    solar.assign(1, FestaRow());
    lunar.assign(1, FestaRow());
    for (int32_t i = 0; i < count && a.Ok(); ++i) {
        FestaRow row;
        uint8_t kind = ReadFestaRow(a, row);
        (kind != 0 ? solar : lunar).push_back(row);
    }
}

void WriteRelayFestaRows(Request& r, const std::vector<RelayFestaRow>& relay) {
    r.Long(SafeUpperBoundRelayFestaRows(relay));
    WriteRows(relay, [&](const RelayFestaRow& row) { WriteFestaRow(r, row, row.m_byWeekday); });
}

void ReadRelayFestaRows(Answer& a, std::vector<RelayFestaRow>& relay) {
    // The weekday comes back as the third byte, because the shared reader knows only the fields of
    // the base row.
    ReadCountedList(a, relay, [&](RelayFestaRow& row) { row.m_byWeekday = ReadFestaRow(a, row); });
}

void ReadDayFestaRows(Answer& a, int32_t count, std::vector<DayFestaRow>& rows) {
    ReadList(a, count, rows, [&](DayFestaRow& row) { a.Text(row.m_strName).Text(row.m_strDetail).Long(row.m_lngYears); });
}

void WriteHotkeyRows(Request& r, const std::vector<HotkeyRow>& rows) {
    r.Long(SafeUpperBoundHotkeyRows(rows));
    WriteRows(rows, [&](const HotkeyRow& row) {
        r.Long(row.m_lngVirtualKey).Long(row.m_lngModifiers).Long(row.m_lngActionCode).Text(row.m_strParameters);
    });
}

void ReadHotkeyRows(Answer& a, std::vector<HotkeyRow>& rows) {
    ReadCountedList(a, rows, [&](HotkeyRow& row) { ReadHotkeyFields(a, row); });
}

void ReadHotkeyFailRows(Answer& a, std::vector<HotkeyFailRow>& rows) {
    ReadCountedList(a, rows, [&](HotkeyFailRow& row) {
        // The status follows the four shared fields on the wire, so it has to be read after them.
        ReadHotkeyFields(a, row);
        a.Long(row.m_lngStatus);
    });
}

// Element 0 is a plain 0 and not a received value; the values start at index 1.
void ReadLongList(Answer& a, std::vector<int32_t>& values) {
    ReadCountedList(a, values, [&](int32_t& value) { a.Long(value); });
}

void ReadByteList(Answer& a, std::vector<uint8_t>& values) {
    ReadCountedList(a, values, [&](uint8_t& value) { a.Byte(value); });
}

}  // namespace CoreClient
