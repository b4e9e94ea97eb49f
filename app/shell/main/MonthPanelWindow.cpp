#include "MonthPanelWindow.h"

#include "FontColors.h"
#include "LabelProperties.h"
#include "MainPanelSmoothDraw.h"
#include "UmbrixIds.h"
#include "frmMain.h"

namespace Velmora {

using MonthView::CellLine;

int MonthPanelWindow::LabelId(CellLine line, int cell) {
    return (line == CellLine::Date ? kLblDatesFirst : kLblFestasFirst) + cell;
}

MonthPanelWindow::LabelCache& MonthPanelWindow::Cache(CellLine line, int cell) {
    return line == CellLine::Date ? m_dates.at(cell) : m_festas.at(cell);
}

int MonthPanelWindow::CellCount(CellLine line) const {
    int count = 0;
    const int first = line == CellLine::Date ? kLblDatesFirst : kLblFestasFirst;
    while (count < MonthView::kCellCount && MainForm().Label(first + count)) ++count;
    return count;
}

void MonthPanelWindow::SetCellText(CellLine line, int cell, const std::wstring& text) {
    LabelCache& cache = Cache(line, cell);
    if (cache.text == text) return;
    if (SUCCEEDED(Forms::SetLabelText(MainForm().Label(LabelId(line, cell)), text.c_str()))) cache.text = text;
}

std::wstring MonthPanelWindow::CellText(CellLine line, int cell) const {
    return (line == CellLine::Date ? m_dates : m_festas).at(cell).text;
}

void MonthPanelWindow::SetCellForeColor(CellLine line, int cell, uint32_t color) {
    const uint32_t shown = ToDisplayColor(color);
    LabelCache& cache = Cache(line, cell);
    if (cache.foreColor == shown) return;
    if (SUCCEEDED(SetLabelColor(MainForm().Label(LabelId(line, cell)), Umbrix::kDispIdForeColor, shown)))
        cache.foreColor = shown;
}

void MonthPanelWindow::SetCellShadowColor(CellLine line, int cell, uint32_t color) {
    const uint32_t shown = ToDisplayColor(color);
    LabelCache& cache = Cache(line, cell);
    if (cache.shadowColor == shown) return;
    if (SUCCEEDED(SetLabelColor(MainForm().Label(LabelId(line, cell)), Umbrix::kDispIdShadowColor, shown)))
        cache.shadowColor = shown;
}

void MonthPanelWindow::SetCellShowShadow(CellLine line, int cell, bool show) {
    LabelCache& cache = Cache(line, cell);
    if (cache.showShadow == (show ? 1 : 0)) return;
    if (SUCCEEDED(SetLabelShowShadow(MainForm().Label(LabelId(line, cell)), show))) cache.showShadow = show ? 1 : 0;
}

void MonthPanelWindow::SetCellBold(CellLine line, int cell, bool bold) {
    LabelCache& cache = Cache(line, cell);
    if (cache.bold == (bold ? 1 : 0)) return;
    if (SUCCEEDED(SetLabelFontBold(MainForm().Label(LabelId(line, cell)), bold))) cache.bold = bold ? 1 : 0;
}

void MonthPanelWindow::SetShownYearMonth(int32_t year, int month) {
    Forms::SetLabelText(MainForm().Label(kLblCurYear), std::to_wstring(year).c_str());
    Forms::SetLabelText(MainForm().Label(kLblCurMonth), std::to_wstring(month).c_str());
}

void MonthPanelWindow::ShowTodayMarker(int cell, uint32_t color) {
    PanelTodayMarker().fill = ToDisplayColor(color);
    MarkTodayCell(cell);
}

void MonthPanelWindow::HideTodayMarker() { MarkTodayCell(-1); }
bool MonthPanelWindow::IsTodayMarkerVisible() const { return PanelTodayMarker().visible; }
void MonthPanelWindow::BeginPanelUpdate() { Velmora::BeginPanelUpdate(); }
void MonthPanelWindow::EndPanelUpdate() { Velmora::EndPanelUpdate(); }

}  // namespace Velmora
