// Measures the month grid's fill alone, in-process against the core loaded by path through the
// client's creation seam, for each month of 2024: every request of the fill through the
// client's vtable calls, with a panel that keeps nothing (the labels' cost is the window's).
//
//   month_fill_bench.exe [path of Almacore.dll] [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Actions.h"
#include "CoreFromLibrary.h"
#include "MonthGrid.h"

namespace {

// Times the month fill with the screen left out: a core loaded from a path answers the requests,
// and this panel takes the results in place of a window. The cell texts are stored so that the
// grid can read back what it wrote, while colours, weights and shadows are dropped. The program
// starts the core, applies the enable list, fills every month of 2024 several times, and prints
// the figures before it ends the core.
class NullPanel : public MonthView::MonthPanel {
public:
    int CellCount(MonthView::CellLine) const override { return MonthView::kCellCount; }
    void SetCellText(MonthView::CellLine line, int cell, const std::wstring& text) override {
        (line == MonthView::CellLine::Date ? m_dates : m_festas)[cell] = text;
    }
    std::wstring CellText(MonthView::CellLine line, int cell) const override {
        return (line == MonthView::CellLine::Date ? m_dates : m_festas)[cell];
    }
    void SetCellForeColor(MonthView::CellLine, int, uint32_t) override {}
    void SetCellShadowColor(MonthView::CellLine, int, uint32_t) override {}
    void SetCellShowShadow(MonthView::CellLine, int, bool) override {}
    void SetCellBold(MonthView::CellLine, int, bool) override {}
    void SetShownYearMonth(int32_t, int) override {}
    void ShowTodayMarker(int, uint32_t) override { m_marker = true; }
    void HideTodayMarker() override { m_marker = false; }
    bool IsTodayMarkerVisible() const override { return m_marker; }
    void BeginPanelUpdate() override {}
    void EndPanelUpdate() override {}

private:
    std::wstring m_dates[MonthView::kCellCount], m_festas[MonthView::kCellCount];
    bool m_marker = false;
};

// The year and month are passed to the fill directly, so a default time is enough here.
class NoClock : public MonthView::Clock {
public:
    MonthView::LocalTime Now() const override { return MonthView::LocalTime(); }
};

// The tick difference becomes a double before the division, which keeps fractions: 25000 ticks at
// 10 MHz are 2.5 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "Almacore.dll";
    // At least one round is run even when the argument is 0, negative or no number (atoi then
    // gives 0), because the median and minimum below need a sample.
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    if (CoreFromLibrary::Start(path, L"month_fill_bench") != 0) {
        std::printf("the core from %s did not start\n", path.c_str());
        return 1;
    }

    NullPanel panel;
    NoClock clock;
    MonthView::MonthGrid grid(panel, clock);
    CoreClient::DisplayStatus display = {};
    CoreClient::GetDisplayStatus(display, CoreClient::kFalse);
    // Done once before the clock starts, so the cost of the settings is not part of a sample.
    grid.ApplyFestaEnableList(display);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> all;
    for (uint8_t month = 1; month <= 12; ++month) {
        std::vector<double> samples;
        for (int r = 0; r < rounds; ++r) {
            QueryPerformanceCounter(&start);
            grid.FillMonthPanel(2024, month, 0, false);
            QueryPerformanceCounter(&end);
            samples.push_back(Milliseconds(start, end, frequency));
        }
        std::sort(samples.begin(), samples.end());
        all.insert(all.end(), samples.begin(), samples.end());
        // The samples are sorted, so the middle one is the median and the first the minimum; with
        // 20 rounds the median is index 10.
        std::printf("2024-%02u fill: median %.2f ms, min %.2f ms\n", month, samples[samples.size() / 2], samples.front());
    }
    std::sort(all.begin(), all.end());
    // With 20 rounds there are 240 samples, and the indexes are 120 for the median and 228 for
    // p95.
    std::printf("every month of 2024: median %.2f ms, p95 %.2f ms\n", all[all.size() / 2], all[all.size() * 95 / 100]);
    CoreFromLibrary::End();
    return 0;
}
