// frmAbout: the title picture, the version, the core's credit texts and the licence link. The
// whole box moves when any part of it but the link is dragged.
#include "About.h"
#include "Actions.h"
#include "AppMain.h"
#include "CoreInit.h"
#include "RegServer.h"
#include "Dialog.h"
#include "DialogIds.h"
#include "DialogWindow.h"
#include "DialogResources.h"
#include "DialogParts.h"
#include "Twips.h"
#include "common/AboutTexts.h"
#include "frmMain.h"

namespace Dialogs {
namespace {

// The show value that opens a window; the code below passes 0 to close one.
const int kOpen = -1;
const wchar_t kLicenceFile[] = L"版权声明.txt";
const wchar_t kLicenceTitle[] = L"版权声明";
const COLORREF kThanksGrey = RGB(128, 128, 128);
const COLORREF kLinkBlue = RGB(0, 0, 255);

// Declared ahead because Open registers it, while its body needs the complete AboutDialog class.
LRESULT CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const Forms::FormSpec kAboutForm = {kAboutClass, L"松岩月笺:关于", 3735, 2940, Forms::kDialogStyle,
                                    Forms::kDialogExStyle};

// The labels size themselves to their text (below); the table's sizes are their design sizes.
// Labels without SS_NOTIFY let the mouse through to the box, which drags; the link takes it.
Forms::ControlTable AboutControls() {
    // SS_NOPREFIX keeps an ampersand in a text as a plain character instead of an underline mark.
    const DWORD label = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    return {
        {L"STATIC", kPicAbout, 0, 0, 0, 3750, 915, L"", WS_VISIBLE | SS_BITMAP, 0, nullptr},
        {L"STATIC", kLblVersion, 0, 120, 1080, 2000, 180, L"版本： v 1.1 正式版", label, 0, nullptr},
        {L"STATIC", kLblLicence, 0, 2880, 1080, 720, 180, L"版权声明", label | SS_NOTIFY, 0, nullptr},
        {L"STATIC", kLblAuthor, 0, 120, 1320, 3000, 180, L"", label, 0, nullptr},
        {L"STATIC", kLblMail, 0, 120, 1560, 540, 180, L"邮箱：", label, 0, nullptr},
        {L"EDIT", kTxtMail, 0, 680, 1560, 2895, 195, L"", WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, 0, nullptr},
        {L"STATIC", kLblRights, 0, 120, 1800, 3000, 180, L"", label, 0, nullptr},
        {L"STATIC", kLblThanks, 0, 120, 2040, 3000, 180, L"", label, 0, nullptr},
        {L"STATIC", kLblSeperator, 0, 120, 2400, 3495, 45, L"", WS_VISIBLE | WS_BORDER, 0, nullptr},
        {L"BUTTON", kCmdTest, 0, 120, 2520, 1010, 300, L"触发测试", WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, nullptr},
        {L"BUTTON", kAboutCmdClose, 0, 1362, 2520, 1010, 300, L"关闭", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
         nullptr},
    };
}

// The mail address is missing here because it is an edit box and keeps the size given in the
// table.
const int kSizedLabels[] = {kLblVersion, kLblLicence, kLblAuthor, kLblMail, kLblRights, kLblThanks};

// A label's width and height from its text in its font.
void SizeToText(HWND label) {
    const int length = GetWindowTextLengthW(label);
    // One character more than the text, for the null that GetWindowTextW writes: a text of 4
    // characters needs a buffer of 5.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(label, &text[0], length + 1);
    HDC dc = GetDC(label);
    // A context from GetDC starts with the system font, so the label's own font must be selected
    // or the measured size would not fit what is drawn.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), length, &size);
    // A text without extent, such as an empty one, still gets the height of one line of its font;
    // its width stays as measured.
    if (size.cy == 0) {
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    // The old font goes back before the context is released. The label's font is only borrowed
    // from the control, so it is not deleted here.
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    // SWP_NOMOVE makes the two zeros for the position count for nothing: the label keeps its top
    // left corner and grows or shrinks to the right and downwards.
    SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves the box as if its caption were dragged.
void DragBox(HWND box) {
    // The capture must be free before the system can start its own move loop. The message then
    // claims a press on the caption, which the default window procedure answers by moving the
    // window until the button is let go.
    ReleaseCapture();
    SendMessageW(box, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// Stands in front of the mail box's own procedure. The click ends here, so the edit control never
// places its caret or starts selecting part of the text.
LRESULT CALLBACK MailProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        // The click selects the whole text for copying; holding the button drags the box.
        SetFocus(edit);
        // The range 0 to -1 means the whole text.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        DragBox(GetParent(edit));
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        // TRUE ends the cursor handling; passing the message on would let the edit control set its
        // text cursor again.
        return TRUE;
    }
    return Forms::CallControlProc(edit, message, wParam, lParam);
}

// Changes only the cursor. The click itself reaches the box as STN_CLICKED in WM_COMMAND, which
// the label's SS_NOTIFY style makes it send.
LRESULT CALLBACK LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return Forms::CallControlProc(link, message, wParam, lParam);
}

// One object serves each opening of the box: Open creates the window and loads the picture,
// OnClosing gives the picture up. Members must therefore be back in their initial state after
// closing.
class AboutDialog : public Forms::Dialog {
public:
    AboutDialog() : Dialog(OnClose::Destroy) {}

    void OpenLicence() {
        // Half the screen in twips. At 96 dpi a pixel is 15 twips, so a screen 1920 pixels wide is
        // 28800 twips and the viewer gets 14400.
        const int width = Forms::PixelsToTwipsX(GetSystemMetrics(SM_CXSCREEN)) / 2;
        const int height = Forms::PixelsToTwipsY(GetSystemMetrics(SM_CYSCREEN)) / 2;
        m_viewer.Display(CoreClient::ExecutableFolder() + kLicenceFile, kLicenceTitle, kOpen, width, height,
                         m_form.Window());
    }

    // One WM_COMMAND carries many kinds of notice, so the buttons and the link also check the
    // code. IDCANCEL, the id that dialog keyboard handling sends for Esc, is taken with any code.
    void OnCommand(int id, int code) {
        if (id == kAboutCmdClose && code == BN_CLICKED) Display(0);
        else if (id == IDCANCEL) Display(0);
        else if (id == kCmdTest && code == BN_CLICKED) CoreClient::TestTrigger();
        else if (id == kLblLicence && code == STN_CLICKED) OpenLicence();
    }

    // Transparent labels on the button face; the thanks in grey, the link in blue.
    LRESULT ColourOf(HDC dc, HWND control) {
        // A read-only edit box asks for its colours with WM_CTLCOLORSTATIC too, so the mail
        // address passes through here and gets the same face as the labels.
        const int id = GetDlgCtrlID(control);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, id == kLblThanks ? kThanksGrey : id == kLblLicence ? kLinkBlue : RGB(0, 0, 0));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // A system colour brush belongs to the system, so it can be returned each time without
        // being deleted.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }

protected:
    DWORD Open() override {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        // The class has to be registered before the form can be created from it. A failure ends
        // Open before there is any window.
        if (!Forms::RegisterDialogClass(instance, kAboutClass, AboutProc)) return GetLastError();
        DWORD status = Forms::CreateDialogForm(m_form, kAboutForm, AboutControls(), instance, this, Velmora::MainWindow());
        if (status != 0) return status;
        m_title = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_ABOUT_TITLE), IMAGE_BITMAP, 0, 0, 0));
        // The static control only shows the bitmap; the handle stays with this object until
        // OnClosing. When the picture cannot be loaded the box still opens, without it.
        if (m_title) SendMessageW(m_form.Control(kPicAbout), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_title));
        // The table creates the test button hidden and disabled. A published program leaves it so;
        // any other shows and enables it.
        const bool development = !Velmora::IsPublished();
        HWND test = m_form.Control(kCmdTest);
        EnableWindow(test, development);
        ShowWindow(test, development ? SW_SHOW : SW_HIDE);
        FillTexts();
        Forms::SubclassControl(m_form.Control(kTxtMail), MailProc);
        Forms::SubclassControl(m_form.Control(kLblLicence), LinkProc);
        return 0;
    }

    // The null afterwards keeps a later closing from deleting the same bitmap twice, should the
    // next opening fail to load one.
    void OnClosing() override {
        m_viewer.Close();
        if (m_title) DeleteObject(m_title);
        m_title = nullptr;
    }

