/*
 * Opens, closes and focuses a dialog's window, and shows its input error in a coloured label.
 * Closing by call and by the close box both go through Display, so OnClosing runs either way. The
 * label last used for an error is remembered, and the colour message is answered for that label
 * alone.
 */
#include "Dialog.h"

namespace Forms {

DWORD Dialog::Display(int show) {
    if (show != -1) {
        if (!m_form.Window()) return 0;
        // Runs while the window and its controls still exist, so an override can read them.
        OnClosing();
        if (m_onClose == OnClose::Hide) ShowWindow(m_form.Window(), SW_HIDE);
        else m_form.Destroy();
        return 0;
    }
    // A hidden dialog still has its window, so it is shown again without another Open.
    if (!m_form.Window()) {
        DWORD status = Open();
        if (status != 0) return status;
    }
    HWND window = m_form.Window();
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    return 0;
}

void Dialog::ShowFieldError(int labelId, const std::wstring& text, int faultyControlId) {
    HWND label = m_form.Control(labelId);
    if (!label) return;
    m_errorLabelId = labelId;
    SetWindowTextW(label, text.c_str());
    ShowWindow(label, text.empty() ? SW_HIDE : SW_SHOW);
    if (!text.empty()) {
        if (HWND faulty = m_form.Control(faultyControlId)) SetFocus(faulty);
    }
}

bool Dialog::HandleCommonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_CLOSE:
        Display(0);
        result = 0;
        return true;
    case WM_CTLCOLORSTATIC:
        // An id of 0 means no error has been shown yet; other statics get their default colours.
        if (m_errorLabelId && reinterpret_cast<HWND>(lParam) == m_form.Control(m_errorLabelId)) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, kErrorColour);
            SetBkMode(dc, TRANSPARENT);
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace Forms
