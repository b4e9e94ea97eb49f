// What every dialog of the main program shares, written once:
//   - Display(-1) opens it; an open dialog is only restored and brought to the front; any other
//     value closes it, and the window's close box is Display(0);
//   - a fixed tool-window frame without minimise and maximise boxes;
//   - an input error shows in fixed words in a red label, with the focus on the faulty control.
// A modal editor is hidden when it closes (its window kept); the other dialogs are destroyed.
#pragma once
#include <windows.h>

#include <string>

#include "Form.h"

namespace Forms {

// The dialogs' frame: caption and close box only, not resizable, kept off the taskbar.
const DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
const DWORD kDialogExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;
// The red of the error labels (a GDI value).
const COLORREF kErrorColour = RGB(0xFF, 0, 0);

class Dialog {
public:
    enum class OnClose { Destroy, Hide };
    explicit Dialog(OnClose onClose) : m_onClose(onClose) {}
    virtual ~Dialog() { m_form.Destroy(); }
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // -1 opens (or restores and focuses an open one); any other value closes. Answers the
    // system's error when the window cannot be made, else 0.
    DWORD Display(int show);
    bool IsOpen() const { return m_form.Window() && IsWindowVisible(m_form.Window()); }
    HWND Window() const { return m_form.Window(); }
    Form& Controls() { return m_form; }

    // Shows `text` in the error label and puts the focus on `faultyControlId`; an empty text
    // hides the label. The label is painted red through ColourOfStatic.
    void ShowFieldError(int labelId, const std::wstring& text, int faultyControlId);

    // For the dialog's window procedure: the close box becomes Display(0), and the error
    // label's colour is answered. True when the message was taken.
    bool HandleCommonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // Makes the window with m_form.Create and fills it; the system's error on failure.
    virtual DWORD Open() = 0;
    // Called before a closing dialog is hidden or destroyed.
    virtual void OnClosing() {}

    Form m_form;

private:
    OnClose m_onClose;
    int m_errorLabelId = 0;
};

}  // namespace Forms