private:
    void FillTexts() {
        std::wstring texts[Calendar::kAboutTextCount];
        // If the core gives no texts, the labels keep those of the table, which are empty for the
        // author, the rights and the thanks. The sizing below runs either way.
        if (CoreClient::GetAboutTexts(texts) == 0) {
            SetWindowTextW(m_form.Control(kLblAuthor), texts[Calendar::kAboutAuthor].c_str());
            SetWindowTextW(m_form.Control(kTxtMail), texts[Calendar::kAboutContact].c_str());
            SetWindowTextW(m_form.Control(kLblRights), texts[Calendar::kAboutRights].c_str());
            SetWindowTextW(m_form.Control(kLblThanks), texts[Calendar::kAboutThanks].c_str());
        }
        SetWindowTextW(m_form.Control(kLblMail), L"邮箱：");
        // Has to come last, since each size is measured from the text the label holds at that
        // moment.
        for (int id : kSizedLabels) SizeToText(m_form.Control(id));
    }

    DescriptionViewer m_viewer;
    HBITMAP m_title = nullptr;
};

// Constructed at the first call and kept until the program ends, so every caller works on the same
// box.
AboutDialog& TheDialog() {
    static AboutDialog dialog;
    return dialog;
}

LRESULT CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a dialog object for the window there is nothing to ask, so the message gets the
    // default handling.
    auto* dialog = Forms::DialogOfWindow<AboutDialog>(window, message, lParam);
    if (!dialog) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        dialog->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        DragBox(window);
        return 0;
    case WM_CTLCOLORSTATIC:
        return dialog->ColourOf(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    }
    LRESULT result = 0;
    // Only messages the switch did not return from get here; the default procedure has the last
    // word.
    if (dialog->HandleCommonMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void DisplayAbout(int show) { TheDialog().Display(show); }

}  // namespace Dialogs
