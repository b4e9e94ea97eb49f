// frmCalendarJump: two editable combos, the year and the month; the month view follows every
// change at once, so there is no OK button.
#include <string>

#include "AppMain.h"
#include "AppMainMonth.h"
#include "CalendarJump.h"
#include "Dialog.h"
#include "DialogIds.h"
#include "DialogWindow.h"
#include "DialogParts.h"
#include "JumpInput.h"
#include "TextTrim.h"
#include "frmMain.h"

namespace Dialogs {
namespace {

// The show value that opens the dialog; 0 closes it.
const int kOpen = -1;

// The year range is set once by InitCalendarJump. The start year and month hold the month on show
// when the dialog opened, and 0 in either means there is none to return to.
struct JumpModule {
    bool initialised = false;
    int32_t firstYear = 0, lastYear = 0;
    int32_t startYear = 0;
    uint8_t startMonth = 0;
} g_jump;

LRESULT CALLBACK JumpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const Forms::FormSpec kJumpForm = {kCalendarJumpClass, L"松岩月笺:跳转", 2535, 1035, Forms::kDialogStyle,
                                   Forms::kDialogExStyle};

// A combo's height in the table includes its drop-down list; the edit part takes the font's.
Forms::ControlTable JumpControls() {
    // CBS_DROPDOWN gives each combo an edit box of its own, which FilterTyping looks for. CBS_SORT
    // is absent on purpose of the index sums in Fill: the items must stay in the order they were
    // added.
    const DWORD combo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    return {
        {L"COMBOBOX", kCmbYear, 0, 120, 120, 975, 3000, L"", combo, 0, nullptr},
        {L"STATIC", kLblYear, 0, 1110, 180, 195, 255, L"年", WS_VISIBLE, 0, nullptr},
        {L"COMBOBOX", kCmbMonth, 0, 1320, 120, 975, 3000, L"", combo, 0, nullptr},
        {L"STATIC", kLblMonth, 0, 2300, 180, 195, 255, L"月", WS_VISIBLE, 0, nullptr},
        {L"BUTTON", kJumpCmdClose, 0, 762, 600, 1010, 300, L"关闭", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
         nullptr},
    };
}

// The buffer has room for the null that GetWindowTextW writes, and the resize drops it again. The
// typing filter relies on this, because it counts the characters of the result.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Reads the text of the chosen list item rather than the edit box. With nothing chosen, or no
// length for the item, the edit box's text is used instead.
std::wstring ChosenText(HWND combo) {
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return TextOf(combo);
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return TextOf(combo);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The typing filter sits on each combo's edit box.
LRESULT CALLBACK FilteredEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        // The edit box is a child of its combo, so the parent's id tells whether the limit for the
        // year or the month applies.
        const bool year = GetDlgCtrlID(GetParent(edit)) == kCmbYear;
        DWORD first = 0, last = 0;
        // Differing ends mean that some text is selected, which the typed character would replace;
        // the filter is told so together with the present length.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        const wchar_t key = FilterJumpKey(static_cast<wchar_t>(wParam), CoreClient::TrimSpaces(TextOf(edit)).size(),
                                          first != last, year ? kJumpYearLimit : kJumpMonthLimit);
        // A result of 0 swallows the key. Any other result takes the place of the typed character
        // and goes on to the edit box.
        if (key == 0) return 0;
        wParam = key;
    }
    return Forms::CallControlProc(edit, message, wParam, lParam);
}

void FilterTyping(HWND combo) {
    // The combo creates this child itself, so it has no entry in the control table and is found by
    // its class name.
    Forms::SubclassControl(FindWindowExW(combo, nullptr, L"Edit", nullptr), FilteredEditProc);
}

// The month view is changed directly from the two fields. Fill notes the start month at opening,
// RestoreStartMonth goes back to it while the dialog is open, and OnClosing forgets it.
class CalendarJumpDialog : public Forms::Dialog {
public:
    CalendarJumpDialog() : Dialog(OnClose::Destroy) {}

    // The year and the month of the two texts, the changed combo's from its list when the
    // change was a choice (its edit text follows only after the notice).
    void JumpOnChange(int chosenId = 0) {
        HWND year = m_form.Control(kCmbYear), month = m_form.Control(kCmbMonth);
        const std::wstring yearText = chosenId == kCmbYear ? ChosenText(year) : TextOf(year);
        const std::wstring monthText = chosenId == kCmbMonth ? ChosenText(month) : TextOf(month);
        Velmora::ShowMonth(JumpFieldValue(yearText), JumpFieldValue(monthText));
    }

