// The month view of the real program: today's month at start with today marked, the five
// month and year hotkeys, every cell of known months read back by id, the priority chain, the
// enable list and the relay-first flag from User\Display.xml, the ends of the range, and the
// colours on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "../month/CellText.h"
#include "../month/KnownMonths.h"
#include "MonthHotkeys.h"
#include "VelmoraFixture.h"
#include "frmMainIds.h"

using namespace VelmoraTest;

namespace {

using namespace MonthHotkeys;

struct Shown {
    int year = 0, month = 0;
    bool operator==(const Shown& other) const { return year == other.year && month == other.month; }
};

Shown ShownMonth(HWND window) {
    Shown shown;
    shown.year = _wtoi(Driver::ControlText(window, Velmora::kLblCurYear).c_str());
    shown.month = _wtoi(Driver::ControlText(window, Velmora::kLblCurMonth).c_str());
    return shown;
}

std::wstring LabelText(HWND window, bool date, int cell) {
    return Driver::ControlText(window, (date ? Velmora::kLblDatesFirst : Velmora::kLblFestasFirst) + cell);
}

std::string Cells(HWND window) {
    return CellText::Cells([&](bool date, int cell) { return LabelText(window, date, cell); });
}

std::string Cell(HWND window, int cell) {
    return CellText::Utf8Of(LabelText(window, true, cell)) + "/" + CellText::Utf8Of(LabelText(window, false, cell));
}

bool Press(HWND window, MonthKey key) {
    return Driver::PostHotkey(window, 0xC000 + key, kModifiers, VirtualKeyOf(key));
}

// Waits until the window shows `expected` (each hotkey is handled in turn, so the last one
// decides).
bool WaitForMonth(HWND window, Shown expected, DWORD timeoutMs = 30000) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(20))
        if (ShownMonth(window) == expected) return true;
    return false;
}

// Steps from the shown month to `target` by year and month hotkeys; false when it does not
// arrive.
bool GoTo(HWND window, Shown target) {
    Shown shown = ShownMonth(window);
    for (int y = shown.year; y > target.year; --y) Press(window, kPrevYearKey);
    for (int y = shown.year; y < target.year; ++y) Press(window, kNextYearKey);
    for (int m = shown.month; m > target.month; --m) Press(window, kPrevMonthKey);
    for (int m = shown.month; m < target.month; ++m) Press(window, kNextMonthKey);
    return WaitForMonth(window, target);
}

SYSTEMTIME Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

// The cell where day `day` of the month stands, from the day labels.
int CellOfDay(HWND window, int day) {
    for (int i = 0; i < Velmora::kMonthCells; ++i)
        if (Driver::ControlText(window, Velmora::kLblDatesFirst + i) == std::to_wstring(day)) return i;
    return -1;
}

// The label's rectangle in the window's own pixels.
RECT LabelRect(HWND window, int id) {
    RECT rect = {0, 0, 0, 0};
    HWND label = Driver::FindControl(window, id);
    if (!label) return rect;
    GetWindowRect(label, &rect);
    RECT frame;
    GetWindowRect(window, &frame);
    OffsetRect(&rect, -frame.left, -frame.top);
    return rect;
}

int CountColour(const Driver::Pixels& pixels, RECT rect, uint32_t rgb) {
    int count = 0;
    for (int y = std::max<LONG>(rect.top, 0); y < std::min<LONG>(rect.bottom, pixels.height); ++y)
        for (int x = std::max<LONG>(rect.left, 0); x < std::min<LONG>(rect.right, pixels.width); ++x)
            if (pixels.At(x, y) == rgb) ++count;
    return count;
}

RECT WholeWindow(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

bool Capture(HWND window, Driver::Pixels& pixels) {
    Sleep(300);  // the month's one copy to the screen follows its drawing at once
    return Driver::CaptureScreen(WholeWindow(window), pixels);
}

}  // namespace

class MonthView : public VelmoraExe {
protected:
    HWND StartWithMonthKeys() {
        if (!folder->WriteFile(L"User\\Hotkeys.xml", HotkeysXml())) return nullptr;
        return StartAndFind();
    }
};

