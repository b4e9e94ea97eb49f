// The month's cells as one line of text, "day/line" per cell and "." for an empty one, in UTF-8,
// so that a failing comparison prints readably and one table serves every test of the grid.
#pragma once
#include <cstdint>
#include <string>

namespace CellText {

// Wide text of the Basic Multilingual Plane (all the calendar shows) as UTF-8.
inline std::string Utf8Of(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        uint32_t u = static_cast<uint32_t>(c) & 0xFFFF;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

inline std::string Cell(const std::wstring& date, const std::wstring& festa) {
    return date.empty() && festa.empty() ? std::string(".") : Utf8Of(date) + "/" + Utf8Of(festa);
}

// `textOf(isDate, cell)` gives the text of a cell's day label or information line.
template <class TextOf>
std::string Cells(TextOf textOf, int count = 35) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += Cell(textOf(true, i), textOf(false, i));
    }
    return out;
}

}  // namespace CellText
