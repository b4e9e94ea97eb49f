/*
 * Sets the fonts and colours of a display record on the month window's labels and keeps the
 * resulting colour table for other code to read. ApplyFontColorDesc replaces g_table first and
 * then walks kSteps, which gives each run of labels its font and, where wanted, the table member
 * that holds its text colour. The order matters, since the steps read their colours from the new
 * table.
 */
#include "CalendarFontColorDefine.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "CoreInit.h"
#include "LabelProperties.h"
#include "MainPanelSmoothDraw.h"
#include "UmbrixIds.h"
#include "frmMain.h"

namespace Velmora {
namespace {

CalendarFontColors g_table = DefaultFontColors();

enum class FontOf { Date, Chinese };

// One step of the record's application: a run of labels, their font, and (for the headers and
// the year and month) their colours and shadow. Day cells get their colours from the month fill.
struct LabelStep {
    int firstId;
    int count;
    FontOf font;
    bool setsColours;
    // A pointer to a member, not a colour: it is looked up in g_table at each application, so the
    // list stays constant while the colours change. It is null where setsColours is false and must
    // not be followed there.
    uint32_t CalendarFontColors::*foreColor;
};

// The ids of a run must be consecutive. The step at kLblSun + 1 with count 5 covers kLblSun + 1 to
// kLblSun + 5, which leaves kLblSun and kLblSun + 6 to the weekend steps.
const LabelStep kSteps[] = {
    {kLblCurYear, 1, FontOf::Date, true, &CalendarFontColors::m_dwYearMonthColor},
    {kLblCurMonth, 1, FontOf::Date, true, &CalendarFontColors::m_dwYearMonthColor},
    {kLblDatesFirst, kMonthCells, FontOf::Date, false, nullptr},
    {kLblYear, 1, FontOf::Chinese, true, &CalendarFontColors::m_dwYearMonthColor},
    {kLblMonth, 1, FontOf::Chinese, true, &CalendarFontColors::m_dwYearMonthColor},
    // The weekend headers show the weekend shadow colour as their text.
    {kLblSun, 1, FontOf::Chinese, true, &CalendarFontColors::m_dwWeekendDateShdColor},
    {kLblSun + 1, 5, FontOf::Chinese, true, &CalendarFontColors::m_dwDateColor},
    {kLblSun + 6, 1, FontOf::Chinese, true, &CalendarFontColors::m_dwWeekendDateShdColor},
    {kLblFestasFirst, kMonthCells, FontOf::Chinese, false, nullptr},
};

void LogFailure(int id, const char* property, HRESULT hr) {
    char line[96];
    // A line too long for the buffer is cut to 95 characters and still ends in a null.
    std::snprintf(line, sizeof line, "ApplyFontColorDesc: label %d refused %s, 0x%08lX", id, property,
                  static_cast<unsigned long>(hr));
    CoreClient::CoreLogWrite(std::wstring(line, line + std::char_traits<char>::length(line)));
}

void Check(int id, const char* property, HRESULT hr) {
    if (FAILED(hr)) LogFailure(id, property, hr);
}

}  // namespace

void InitFontColorDefaults() { g_table = DefaultFontColors(); }

const CalendarFontColors& FontColorTable() { return g_table; }

void ApplyFontColors(const CoreClient::DisplayStatus& status) { ApplyFontColorDesc(status.m_stFontColorDesc); }

void ApplyFontColorDesc(const CoreClient::FontColorDesc& desc) {
    const std::wstring dateFont = ClampFontName(desc.m_strFontName);
    const std::wstring chineseFont = ClampFontName(desc.m_strCHIFontName);
    g_table = FontColorsFromDesc(desc);
    // Today's marker is not among the labels of kSteps, so its fill is set separately.
    PanelTodayMarker().fill = g_table.m_dwCurDayBkgColor;
    for (const LabelStep& step : kSteps) {
        for (int id = step.firstId; id < step.firstId + step.count; ++id) {
            OleHost::COleControlSite* label = MainForm().Label(id);
            if (!label) {
                // E_POINTER only fills the code's place in the log line; no call returned it.
                LogFailure(id, "every property (no such label)", E_POINTER);
                continue;
            }
            Check(id, "Font", SetLabelFontName(label, step.font == FontOf::Date ? dateFont : chineseFont));
            // Day cells stop here with just their font set.
            if (!step.setsColours) continue;
            Check(id, "ForeColor", SetLabelColor(label, Umbrix::kDispIdForeColor, g_table.*step.foreColor));
            Check(id, "ShadowColor", SetLabelColor(label, Umbrix::kDispIdShadowColor, g_table.m_dwDateShdColor));
            Check(id, "ShowShadow", SetLabelShowShadow(label, g_table.m_blShowShd));
        }
    }
}

}  // namespace Velmora
