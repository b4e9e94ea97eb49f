// The month grid and the date info text through the real core under Wine: the library loaded
// from the build by path through the client's creation seam, every request through COM and
// every text through the ANSI code page, as the program has them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Actions.h"
#include "CellText.h"
#include "CoreFromLibrary.h"
#include "DateInfoText.h"
#include "KnownInfoTexts.h"
#include "KnownMonths.h"
#include "MonthGrid.h"
#include "RecordingPanel.h"

namespace {

// The core started in this process, on the test's own folder (its Data\ and User\).
class ComCore : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The build's own library, as Wine names it from here.
        std::string path = ALM_CORE_LIBRARY;
        for (char& c : path)
            if (c == '/') c = '\\';
        ASSERT_EQ(0u, CoreFromLibrary::Start("Z:" + path, L"month_wine_tests"));
    }
    static void TearDownTestSuite() { CoreFromLibrary::End(); }
};

TEST_F(ComCore, KnownMonthsShowTheSameCellsThroughCom) {
    MonthTest::RecordingPanel panel;
    MonthTest::FixedClock clock;
    MonthView::MonthGrid grid(panel, clock);
    CoreClient::DisplayStatus display = {};
    ASSERT_EQ(0u, CoreClient::GetDisplayStatus(display, CoreClient::kTrue));
    grid.SetYearRange(1584, 2135);
    grid.SetColors(display.m_stFontColorDesc);
    grid.ApplyFestaEnableList(display);
    for (const KnownMonths::MonthCase& c : KnownMonths::kMonths) {
        grid.DrawMonth(c.year, c.month);
        EXPECT_EQ(c.cells, CellText::Cells([&](bool date, int i) {
                      return date ? panel.Date(i).text : panel.Festa(i).text;
                  })) << c.year << "-" << c.month;
    }
}

TEST_F(ComCore, InfoTextsOfKnownDatesThroughCom) {
    for (const KnownInfoTexts::InfoCase& c : KnownInfoTexts::kInfoTexts) {
        std::wstring text;
        ASSERT_EQ(0u, MonthView::BuildDateInfoText(c.year, c.month, c.day, c.hour, text)) << CellText::Utf8Of(c.text);
        EXPECT_EQ(CellText::Utf8Of(c.text), CellText::Utf8Of(text));
    }
}

}  // namespace