    // Setting a text sends no change notice, so the start month is drawn here.
    void RestoreStartMonth() {
        if (!g_jump.initialised || g_jump.startYear == 0 || g_jump.startMonth == 0) return;
        HWND year = m_form.Control(kCmbYear), month = m_form.Control(kCmbMonth);
        SetWindowTextW(year, L"");
        SetWindowTextW(month, L"");
        SetWindowTextW(year, std::to_wstring(g_jump.startYear).c_str());
        SetWindowTextW(month, std::to_wstring(g_jump.startMonth).c_str());
        // Called without an id, so both values come from the edit boxes just written and not from
        // the list choice.
        JumpOnChange();
    }

protected:
    DWORD Open() override {
        // Without the year range from InitCalendarJump there would be nothing to fill the year
        // list with.
        if (!g_jump.initialised) return kModuleNotReady;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        // A window gets WM_LBUTTONDBLCLK only if its class has CS_DBLCLKS; without the style a
        // double click would never restore the start month.
        if (!Forms::RegisterDialogClass(instance, kCalendarJumpClass, JumpProc, CS_DBLCLKS)) return GetLastError();
        DWORD status = Forms::CreateDialogForm(m_form, kJumpForm, JumpControls(), instance, this, Velmora::MainWindow());
        if (status != 0) return status;
        FilterTyping(m_form.Control(kCmbYear));
        FilterTyping(m_form.Control(kCmbMonth));
        Fill();
        return 0;
    }

    // From here until the next opening GetJumpStartMonth gives 0 for both.
    void OnClosing() override {
        g_jump.startYear = 0;
        g_jump.startMonth = 0;
    }

private:
    // The month on show becomes the start month; both lists are filled and it is chosen.
    void Fill() {
        Velmora::GetShownMonth(g_jump.startYear, g_jump.startMonth);
        HWND year = m_form.Control(kCmbYear), month = m_form.Control(kCmbMonth);
        // Years are added in rising order without gaps, so a year's index is its distance from the
        // first. With a range starting at 1900, the year 2024 is at index 124.
        for (int32_t y = g_jump.firstYear; y <= g_jump.lastYear; ++y)
            SendMessageW(year, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(y).c_str()));
        for (int m = 1; m <= 12; ++m)
            SendMessageW(month, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(m).c_str()));
        // The subtraction is done in 64 bits, so it cannot overflow whatever range was given. A
        // start year outside the range leaves the year unchosen.
        const int64_t yearIndex = static_cast<int64_t>(g_jump.startYear) - g_jump.firstYear;
        if (yearIndex >= 0 && g_jump.startYear <= g_jump.lastYear)
            SendMessageW(year, CB_SETCURSEL, static_cast<WPARAM>(yearIndex), 0);
        // Months count from 1 and list items from 0: March, 3, is item 2. CB_SETCURSEL sends no
        // CBN_SELCHANGE, so the month view hears of the choice only through the call below.
        if (g_jump.startMonth >= 1 && g_jump.startMonth <= 12)
            SendMessageW(month, CB_SETCURSEL, g_jump.startMonth - 1u, 0);
        // Choosing counts as a change: the loaded dialog shows the month on show already.
        JumpOnChange();
    }
};

CalendarJumpDialog& TheDialog() {
    static CalendarJumpDialog dialog;
    return dialog;
}

void OnCommand(CalendarJumpDialog& dialog, int id, int code) {
    // CBN_EDITCHANGE comes after the edit box has its new text, so both fields are read from
    // there. CBN_SELCHANGE comes before that, so the combo's id is passed to have its list item
    // read.
    if ((id == kCmbYear || id == kCmbMonth) && code == CBN_EDITCHANGE) dialog.JumpOnChange();
    else if ((id == kCmbYear || id == kCmbMonth) && code == CBN_SELCHANGE) dialog.JumpOnChange(id);
    else if (id == kJumpCmdClose && code == BN_CLICKED) dialog.Display(0);
}

LRESULT CALLBACK JumpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = Forms::DialogOfWindow<CalendarJumpDialog>(window, message, lParam);
    if (!dialog) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    // The shared handling comes first here; the cases below see only what it did not take.
    if (dialog->HandleCommonMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_COMMAND:
        OnCommand(*dialog, LOWORD(wParam), HIWORD(wParam));
        return 0;
    // Reached by a double click on the dialog's own surface, as the combos and the button get
    // their own mouse messages.
    case WM_LBUTTONDBLCLK:
        dialog->RestoreStartMonth();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Only the first call sets the range. Further calls report success and leave it unchanged until
// ReleaseCalendarJump has run.
uint32_t InitCalendarJump(int32_t firstYear, int32_t lastYear) {
    if (g_jump.initialised) return 0;
    g_jump.firstYear = firstYear;
    g_jump.lastYear = lastYear;
    g_jump.initialised = true;
    return 0;
}

void ReleaseCalendarJump() {
    // The dialog is closed before the state is reset, because its handlers and OnClosing still use
    // g_jump.
    TheDialog().Display(0);
    g_jump = JumpModule();
}

// Succeeds once the module is initialised, even with no start month noted; the caller then gets 0
// for both and has to check for it.
uint32_t GetJumpStartMonth(int32_t& year, uint8_t& month) {
    if (!g_jump.initialised) return kModuleNotReady;
    year = g_jump.startYear;
    month = g_jump.startMonth;
    return 0;
}

void DisplayCalendarJump(int show) {
    // Only opening is held back by a visible modal editor; a call to close always goes through.
    if (show == kOpen && Velmora::IsModalEditorVisible()) return;
    CalendarJumpDialog& dialog = TheDialog();
    // Opening can fail, for example before InitCalendarJump, so the window is checked before the
    // focus is set.
    dialog.Display(show);
    // The year takes the keys first, as the first control of the tab order.
    if (show == kOpen && dialog.Window()) SetFocus(dialog.Controls().Control(kCmbYear));
}

}  // namespace Dialogs
