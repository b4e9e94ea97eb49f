// The records the main program exchanges with the core, in the core's field order, with their
// initialisers, comparers and the safe upper bounds of the list results.
//
// Booleans of the main program are 16-bit, True = -1 (`kTrue`). Every list is a vector indexed
// from 0 whose rows stand at 1..n; element 0 stays an empty row, so the upper bound is the number
// of rows. A list that was never filled is an empty vector, and its safe upper bound is 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/FontColorList.h"

namespace CoreClient {

typedef int16_t VBool;
const VBool kTrue = -1;
const VBool kFalse = 0;

typedef uint32_t ClientStatus;

struct AppConfig {
    VBool m_blMinMemUse;
    VBool m_blShowLockTip;
    VBool m_blEnableEdgeArrow;
    uint8_t m_byFirstWeekday;
    uint8_t m_byShortestWeek;
    VBool m_blShowSysTrayIcon;
    VBool m_blFlatTrayIconUse;
    VBool m_blFlatStyleUse;
};

struct FontColorDesc {
    std::wstring m_strFontName;
    std::wstring m_strCHIFontName;
    VBool m_blShowShd;
    // The fifteen colours in the core's order, 0x00RRGGBB as the core gives them.
    FONT_COLOR_LIST(FONT_COLOR_DECLARE_MEMBER)
};

// The colours of a FontColorDesc in wire order, for code that treats them alike.
const int kFontColorCount = FONT_COLOR_COUNT;
extern uint32_t FontColorDesc::* const kFontColors[kFontColorCount];

struct DisplayStatus {
    // Pixels, kept at the core's full 32 bits: a window on a far monitor comes back where it was.
    int32_t m_iPosX;
    int32_t m_iPosY;
    VBool m_blLocked;
    VBool m_blRelayFestivalFirst;
    uint8_t m_byZOrder;
    uint32_t m_dwDisplayWidth;  // twips
    FontColorDesc m_stFontColorDesc;
    std::wstring m_strFestaRestrainRule;
    std::wstring m_strFestaEnableList;
};

// One festival of a list. A fixed-date row uses month and day (the third byte travels but means
// nothing); a weekday-relative row uses month, week sequence (in m_byDay) and weekday.
struct FestaRow {
    uint8_t m_byMonth = 0;
    uint8_t m_byDay = 0;
    uint8_t m_byWeekday = 0;
    std::wstring m_strName;
    std::wstring m_strDetail;
    int32_t m_lngStartYear = 0;
    VBool m_blEnabled = kFalse;
};
typedef FestaRow RelayFestaRow;

struct DayFestaRow {
    std::wstring m_strName;
    std::wstring m_strDetail;
    int32_t m_lngYears = 0;  // years since the start year
};

struct HotkeyRow {
    int32_t m_lngVirtualKey = 0;
    int32_t m_lngModifiers = 0;
    int32_t m_lngActionCode = 0;  // HotkeyActionCode
    std::wstring m_strParameters;
};

struct HotkeyFailRow : HotkeyRow {
    int32_t m_lngStatus = 0;
};

struct TimeSpan {
    int32_t m_lngDays = 0;
    uint8_t m_byHours = 0;
    uint8_t m_byMinutes = 0;
    uint8_t m_bySeconds = 0;
};

// List results: the status first; the lists stay empty (never filled) unless it is 0.
struct FestaListResult {
    ClientStatus status = 0;
    std::vector<FestaRow> solar;  // Gregorian fixed-date rows
    std::vector<FestaRow> lunar;
};
struct RelayFestaListResult {
    ClientStatus status = 0;
    std::vector<RelayFestaRow> relay;
};
struct FestaImportResult {
    ClientStatus status = 0;
    std::vector<FestaRow> solar;
    std::vector<FestaRow> lunar;
    std::vector<RelayFestaRow> relay;
};
struct DayFestaResult {
    ClientStatus status = 0;
    uint8_t daysToNext = 0;  // days to the next date of the month that has entries; kept with 3041
    std::vector<DayFestaRow> rows;
};
struct HotkeyListResult {
    ClientStatus status = 0;
    std::vector<HotkeyRow> rows;
};
struct HotkeyFailResult {
    ClientStatus status = 0;
    std::vector<HotkeyFailRow> rows;
};
struct IndexListResult {
    ClientStatus status = 0;
    std::vector<int32_t> indices;
};
struct ByteListResult {
    ClientStatus status = 0;
    std::vector<uint8_t> bytes;
};

// The number of rows of a list (its upper bound), 0 for a list never filled.
template <class Row>
int32_t SafeUpperBound(const std::vector<Row>& rows) {
    return rows.empty() ? 0 : static_cast<int32_t>(rows.size() - 1);
}
inline int32_t SafeUpperBoundFestaRows(const std::vector<FestaRow>& rows) { return SafeUpperBound(rows); }
inline int32_t SafeUpperBoundRelayFestaRows(const std::vector<RelayFestaRow>& rows) { return SafeUpperBound(rows); }
inline int32_t SafeUpperBoundDayFestaRows(const std::vector<DayFestaRow>& rows) { return SafeUpperBound(rows); }
inline int32_t SafeUpperBoundHotkeyFailRows(const std::vector<HotkeyFailRow>& rows) { return SafeUpperBound(rows); }
inline int32_t SafeUpperBoundHotkeyRows(const std::vector<HotkeyRow>& rows) { return SafeUpperBound(rows); }
inline int32_t SafeUpperBoundLongs(const std::vector<int32_t>& values) { return SafeUpperBound(values); }
inline int32_t SafeUpperBoundBytes(const std::vector<uint8_t>& values) { return SafeUpperBound(values); }
inline int32_t SafeUpperBoundFlags(const std::vector<VBool>& values) { return SafeUpperBound(values); }

// Every number and flag 0, every text empty (the nested record of a display status included).
void InitAppConfig(AppConfig& config);
void InitFontColorDesc(FontColorDesc& desc);
void InitDisplayStatus(DisplayStatus& status);

// Both font names (exact), the shadow flag and all fifteen colours equal.
VBool IsSameFontColorDesc(const FontColorDesc& a, const FontColorDesc& b);
// Position, lock and relay-first flags, z-order, width, the font and colour record and both
// rule texts (exact) equal.
VBool IsSameDisplayStatus(const DisplayStatus& a, const DisplayStatus& b);

}  // namespace CoreClient
