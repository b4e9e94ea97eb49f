// The month window as the desktop shows it: a green window behind it, User\Display.xml written
// per case (normal z-order, at 100,100), the screen's pixels read back where the window stands.
// The colour key leaves the green showing everywhere but the texts; the width follows the saved
// value, the hotkeys' steps and the reset; fonts and colours come from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "VelmoraFixture.h"
#include "frmMainIds.h"

using namespace VelmoraTest;

namespace {

const uint32_t kGreen = 0x00FF00;  // 0x00RRGGBB, as the driver reads pixels
const uint32_t kKey = 0x969696;
const uint32_t kBlack = 0x000000;
const int kTwipsPerPixel = 15;     // the test display: 96 dots per inch
const char kSongTi[] = "\xCB\xCE\xCC\xE5";  // 宋体 in GBK

// What a case writes into User\Display.xml; colours as the core stores them (0x00RRGGBB).
struct Display {
    int x = 100, y = 100;
    uint32_t width = 4000;
    std::string fontName = "Arial";
    std::string chineseFontName = kSongTi;
    int showShadow = 1;
    uint32_t yearMonthColor = 0xFFFFDF;
    uint32_t weekendShadowColor = 0xFF0000;
};

std::string Element(const char* name, const std::string& value, const char* indent = "    ") {
    return std::string(indent) + "<" + name + ">" + value + "</" + name + ">\r\n";
}

std::string DisplayXml(const Display& d) {
    const char* inner = "        ";
    std::string colours;
    const std::pair<const char*, uint32_t> table[] = {
        {"m_dwBkgColor", 0x808080},          {"m_dwYearMonthColor", d.yearMonthColor},
        {"m_dwDateColor", 0xFFFFDF},         {"m_dwDateShdColor", 0x000000},
        {"m_dwWeedendDateColor", 0xFFFFDF},  {"m_dwWeekendDateShdColor", d.weekendShadowColor},
        {"m_dwLunarMonthColor", 0x80FF80},   {"m_dwDay9PeriodColor", 0xC0FFFF},
        {"m_dwBaiuColor", 0x00C0C0},         {"m_dwHotSeasonColor", 0xC00000},
        {"m_dwSolarTermColor", 0xFFC080},    {"m_dwSolarFestivalColor", 0xC0C000},
        {"m_dwLunarFestivalColor", 0xFF8080}, {"m_dwCurDayColor", 0xFFFFFF},
        {"m_dwCurDayBkgColor", 0xFF0000},
    };
    for (const auto& colour : table) colours += Element(colour.first, std::to_string(colour.second), inner);
    return "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n" +
           Element("m_iPosX", std::to_string(d.x)) + Element("m_iPosY", std::to_string(d.y)) + Element("m_blLocked", "0") +
           Element("m_blRelayFestivalFirst", "0") + Element("m_byZOrder", "0") +
           Element("m_dwDisplayWidth", std::to_string(d.width)) + "    <m_stFontColorDesc>\r\n" +
           Element("m_strFontName", d.fontName, inner) + Element("m_strCHIFontName", d.chineseFontName, inner) +
           Element("m_blShowShd", std::to_string(d.showShadow), inner) + colours + "    </m_stFontColorDesc>\r\n" +
           Element("m_strFestaRestrainRule", "5-4-3-2-1-0") + Element("m_strFestaEnableList", "5,4,3,2,1,0") +
           "</root>\r\n";
}

// Alt + 0 resets the width; the shipped Alt + = and Alt + - step it.
const char kHotkeysWithReset[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n    <m_mapHotkeyInfos>\r\n"
    "        <map>\r\n            <first>\r\n                <m_dwKey>187</m_dwKey>\r\n"
    "                <m_dwShift>1</m_dwShift>\r\n            </first>\r\n            <second>\r\n"
    "                <m_dwActionCode>1002</m_dwActionCode>\r\n                <m_strParams></m_strParams>\r\n"
    "            </second>\r\n        </map>\r\n"
    "        <map>\r\n            <first>\r\n                <m_dwKey>189</m_dwKey>\r\n"
    "                <m_dwShift>1</m_dwShift>\r\n            </first>\r\n            <second>\r\n"
    "                <m_dwActionCode>1001</m_dwActionCode>\r\n                <m_strParams></m_strParams>\r\n"
    "            </second>\r\n        </map>\r\n"
    "        <map>\r\n            <first>\r\n                <m_dwKey>48</m_dwKey>\r\n"
    "                <m_dwShift>1</m_dwShift>\r\n            </first>\r\n            <second>\r\n"
    "                <m_dwActionCode>1003</m_dwActionCode>\r\n                <m_strParams></m_strParams>\r\n"
    "            </second>\r\n        </map>\r\n    </m_mapHotkeyInfos>\r\n</root>\r\n";

// A green top-level window behind the month window, over the part of the screen the tests use.
class GreenBackdrop {
public:
    GreenBackdrop() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = CreateSolidBrush(RGB(0, 255, 0));
        windowClass.lpszClassName = L"MonthWindowTest.Green";
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0,
                                   GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        ShowWindow(m_window, SW_SHOWNA);
        UpdateWindow(m_window);
        Pump();
    }
    ~GreenBackdrop() { DestroyWindow(m_window); }
    // Behind every other window (an ended program's window hands its place in front to it).
    void SendToBack() const {
        SetWindowPos(m_window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }

private:
    HWND m_window = nullptr;
};

SIZE WindowSize(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// A control's rectangle relative to the month window.
RECT ControlRect(HWND window, int id) {
    RECT rect = {}, origin = {};
    GetWindowRect(Driver::FindControl(window, id), &rect);
    GetWindowRect(window, &origin);
    OffsetRect(&rect, -origin.left, -origin.top);
    return rect;
}

// How many pixels of a colour the screen shows inside a control's rectangle (or the window).
int CountColour(const Driver::Pixels& pixels, const RECT& area, uint32_t colour) {
    int count = 0;
    for (int y = std::max<LONG>(0, area.top); y < std::min<LONG>(pixels.height, area.bottom); ++y)
        for (int x = std::max<LONG>(0, area.left); x < std::min<LONG>(pixels.width, area.right); ++x)
            if ((pixels.At(x, y) & 0xFFFFFF) == colour) ++count;
    return count;
}

// Pixels that are neither the backdrop nor the key: what the labels drew.
int CountDrawn(const Driver::Pixels& pixels, const RECT& area) {
    int count = 0;
    for (int y = std::max<LONG>(0, area.top); y < std::min<LONG>(pixels.height, area.bottom); ++y)
        for (int x = std::max<LONG>(0, area.left); x < std::min<LONG>(pixels.width, area.right); ++x) {
            uint32_t pixel = pixels.At(x, y) & 0xFFFFFF;
            if (pixel != kGreen && pixel != kKey) ++count;
        }
    return count;
}

// A header's cell widened by the shadow offset, where its glyphs and shadow lie.
RECT HeaderArea(HWND window, int id) {
    RECT rect = ControlRect(window, id);
    InflateRect(&rect, 3, 3);
    return rect;
}

class MonthWindow : public VelmoraExe {
protected:
    // Starts the program with this display status and hotkeys, and waits until it shows.
    HWND StartWith(const Display& display, const char* hotkeys = kHotkeysWithReset) {
        EXPECT_TRUE(folder->WriteFile(L"User\\Display.xml", DisplayXml(display)));
        EXPECT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", hotkeys));
        backdrop.SendToBack();
        HWND window = StartAndFind();
        GreenBackdrop::Pump();
        if (window) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return window;
    }
    Driver::Pixels Screen(HWND window) {
        // The window server shows what the program drew, and the backdrop repaints what the
        // colour key uncovered (the display keeps no copy of hidden parts).
        for (DWORD start = GetTickCount(); GetTickCount() - start < 200;) {
            GreenBackdrop::Pump();
            Sleep(10);
        }
        RECT rect = {};
        GetWindowRect(window, &rect);
        rect.right = std::min<LONG>(rect.right, GetSystemMetrics(SM_CXSCREEN));
        rect.bottom = std::min<LONG>(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
        Driver::Pixels pixels;
        EXPECT_TRUE(Driver::CaptureScreen(rect, pixels));
        return pixels;
    }
    // Presses a width hotkey and waits until the window's width changes (or a second passes).
    int Press(HWND window, WORD key) {
        const LONG before = WindowSize(window).cx;
        EXPECT_TRUE(Driver::PressCombination({VK_MENU}, key));
        for (DWORD start = GetTickCount(); GetTickCount() - start < 1000;) {
            if (WindowSize(window).cx != before) break;
            Sleep(5);
        }
        Driver::ControlText(window, Velmora::kLblSun);  // one round trip: the step has finished
        return WindowSize(window).cx;
    }
    // What every case of a started window must show: no key pixel, green between the cells, the
    // headers drawn.
    void ExpectKeyedAndDrawn(HWND window, const char* what) {
        Driver::Pixels pixels = Screen(window);
        const RECT whole = {0, 0, pixels.width, pixels.height};
        EXPECT_EQ(0, CountColour(pixels, whole, kKey)) << what;
        EXPECT_GT(CountColour(pixels, whole, kGreen), pixels.width * pixels.height / 2) << what;
        // At the smallest width the fonts are 1 pt: nothing legible is left to count.
        if (pixels.width < 100) return;
        EXPECT_GT(CountDrawn(pixels, HeaderArea(window, Velmora::kLblSun)), 10) << what;
        EXPECT_GT(CountDrawn(pixels, HeaderArea(window, Velmora::kLblMonth)), 10) << what;
    }

    GreenBackdrop backdrop;
};

}  // namespace

TEST_F(MonthWindow, AtWidth4000ItIs267By192WithEveryRowAtItsFraction) {
    HWND window = StartWith(Display());
    ASSERT_NE(nullptr, window);
    SIZE size = WindowSize(window);
    EXPECT_EQ(267, size.cx);
    EXPECT_EQ(192, size.cy);
    const double scaleX = 267.0 / (4695.0 / kTwipsPerPixel), scaleY = 192.0 / (3375.0 / kTwipsPerPixel);
    struct Case {
        int id;
        int left, top, width, height;  // design twips
    };
    const Case cases[] = {
        {Velmora::kLblCurYear, 1885, 0, 930, 405},     {Velmora::kLblMonth, 3745, 60, 285, 285},
        {Velmora::kLblSun, 280, 420, 375, 285},        {Velmora::kLblSun + 6, 280 + 628 * 6, 420, 375, 285},
        {Velmora::kLblDatesFirst, 92, 705, 750, 255},  {Velmora::kLblDatesFirst + 34, 92 + 628 * 6, 705 + 510 * 4, 750, 255},
        {Velmora::kLblFestasFirst + 17, 32 + 628 * 3, 960 + 510 * 2, 870, 255},
    };
    for (const Case& c : cases) {
        RECT rect = ControlRect(window, c.id);
        EXPECT_NEAR(c.left / 15.0 * scaleX, rect.left, 1) << c.id;
        EXPECT_NEAR(c.top / 15.0 * scaleY, rect.top, 1) << c.id;
        EXPECT_NEAR((c.left + c.width) / 15.0 * scaleX, rect.right, 1) << c.id;
        EXPECT_NEAR((c.top + c.height) / 15.0 * scaleY, rect.bottom, 1) << c.id;
    }
    // Every cell keeps its id and reads back through WM_GETTEXT from this process.
    EXPECT_EQ(L"日", Driver::ControlText(window, Velmora::kLblSun));
    EXPECT_EQ(L"六", Driver::ControlText(window, Velmora::kLblSun + 6));
    EXPECT_EQ(L"年", Driver::ControlText(window, Velmora::kLblYear));
    EXPECT_EQ(L"月", Driver::ControlText(window, Velmora::kLblMonth));
    for (int i = 0; i < Velmora::kMonthCells; ++i) {
        EXPECT_NE(nullptr, Driver::FindControl(window, Velmora::kLblDatesFirst + i)) << i;
        EXPECT_NE(nullptr, Driver::FindControl(window, Velmora::kLblFestasFirst + i)) << i;
    }
    EndByExitRequest(window);
}

// Each case starts the program once, in a test process of its own.
struct WidthHotkeyCase {
    uint32_t savedWidth;
    WORD key;
    int widthBefore, widthAfter, widthAgain;
};
const WidthHotkeyCase kWidthHotkeyCases[] = {
    {4000, VK_OEM_PLUS, 267, 273, 279},  // 4005 + 90 = 4095 twips
    {9555, VK_OEM_PLUS, 637, 640, 640},  // half the 1280-pixel screen at most
    {555, VK_OEM_MINUS, 37, 31, 31},     // a tenth of the design width, 470 twips, at least
    {9555, '0', 637, 267, 267},          // the default width
};

class WidthHotkeys : public MonthWindow, public ::testing::WithParamInterface<int> {};

TEST_P(WidthHotkeys, StepTheWidthInWholePixelsBetweenTheLimitsOrResetIt) {
    const WidthHotkeyCase& c = kWidthHotkeyCases[GetParam()];
    Display display;
    display.width = c.savedWidth;
    HWND window = StartWith(display);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(c.widthBefore, WindowSize(window).cx);
    EXPECT_EQ(c.widthAfter, Press(window, c.key));
    EXPECT_EQ(c.widthAgain, Press(window, c.key));
    ExpectKeyedAndDrawn(window, "after the steps");
    EndByExitRequest(window);
    // The window is whole pixels: the saved width is its pixel width in twips.
    std::string saved;
    ASSERT_TRUE(folder->ReadFile(L"User\\Display.xml", saved));
    EXPECT_NE(std::string::npos, saved.find("<m_dwDisplayWidth>" + std::to_string(c.widthAgain * kTwipsPerPixel) + "<"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WidthHotkeys, ::testing::Range(0, 4));

TEST_F(MonthWindow, TheKeyLeavesOnlyTheTextsAndTheHeadersTakeTheirColours) {
    HWND window = StartWith(Display());
    ASSERT_NE(nullptr, window);
    ExpectKeyedAndDrawn(window, "defaults");
    Driver::Pixels pixels = Screen(window);
    for (int id : {int(Velmora::kLblSun), Velmora::kLblSun + 6}) {
        EXPECT_GT(CountColour(pixels, HeaderArea(window, id), 0xFF0000), 10) << id;
        EXPECT_GT(CountColour(pixels, HeaderArea(window, id), kBlack), 5) << id << ": its shadow";
    }
    for (int id = Velmora::kLblSun + 1; id <= Velmora::kLblSun + 5; ++id)
        EXPECT_GT(CountColour(pixels, HeaderArea(window, id), 0xFFFFDF), 10) << id;
    EndByExitRequest(window);
}

struct SavedDisplayCase {
    const char* what;
    Display display;
    int label;        // a label to look at
    uint32_t colour;  // a colour it must show
    bool shadowShown;
};

SavedDisplayCase SavedCase(int index) {
    const std::string longName = "   A font name of forty characters here  ";
    SavedDisplayCase c = {"", Display(), Velmora::kLblSun, 0xFF0000, true};
    switch (index) {
    case 0: c.what = "weekend shadow colour"; c.display.weekendShadowColor = 0x112233; c.colour = 0x112233; break;
    case 1:
        c.what = "year and month in the key colour, nudged";
        c.display.yearMonthColor = 0x969696;
        c.label = Velmora::kLblYear;
        c.colour = 0x979696;
        break;
    case 2:
        c.what = "shadow off";
        c.display.showShadow = 0;
        c.label = Velmora::kLblSun + 1;
        c.colour = 0xFFFFDF;
        c.shadowShown = false;
        break;
    case 3: c.what = "unknown fonts"; c.display.fontName = c.display.chineseFontName = "NoSuchFont"; break;
    case 4: c.what = "forty-character fonts"; c.display.fontName = c.display.chineseFontName = longName; break;
    case 5: c.what = "width 0"; c.display.width = 0; break;
    case 6: c.what = "width 4294967295"; c.display.width = 4294967295u; break;
    default: c.what = "width 19200"; c.display.width = 19200; break;
    }
    return c;
}

class SavedDisplay : public MonthWindow, public ::testing::WithParamInterface<int> {};

TEST_P(SavedDisplay, FontsColoursAndWidthsAreTakenOrSurvived) {
    const SavedDisplayCase c = SavedCase(GetParam());
    HWND window = StartWith(c.display);
    ASSERT_NE(nullptr, window) << c.what;
    ExpectKeyedAndDrawn(window, c.what);
    Driver::Pixels pixels = Screen(window);
    if (pixels.width < 100) {
        EXPECT_EQ(31, pixels.width) << c.what << ": the minimum width";
    } else {
        const RECT area = HeaderArea(window, c.label);
        EXPECT_GT(CountColour(pixels, area, c.colour), 5) << c.what;
        if (c.shadowShown) EXPECT_GT(CountColour(pixels, area, kBlack), 3) << c.what;
        else EXPECT_EQ(0, CountColour(pixels, area, kBlack)) << c.what;
    }
    EndByExitRequest(window);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedDisplay, ::testing::Range(0, 8));

TEST_F(MonthWindow, AThousandAlternatingStepsLeaveItAsItWasWithoutLeakingGdiObjects) {
    HWND window = StartWith(Display());
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(273, Press(window, VK_OEM_PLUS));
    ASSERT_EQ(267, Press(window, VK_OEM_MINUS));
    const long objectsBefore = Driver::GdiObjectCount(program.Process());
    for (int i = 0; i < 1000; ++i) Press(window, i % 2 ? VK_OEM_MINUS : VK_OEM_PLUS);
    EXPECT_EQ(267, WindowSize(window).cx);
    EXPECT_EQ(192, WindowSize(window).cy);
    const long objectsAfter = Driver::GdiObjectCount(program.Process());
    if (objectsBefore >= 0 && objectsAfter >= 0) EXPECT_LE(objectsAfter, objectsBefore + 5);
    ExpectKeyedAndDrawn(window, "after 1000 steps");
    Driver::Pixels pixels = Screen(window);
    EXPECT_GT(CountColour(pixels, HeaderArea(window, Velmora::kLblSun), 0xFF0000), 10);
    EndByExitRequest(window);
}

// A window saved wholly off the screen comes back onto its nearer edge; one that overlaps the
// screen by any amount stays where it was. The core places the window while it still has its
// design size (313 × 225 pixels), so the right and bottom edges are those of that size.
struct OffScreenCase {
    int x, y;
    int expectedX, expectedY;
};
const OffScreenCase kOffScreenCases[] = {
    {-2000, 100, 0, 100},   // left of the screen
    {100, -500, 100, 0},    // above it
    {1280, 300, 967, 300},  // right of the 1280-pixel screen: 1280 - 313
    {300, 1024, 300, 799},  // below the 1024-pixel screen: 1024 - 225
    {-266, -191, -266, -191},  // one pixel of it still on the screen
    // On the screen at the design size, off it once scaled to 267 × 192: the month window's own
    // check after the saved width brings it back.
    {-300, 100, 0, 100},
    {100, -210, 100, 0},
};

class OffScreen : public MonthWindow, public ::testing::WithParamInterface<int> {};

TEST_P(OffScreen, AWindowWhollyOffTheScreenComesBackOntoItsEdge) {
    const OffScreenCase& c = kOffScreenCases[GetParam()];
    Display display;
    display.x = c.x;
    display.y = c.y;
    HWND window = StartWith(display);
    ASSERT_NE(nullptr, window);
    RECT rect = {};
    GetWindowRect(window, &rect);
    EXPECT_EQ(c.expectedX, rect.left);
    EXPECT_EQ(c.expectedY, rect.top);
    EndByExitRequest(window);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffScreen, ::testing::Range(0, 7));
