/*
 * Passes the month grid's contents to the form's shadow labels with as few control calls as it
 * can. The cell setters write to `wanted`, and Commit sends what differs from `given`: at once
 * when m_updateDepth is 0, otherwise from the outermost EndPanelUpdate. The year and month labels
 * and the today marker do not wait for that; they are changed in the call itself. Brackets may be
 * nested, and each begin needs its end.
 */
#include "MonthPanelWindow.h"

#include "FontColors.h"
#include "LabelProperties.h"
#include "MainPanelSmoothDraw.h"
#include "UmbrixIds.h"
#include "frmMain.h"

namespace Velmora {
namespace {

using MonthView::CellLine;

// The Text property alone: the control keeps its window's text equal to it, so another
// process reads the cell by WM_GETTEXT.
HRESULT PutLabelText(OleHost::COleControlSite* label, const std::wstring& text) {
    if (!label) return E_POINTER;
    VARIANT value;
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!V_BSTR(&value)) return E_OUTOFMEMORY;
    HRESULT hr = label->PutProperty(Umbrix::kDispIdText, value);
    // The variant owns the string, so this frees it whether or not the control took the text.
    VariantClear(&value);
    return hr;
}

}  // namespace

std::array<MonthPanelWindow::CellLabel, MonthView::kCellCount> MonthPanelWindow::Labels(bool dates) {
    std::array<CellLabel, MonthView::kCellCount> labels;
    // The ids run on without gaps: cell 5 of the dates is kLblDatesFirst + 5.
    for (int i = 0; i < MonthView::kCellCount; ++i) labels[i].id = (dates ? kLblDatesFirst : kLblFestasFirst) + i;
    return labels;
}

MonthPanelWindow::CellLabel& MonthPanelWindow::Label(CellLine line, int cell) {
    // at() throws std::out_of_range for a cell outside the grid; a negative one turns into a huge
    // index and throws as well.
    return line == CellLine::Date ? m_dates.at(cell) : m_festas.at(cell);
}

// Counts up to the first id without a label, so labels after a gap are not counted. The result is
// at most kCellCount.
int MonthPanelWindow::CellCount(CellLine line) const {
    int count = 0;
    const int first = line == CellLine::Date ? kLblDatesFirst : kLblFestasFirst;
    while (count < MonthView::kCellCount && MainForm().Label(first + count)) ++count;
    return count;
}

// Each property is handled on its own, so one refusal does not hold up the others. A wanted value
// of kUnknown or -1 means that nobody has set it yet, and the control keeps what it has.
void MonthPanelWindow::Commit(CellLabel& label) {
    OleHost::COleControlSite* site = MainForm().Label(label.id);
    LabelState& given = label.given;
    const LabelState& wanted = label.wanted;
    // A property the control refuses stays unknown, so the next commit tries again.
    if (wanted.text != given.text) {
        // Text has no "unknown" value, so after a refusal the last accepted text stays in `given`;
        // the difference from `wanted` is what brings the next try.
        if (SUCCEEDED(PutLabelText(site, wanted.text))) given.text = wanted.text;
    }
    if (wanted.foreColor != kUnknown && wanted.foreColor != given.foreColor) {
        // After a refusal the old value is not trusted either: if red was given and blue is
        // refused, a later wish for red is sent again.
        given.foreColor = SUCCEEDED(SetLabelColor(site, Umbrix::kDispIdForeColor, wanted.foreColor)) ? wanted.foreColor
                                                                                                      : kUnknown;
    }
    if (wanted.shadowColor != kUnknown && wanted.shadowColor != given.shadowColor) {
        given.shadowColor =
            SUCCEEDED(SetLabelColor(site, Umbrix::kDispIdShadowColor, wanted.shadowColor)) ? wanted.shadowColor : kUnknown;
    }
    if (wanted.showShadow >= 0 && wanted.showShadow != given.showShadow) {
        given.showShadow = SUCCEEDED(SetLabelShowShadow(site, wanted.showShadow != 0)) ? wanted.showShadow : -1;
    }
    if (wanted.bold >= 0 && wanted.bold != given.bold) {
        given.bold = SUCCEEDED(SetLabelFontBold(site, wanted.bold != 0)) ? wanted.bold : -1;
    }
}

void MonthPanelWindow::Changed(CellLabel& label) {
    if (m_updateDepth == 0) Commit(label);
}

// Inside a bracket, a cell showing "5" that is cleared and then set to "5" again ends equal to
// `given`, and no call is made.
void MonthPanelWindow::SetCellText(CellLine line, int cell, const std::wstring& text) {
    CellLabel& label = Label(line, cell);
    label.wanted.text = text;
    Changed(label);
}

// Returns the wanted text, so inside a bracket it already gives what was just set, before the
// label has it.
std::wstring MonthPanelWindow::CellText(CellLine line, int cell) const {
    return (line == CellLine::Date ? m_dates : m_festas).at(cell).wanted.text;
}

void MonthPanelWindow::SetCellForeColor(CellLine line, int cell, uint32_t color) {
    CellLabel& label = Label(line, cell);
    // Converted before it is stored, so that Commit compares display colours with display colours.
    label.wanted.foreColor = ToDisplayColor(color);
    Changed(label);
}

void MonthPanelWindow::SetCellShadowColor(CellLine line, int cell, uint32_t color) {
    CellLabel& label = Label(line, cell);
    label.wanted.shadowColor = ToDisplayColor(color);
    Changed(label);
}

void MonthPanelWindow::SetCellShowShadow(CellLine line, int cell, bool show) {
    CellLabel& label = Label(line, cell);
    label.wanted.showShadow = show ? 1 : 0;
    Changed(label);
}

void MonthPanelWindow::SetCellBold(CellLine line, int cell, bool bold) {
    CellLabel& label = Label(line, cell);
    label.wanted.bold = bold ? 1 : 0;
    Changed(label);
}

// Sent at once, even inside a bracket. The text is remembered only on success, so a refused one is
// tried again at the next call.
void MonthPanelWindow::SetShownYearMonth(int32_t year, int month) {
    const std::wstring yearText = std::to_wstring(year), monthText = std::to_wstring(month);
    if (yearText != m_year && SUCCEEDED(PutLabelText(MainForm().Label(kLblCurYear), yearText))) m_year = yearText;
    if (monthText != m_month && SUCCEEDED(PutLabelText(MainForm().Label(kLblCurMonth), monthText)))
        m_month = monthText;
}

void MonthPanelWindow::ShowTodayMarker(int cell, uint32_t color) {
    // Neither this nor MarkTodayCell draws; the marker appears the next time the panel is
    // rendered.
    PanelTodayMarker().fill = ToDisplayColor(color);
    MarkTodayCell(cell);
}

void MonthPanelWindow::HideTodayMarker() { MarkTodayCell(-1); }
bool MonthPanelWindow::IsTodayMarkerVisible() const { return PanelTodayMarker().visible; }

void MonthPanelWindow::BeginPanelUpdate() {
    if (m_updateDepth++ == 0) Velmora::BeginPanelUpdate();
}

void MonthPanelWindow::EndPanelUpdate() {
    // An end without a begin is ignored, so the depth cannot go below 0. Two nested brackets run
    // through depths 1, 2, 1, 0, and only the last end commits.
    if (m_updateDepth == 0 || --m_updateDepth != 0) return;
    // The labels get their properties before the panel is drawn, as the drawing asks each visible
    // label to paint itself; the other way round the old month would be shown.
    for (CellLabel& label : m_dates) Commit(label);
    for (CellLabel& label : m_festas) Commit(label);
    Velmora::EndPanelUpdate();
}

}  // namespace Velmora