TEST_F(MonthView, TodaysMonthShowsAtStartAndTheHotkeysStepThroughMonthsAndYears) {
    HWND window = StartWithMonthKeys();
    ASSERT_NE(nullptr, window);
    SYSTEMTIME today = Today();
    const Shown now = {today.wYear, today.wMonth};
    ASSERT_TRUE(WaitForMonth(window, now, 5000));
    EXPECT_NE(-1, CellOfDay(window, today.wDay));

    // December and January across years, in both directions; a year step keeps the month.
    ASSERT_TRUE(GoTo(window, {2024, 12}));
    Press(window, kNextMonthKey);
    EXPECT_TRUE(WaitForMonth(window, {2025, 1}));
    Press(window, kPrevMonthKey);
    EXPECT_TRUE(WaitForMonth(window, {2024, 12}));
    ASSERT_TRUE(GoTo(window, {2024, 2}));
    Press(window, kNextYearKey);
    EXPECT_TRUE(WaitForMonth(window, {2025, 2}));
    Press(window, kShowTodayKey);
    EXPECT_TRUE(WaitForMonth(window, now));
    EndByExitRequest(window);
}

TEST_F(MonthView, KnownMonthsShowEveryCellByTheDefaultChain) {
    HWND window = StartWithMonthKeys();
    ASSERT_NE(nullptr, window);
    for (const KnownMonths::MonthCase& c : KnownMonths::kMonths) {
        ASSERT_TRUE(GoTo(window, {c.year, c.month})) << c.year << "-" << c.month;
        EXPECT_EQ(c.cells, Cells(window)) << c.year << "-" << c.month;
    }
    EndByExitRequest(window);
}

// Prev at the first month of the range and Next at its last leave every text as it was.
TEST_F(MonthView, TheStepsStopAtTheEndsOfTheRange) {
    HWND window = StartWithMonthKeys();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(GoTo(window, {1584, 1}));
    const std::string first = Cells(window);
    for (MonthKey key : {kPrevMonthKey, kPrevYearKey}) Press(window, key);
    Press(window, kNextMonthKey);  // a step that does move, to know the two before are done
    ASSERT_TRUE(WaitForMonth(window, {1584, 2}));
    Press(window, kPrevMonthKey);
    ASSERT_TRUE(WaitForMonth(window, {1584, 1}));
    EXPECT_EQ(first, Cells(window));

    ASSERT_TRUE(GoTo(window, {2135, 12}));
    const std::string last = Cells(window);
    for (MonthKey key : {kNextMonthKey, kNextYearKey}) Press(window, key);
    Press(window, kPrevMonthKey);
    ASSERT_TRUE(WaitForMonth(window, {2135, 11}));
    Press(window, kNextMonthKey);
    ASSERT_TRUE(WaitForMonth(window, {2135, 12}));
    EXPECT_EQ(last, Cells(window));
    EndByExitRequest(window);
}

// The user's display status, as the core wrote it at the first start, with other settings.
TEST_F(MonthView, TheChainTheEnableListAndRelayFirstComeFromDisplayXml) {
    HWND window = StartWithMonthKeys();
    ASSERT_NE(nullptr, window);
    EndByExitRequest(window);
    std::string stored;
    ASSERT_TRUE(folder->ReadFile(L"User\\Display.xml", stored));
    auto with = [&](const std::string& name, const std::string& value) {
        std::string xml = stored;
        size_t open = xml.find("<" + name + ">");
        if (open == std::string::npos) return std::string();
        open += name.size() + 2;
        xml.replace(open, xml.find("</" + name + ">", open) - open, value);
        return xml;
    };
    struct DisplayCase {
        const char* element;
        const char* value;
        int month, cell;
        const char* expected;
    } const cases[] = {
        {"m_strFestaRestrainRule", "0-1-2-3-4-5", 2, 13, "10/气象节"},
        {"m_strFestaRestrainRule", "0-1-2-3-4-5", 2, 17, "14/七九"},
        {"m_strFestaEnableList", "", 2, 13, "10/一月"},
        {"m_strFestaEnableList", "1,,2", 2, 13, "10/一月"},
        {"m_strFestaEnableList", "1,,2", 2, 7, "4/廿五"},
        {"m_blRelayFestivalFirst", "1", 5, 14, "12/母亲节"},
        {"m_blRelayFestivalFirst", "0", 5, 14, "12/护士节"},
    };
    for (const DisplayCase& c : cases) {
        std::string xml = with(c.element, c.value);
        ASSERT_FALSE(xml.empty()) << c.element;
        ASSERT_TRUE(folder->WriteFile(L"User\\Display.xml", xml));
        window = StartAndFind();
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(GoTo(window, {2024, c.month})) << c.element << "=" << c.value;
        EXPECT_EQ(c.expected, Cell(window, c.cell)) << c.element << "=" << c.value;
        EndByExitRequest(window);
    }
}

