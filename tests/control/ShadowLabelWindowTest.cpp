// The control's own window as other programs see it: its text is always the label's Text, so
// that WM_GETTEXT from another process reads every cell of the month, and a shown window
// repaints after every change.
#include "HostedLabel.h"

using namespace ControlTest;
using namespace Umbrix;

namespace {

HWND WindowOf(OleHost::COleControlSite* site) {
    IOleWindow* window = nullptr;
    HWND handle = nullptr;
    if (SUCCEEDED(site->Control()->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
        window->GetWindow(&handle);
        window->Release();
    }
    return handle;
}

std::wstring TextOfWindow(HWND window) {
    wchar_t text[256] = {0};
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

TEST_F(HostedLabel, WindowTextIsTheTextFromLoadingOnAndAfterEveryPut) {
    m_bag->SetString(L"Text", L"\u7532\u5B50");
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    HWND window = WindowOf(site);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(L"\u7532\u5B50", TextOfWindow(window));

    const wchar_t* const texts[] = {L"18", L"", L"\u814A\u516B\u8282", L"a text longer than any cell of the month"};
    for (const wchar_t* text : texts) {
        ASSERT_EQ(S_OK, PutText(site, text));
        EXPECT_EQ(text, TextOfWindow(window));
        EXPECT_EQ(text, GetText(site));
    }
}

TEST_F(HostedLabel, NeverSavedControlsWindowShowsItsDefaultText) {
    OleHost::COleControlSite* site = Host(nullptr);
    ASSERT_NE(nullptr, site);
    EXPECT_EQ(GetText(site), TextOfWindow(WindowOf(site)));
}

// Hidden windows are skipped when a property changes; a shown one must still repaint.
TEST_F(HostedLabel, PropertyChangesRepaintAShownWindow) {
    m_bag->SetString(L"Text", L"1");
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    HWND window = WindowOf(site);
    ASSERT_NE(nullptr, window);
    ShowWindow(m_parent, SW_SHOWNA);
    ShowWindow(window, SW_SHOWNA);
    const DISPID changed[] = {kDispIdText, kDispIdForeColor, kDispIdShadowColor, kDispIdShowShadow};
    for (DISPID id : changed) {
        ValidateRect(window, nullptr);
        if (id == kDispIdText) ASSERT_EQ(S_OK, PutText(site, L"22"));
        else ASSERT_EQ(S_OK, PutLong(site, id, id == kDispIdShowShadow ? 0 : 0x0000FF));
        EXPECT_NE(FALSE, GetUpdateRect(window, nullptr, FALSE)) << "property " << std::hex << id;
    }
    ShowWindow(m_parent, SW_HIDE);
}
