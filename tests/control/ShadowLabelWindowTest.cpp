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

// The window answers the text messages itself: the length, and a buffer too small for the text
// gets as much as fits with its terminating null, as an edit control's would.
TEST_F(HostedLabel, WindowAnswersTheTextMessagesWithinTheGivenBuffer) {
    OleHost::COleControlSite* site = Host(nullptr);
    ASSERT_NE(nullptr, site);
    HWND window = WindowOf(site);
    ASSERT_NE(nullptr, window);
    struct Case {
        const wchar_t* text;
        WPARAM capacity;
        LRESULT copied;
        const wchar_t* read;
    } cases[] = {
        {L"\u814A\u516B\u8282", 256, 3, L"\u814A\u516B\u8282"},
        {L"\u814A\u516B\u8282", 4, 3, L"\u814A\u516B\u8282"},
        {L"\u814A\u516B\u8282", 3, 2, L"\u814A\u516B"},
        {L"18", 1, 0, L""},
        {L"", 256, 0, L""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(S_OK, PutText(site, c.text));
        EXPECT_EQ(static_cast<LRESULT>(wcslen(c.text)), SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) << c.text;
        wchar_t buffer[256];
        wmemset(buffer, L'#', 256);
        EXPECT_EQ(c.copied, SendMessageW(window, WM_GETTEXT, c.capacity, reinterpret_cast<LPARAM>(buffer)))
            << c.text << " in " << c.capacity;
        EXPECT_EQ(std::wstring(c.read), std::wstring(buffer)) << c.text << " in " << c.capacity;
        EXPECT_EQ(L'#', buffer[c.copied + 1]) << "written past the text's null";
    }
    // No buffer to write into: nothing is written.
    wchar_t untouched[4] = {L'#', L'#', L'#', 0};
    EXPECT_EQ(0, SendMessageW(window, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(untouched)));
    EXPECT_EQ(std::wstring(L"###"), std::wstring(untouched));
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
