// The month view's colour table and the colour and font-name conversions the settings dialog
// shares. The core gives colours as 0x00RRGGBB; the table holds them in GDI order (0x00BBGGRR),
// which the labels take.
#pragma once
#include <cstdint>
#include <string>

#include "ActionStructs.h"

namespace Velmora {

// The shadow flag and the fifteen colours, named after the core's attributes they come from.
struct CalendarFontColors {
    bool m_blShowShd;
    FONT_COLOR_LIST(FONT_COLOR_DECLARE_MEMBER)
};

// The colour every pixel of the month window is transparent in.
const uint32_t kMainKeyColor = 0x969696;
// Font names longer than this (blanks around them removed) are cut.
const size_t kMaxFontNameLength = 31;

// The built-in table: shadow on, the colours of the shipped design.
CalendarFontColors DefaultFontColors();

// Exchanges bytes 0 and 2 and drops the top byte: 0x00RRGGBB and 0x00BBGGRR both ways.
uint32_t SwapRedBlue(uint32_t color);
// A core colour as a label shows it: swapped, and the key colour nudged to 0x969697, so that a
// text or background of that colour never vanishes.
uint32_t ToDisplayColor(uint32_t color);
// A name whose trimmed form is longer than 31 characters becomes its first 31, trimmed again;
// any other name comes back unchanged, blanks included.
std::wstring ClampFontName(const std::wstring& name);

// The table a font-and-colour record makes: its shadow flag and its colours through
// ToDisplayColor.
CalendarFontColors FontColorsFromDesc(const CoreClient::FontColorDesc& desc);

}  // namespace Velmora
