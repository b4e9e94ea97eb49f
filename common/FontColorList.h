// The fifteen colours of the display status, in the order they travel on the wire and stand in
// User\Display.xml (the misspelt m_dwWeedendDateColor included: stored files carry it). The core's
// record, the client's record and the month's colour table are all laid out from this one list,
// so a colour can never be added to one and missed in another.
//
// Use: FONT_COLOR_LIST(X) calls X(member) once per colour, in order.
#pragma once

#define FONT_COLOR_LIST(X)     \
    X(m_dwBkgColor)            \
    X(m_dwYearMonthColor)      \
    X(m_dwDateColor)           \
    X(m_dwDateShdColor)        \
    X(m_dwWeedendDateColor)    \
    X(m_dwWeekendDateShdColor) \
    X(m_dwLunarMonthColor)     \
    X(m_dwDay9PeriodColor)     \
    X(m_dwBaiuColor)           \
    X(m_dwHotSeasonColor)      \
    X(m_dwSolarTermColor)      \
    X(m_dwSolarFestivalColor)  \
    X(m_dwLunarFestivalColor)  \
    X(m_dwCurDayColor)         \
    X(m_dwCurDayBkgColor)

// Declares one colour member (uint32_t from <cstdint>).
#define FONT_COLOR_DECLARE_MEMBER(member) uint32_t member;
// One more colour counted.
#define FONT_COLOR_COUNT_ONE(member) +1
// The number of colours, as a constant expression.
#define FONT_COLOR_COUNT (0 FONT_COLOR_LIST(FONT_COLOR_COUNT_ONE))
