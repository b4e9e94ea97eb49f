// The month panel as plain records: what each label shows, the marker, the year and month,
// and how the update bracket was used.
#pragma once
#include <array>
#include <string>

#include "MonthPanel.h"

namespace MonthTest {

// Every field starts at a value that marks the label as untouched, so a test can tell a label the
// view never wrote from one it did.
struct LabelState {
    std::wstring text = L"ShadowLabel1";  // the control's own caption until the view sets one
    uint32_t foreColor = 0xDEAD;
    uint32_t shadowColor = 0xDEAD;
    bool showShadow = true;
    bool bold = false;
};

// Writes arrive through the MonthPanel overrides and land in plain public fields, which a test
// reads back directly or through Date and Festa.
class RecordingPanel : public MonthView::MonthPanel {
public:
    // Lowering dateCells, say to 35, changes only the count reported for the Date line; both
    // arrays keep their full size.
    int CellCount(MonthView::CellLine line) const override {
        return line == MonthView::CellLine::Date ? dateCells : MonthView::kCellCount;
    }
    void SetCellText(MonthView::CellLine line, int cell, const std::wstring& text) override { Of(line, cell).text = text; }
    std::wstring CellText(MonthView::CellLine line, int cell) const override { return Of(line, cell).text; }
    void SetCellForeColor(MonthView::CellLine line, int cell, uint32_t color) override { Of(line, cell).foreColor = color; }
    void SetCellShadowColor(MonthView::CellLine line, int cell, uint32_t color) override {
        Of(line, cell).shadowColor = color;
    }
    void SetCellShowShadow(MonthView::CellLine line, int cell, bool show) override { Of(line, cell).showShadow = show; }
    void SetCellBold(MonthView::CellLine line, int cell, bool bold) override { Of(line, cell).bold = bold; }
    // Plain decimal without padding: 2024 and 2 become "2024" and "2".
    void SetShownYearMonth(int32_t y, int m) override {
        year = std::to_wstring(y);
        month = std::to_wstring(m);
    }
    void ShowTodayMarker(int cell, uint32_t color) override {
        markerCell = cell;
        markerColor = color;
        markerVisible = true;
    }
    // Only the flag changes: markerCell and markerColor keep their last values, so they describe a
    // shown marker only while markerVisible is true.
    void HideTodayMarker() override { markerVisible = false; }
    bool IsTodayMarkerVisible() const override { return markerVisible; }
    // begins and ends count calls in total, while depth is the number of brackets still open.
    // Balanced use ends with depth at 0; an end without a begin takes it to -1.
    void BeginPanelUpdate() override {
        ++begins;
        ++depth;
    }
    void EndPanelUpdate() override {
        ++ends;
        --depth;
    }

    // Unlike Of, this does not check the index: cell must lie from 0 to kCellCount - 1.
    const LabelState& Date(int cell) const { return dates[cell]; }
    const LabelState& Festa(int cell) const { return festas[cell]; }

    std::array<LabelState, MonthView::kCellCount> dates, festas;
    int dateCells = MonthView::kCellCount;
    std::wstring year = L"ShadowLabel1", month = L"ShadowLabel1";
    int markerCell = -1;
    uint32_t markerColor = 0;
    bool markerVisible = false;
    int begins = 0, ends = 0, depth = 0;

private:
    // at() throws std::out_of_range for a bad cell, negative ones included, so a stray write fails
    // the test instead of changing a neighbour.
    LabelState& Of(MonthView::CellLine line, int cell) {
        return line == MonthView::CellLine::Date ? dates.at(cell) : festas.at(cell);
    }
    const LabelState& Of(MonthView::CellLine line, int cell) const {
        return line == MonthView::CellLine::Date ? dates.at(cell) : festas.at(cell);
    }
};

// Time stands still until a test assigns now, so results do not depend on the day of the run.
class FixedClock : public MonthView::Clock {
public:
    MonthView::LocalTime Now() const override { return now; }
    MonthView::LocalTime now = {2024, 2, 10, 9};
};

}  // namespace MonthTest
