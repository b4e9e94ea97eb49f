// The month grid's cells on frmMain: each cell's two shadow labels, the year and month labels,
// the today marker and the double buffer's update bracket. What was last set on a label is
// kept, so that a fill sets only what changed: most cells keep their colours from month to
// month, and every property set is a call into the control.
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
    // What a label was last given; unknown until the first set.
    struct LabelCache {
        std::wstring text;  // the labels are made with an empty text
        uint32_t foreColor = kUnknown;
        uint32_t shadowColor = kUnknown;
        int showShadow = -1;
        int bold = -1;
    };
    static const uint32_t kUnknown = 0xFFFFFFFFu;  // no display colour has a top byte
    LabelCache& Cache(MonthView::CellLine line, int cell);
    static int LabelId(MonthView::CellLine line, int cell);

    std::array<LabelCache, MonthView::kCellCount> m_dates, m_festas;
};

}  // namespace Velmora