// The shipped colours on the screen: RGB as the capture gives them.
TEST_F(MonthView, TheCellsShowTheirColoursAndTodayItsMarker) {
    HWND window = StartWithMonthKeys();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(GoTo(window, {2024, 2}));
    Driver::Pixels pixels;
    ASSERT_TRUE(Capture(window, pixels));
    struct ColourCase {
        int id;
        uint32_t rgb;
        const char* what;
    } const cases[] = {
        {Velmora::kLblFestasFirst + 7, 0xFFC080, "立春"},
        {Velmora::kLblFestasFirst + 13, 0xFF8080, "春节"},
        {Velmora::kLblFestasFirst + 17, 0xC0C000, "情人节"},
        {Velmora::kLblFestasFirst + 8, 0xC0FFFF, "六九"},
        {Velmora::kLblDatesFirst + 7, 0xFF0000, "the weekend day number's shadow"},
        {Velmora::kLblDatesFirst + 13, 0xFF0000, "the weekend day number's shadow"},
    };
    for (const ColourCase& c : cases)
        EXPECT_GT(CountColour(pixels, LabelRect(window, c.id), c.rgb), 3) << c.what;
    ASSERT_TRUE(GoTo(window, {2024, 3}));
    ASSERT_TRUE(Capture(window, pixels));
    EXPECT_GT(CountColour(pixels, LabelRect(window, Velmora::kLblFestasFirst + 14), 0x80FF80), 3) << "二月";

    // Today: the red marker behind white digits without a shadow; gone in another month.
    SYSTEMTIME today = Today();
    Press(window, kShowTodayKey);
    ASSERT_TRUE(WaitForMonth(window, {today.wYear, today.wMonth}));
    int cell = CellOfDay(window, today.wDay);
    ASSERT_NE(-1, cell);
    ASSERT_TRUE(Capture(window, pixels));
    RECT day = LabelRect(window, Velmora::kLblDatesFirst + cell);
    const int marker = CountColour(pixels, day, 0xFF0000);
    EXPECT_GT(marker, (day.right - day.left) * (day.bottom - day.top) / 2) << "the marker fills the day label";
    EXPECT_GT(CountColour(pixels, day, 0xFFFFFF), 3) << "white digits";
    EXPECT_EQ(0, CountColour(pixels, day, 0x000000)) << "no shadow";
    Press(window, kNextMonthKey);
    ASSERT_TRUE(WaitForMonth(window, {today.wMonth == 12 ? today.wYear + 1 : today.wYear,
                                      today.wMonth == 12 ? 1 : today.wMonth + 1}));
    ASSERT_TRUE(Capture(window, pixels));
    EXPECT_LT(CountColour(pixels, day, 0xFF0000), marker / 4) << "the marker left with today's month";
    Press(window, kShowTodayKey);
    ASSERT_TRUE(WaitForMonth(window, {today.wYear, today.wMonth}));
    ASSERT_TRUE(Capture(window, pixels));
    EXPECT_EQ(marker, CountColour(pixels, day, 0xFF0000)) << "ShowToday brings it back";
    EndByExitRequest(window);
}

// Many flips leave the month as it was, texts and pixels.
TEST_F(MonthView, TwoThousandFlipsLaterAMonthReadsAndDrawsTheSame) {
    HWND window = StartWithMonthKeys();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(GoTo(window, {2024, 2}));
    Driver::Pixels before, after;
    ASSERT_TRUE(Capture(window, before));
    const long objects = Driver::GdiObjectCount(program.Process());
    for (int i = 0; i < 1000; ++i) {
        Press(window, kNextMonthKey);
        Press(window, kPrevMonthKey);
    }
    // A month the flips never show marks the end of the queue.
    Press(window, kPrevYearKey);
    ASSERT_TRUE(WaitForMonth(window, {2023, 2}, 120000));
    Press(window, kNextYearKey);
    ASSERT_TRUE(WaitForMonth(window, {2024, 2}));
    EXPECT_EQ(KnownMonths::kMonths[0].cells, Cells(window));
    ASSERT_TRUE(Capture(window, after));
    EXPECT_TRUE(before.bgra == after.bgra) << "the month draws differently after the flips";
    EXPECT_LE(Driver::GdiObjectCount(program.Process()), objects + 2) << "the flips leave GDI objects behind";
    EndByExitRequest(window);
}
