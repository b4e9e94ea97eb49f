// The month grid's cells on frmMain: each cell's two shadow labels, the year and month labels,
// the today marker and the double buffer's update bracket.
//
// Inside the bracket the labels' new properties are only noted; its end gives each label what
// changed since it was last drawn, once. A fill first clears every cell and then writes it, and
// every property set is a call into the control (a text also sets the label's window text, a
// round trip to the window server under Wine): only the difference reaches the labels.
#pragma once
#include <array>
#include <string>

#include "MonthPanel.h"

namespace Velmora {

class MonthPanelWindow : public MonthView::MonthPanel {
public:
    int CellCount(MonthView::CellLine line) const override;
    void SetCellText(MonthView::CellLine line, int cell, const std::wstring& text) override;
    std::wstring CellText(MonthView::CellLine line, int cell) const override;
    void SetCellForeColor(MonthView::CellLine line, int cell, uint32_t color) override;
    void SetCellShadowColor(MonthView::CellLine line, int cell, uint32_t color) override;
    void SetCellShowShadow(MonthView::CellLine line, int cell, bool show) override;
    void SetCellBold(MonthView::CellLine line, int cell, bool bold) override;
    void SetShownYearMonth(int32_t year, int month) override;
    void ShowTodayMarker(int cell, uint32_t color) override;
    void HideTodayMarker() override;
    bool IsTodayMarkerVisible() const override;
    void BeginPanelUpdate() override;
    void EndPanelUpdate() override;

private:
    static const uint32_t kUnknown = 0xFFFFFFFFu;  // no display colour has a top byte
    // A label's properties: as last given to the control, or as wanted now.
    struct LabelState {
        std::wstring text;  // the labels are made with an empty text
        uint32_t foreColor = kUnknown;
        uint32_t shadowColor = kUnknown;
        int showShadow = -1;  // -1: not known yet
        int bold = -1;
    };
    struct CellLabel {
        int id;
        LabelState given, wanted;
    };
    CellLabel& Label(MonthView::CellLine line, int cell);
    // Gives the label what it wants and does not have; outside the bracket at once.
    void Commit(CellLabel& label);
    void Changed(CellLabel& label);

    std::array<CellLabel, MonthView::kCellCount> m_dates = Labels(true), m_festas = Labels(false);
    std::wstring m_year, m_month;
    int m_updateDepth = 0;

    static std::array<CellLabel, MonthView::kCellCount> Labels(bool dates);
};

}  // namespace Velmora
