// The month grid and the date info text through the real core under Wine: the library loaded
// from the build by path through the client's creation seam, every request through COM and
// every text through the ANSI code page, as the program has them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Actions.h"
#include "AlmacoreIds.h"
#include "CoreInit.h"
#include "CoreThirdPartCtrlsReg.h"
#include "DateInfoText.h"
#include "KnownInfoTexts.h"
#include "KnownMonths.h"
#include "MonthGrid.h"
#include "RecordingPanel.h"

namespace {

HMODULE g_library = nullptr;

HRESULT CreateFromLibrary(const wchar_t* progId, REFIID iid, void** object) {
    auto getClassObject = reinterpret_cast<HRESULT(__stdcall*)(REFCLSID, REFIID, void**)>(
        GetProcAddress(g_library, "DllGetClassObject"));
    if (!getClassObject) return E_FAIL;
    const CLSID& clsid = lstrcmpW(progId, AlmacoreIds::kProgIdAlmCore) == 0 ? AlmacoreIds::kClsidAlmCore
                                                                             : AlmacoreIds::kClsidStreamData;
    IClassFactory* factory = nullptr;
    HRESULT result = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(result)) return result;
    result = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    return result;
}

LRESULT CALLBACK PlainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
LONG __stdcall IgnoreEvents(LONG*, VARIANT*) { return 0; }

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

// The core started in this process, on the test's own folder (its Data\ and User\).
class ComCore : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string path = ALM_CORE_LIBRARY;
        for (char& c : path)
            if (c == '/') c = '\\';
        g_library = LoadLibraryA(("Z:" + path).c_str());
        ASSERT_NE(nullptr, g_library);
        CoInitialize(nullptr);
        CoreClient::SetCoreObjectCreator(&CreateFromLibrary);
        CoreClient::blCtrlsRegistered = true;  // the control gate is the program's, not tested here
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = PlainWindowProc;
        windowClass.lpszClassName = L"AlmMonthTestHost";
        RegisterClassW(&windowClass);
        s_window = CreateWindowExW(0, L"AlmMonthTestHost", L"month", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_EQ(0u, CoreClient::CoreInitialize(s_window, L"month_wine_tests", &IgnoreEvents));
    }
    static void TearDownTestSuite() {
        CoreClient::CoreFinalize(CoreClient::kFalse);
        DestroyWindow(s_window);
        CoUninitialize();
    }
    static HWND s_window;
};
HWND ComCore::s_window = nullptr;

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
        std::string cells;
        for (int i = 0; i < MonthView::kCellCount; ++i) {
            if (i) cells += ' ';
            const std::wstring& date = panel.Date(i).text;
            const std::wstring& festa = panel.Festa(i).text;
            cells += date.empty() && festa.empty() ? std::string(".") : Utf8(date) + "/" + Utf8(festa);
        }
        EXPECT_EQ(c.cells, cells) << c.year << "-" << c.month;
    }
}

TEST_F(ComCore, InfoTextsOfKnownDatesThroughCom) {
    for (const KnownInfoTexts::InfoCase& c : KnownInfoTexts::kInfoTexts) {
        std::wstring text;
        ASSERT_EQ(0u, MonthView::BuildDateInfoText(c.year, c.month, c.day, c.hour, text)) << Utf8(c.text);
        EXPECT_EQ(Utf8(c.text), Utf8(text));
    }
}

}  // namespace
