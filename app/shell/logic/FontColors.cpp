/*
 * Builds the month view's colour table, either from built-in values or from a core record, and
 * cleans colours and font names on the way. Record colours pass through ToDisplayColor, which
 * swaps the byte order before it tests for the transparent key colour.
 */
#include "FontColors.h"

namespace Velmora {
namespace {

// The table's colours in the core's wire order, beside the record's.
#define TABLE_COLOR_MEMBER(member) &CalendarFontColors::member,
// Entry i must name the same colour as CoreClient::kFontColors[i], because FontColorsFromDesc
// copies by index.
uint32_t CalendarFontColors::* const kTableColors[CoreClient::kFontColorCount] = {
    FONT_COLOR_LIST(TABLE_COLOR_MEMBER)
};
#undef TABLE_COLOR_MEMBER

bool IsBlank(wchar_t c) { return c == L' '; }

std::wstring Trimmed(const std::wstring& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

CalendarFontColors DefaultFontColors() {
    CalendarFontColors table;
    table.m_blShowShd = true;
    // These values are already in GDI order and skip ToDisplayColor: 0x0000FF below is red, not
    // blue.
    table.m_dwBkgColor = 0x808080;
    table.m_dwYearMonthColor = 0xDFFFFF;
    table.m_dwDateColor = 0xDFFFFF;
    table.m_dwDateShdColor = 0x000000;
    table.m_dwWeedendDateColor = 0xDFFFFF;
    table.m_dwWeekendDateShdColor = 0x0000FF;
    table.m_dwLunarMonthColor = 0x80FF80;
    table.m_dwDay9PeriodColor = 0xFFFFC0;
    table.m_dwBaiuColor = 0xC0C000;
    table.m_dwHotSeasonColor = 0x0000C0;
    table.m_dwSolarTermColor = 0x80C0FF;
    table.m_dwSolarFestivalColor = 0x00C0C0;
    table.m_dwLunarFestivalColor = 0x8080FF;
    table.m_dwCurDayColor = 0xFFFFFF;
    table.m_dwCurDayBkgColor = 0x0000FF;
    return table;
}

uint32_t SwapRedBlue(uint32_t color) {
    return ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16);
}

uint32_t ToDisplayColor(uint32_t color) {
    uint32_t swapped = SwapRedBlue(color);
    // 0x969696 reads the same in both orders, so a grey core colour of that value becomes
    // 0x969697.
    return swapped == kMainKeyColor ? kMainKeyColor + 1 : swapped;
}

std::wstring ClampFontName(const std::wstring& name) {
    std::wstring trimmed = Trimmed(name);
    if (trimmed.size() <= kMaxFontNameLength) return name;
    // The cut can leave a blank at the end, hence the second trim.
    return Trimmed(trimmed.substr(0, kMaxFontNameLength));
}

CalendarFontColors FontColorsFromDesc(const CoreClient::FontColorDesc& desc) {
    CalendarFontColors table;
    table.m_blShowShd = desc.m_blShowShd != 0;
    for (int i = 0; i < CoreClient::kFontColorCount; ++i)
        table.*kTableColors[i] = ToDisplayColor(desc.*CoreClient::kFontColors[i]);
    return table;
}

}  // namespace Velmora
