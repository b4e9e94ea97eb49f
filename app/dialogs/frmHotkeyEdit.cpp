// frmHotkeyEditMain: the hotkey editor's window over its rules. The capture box takes every key
// (Alt combinations included: no menu, no Alt+F4) and shows the combination held at key-down.
#include "frmHotkeyEdit.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "Actions.h"
#include "CoreInit.h"
#include "Dialog.h"
#include "DialogParts.h"
#include "Form.h"
#include "HotkeyDialogIds.h"
#include "HotkeyEditRules.h"
#include "HotkeyTexts.h"
#include "LateSystemApis.h"
#include "SettingsHotkeySubModule.h"
#include "TextTrim.h"
#include "Twips.h"

namespace Dialogs {
namespace {

using Velmora::HotkeyEditLayout;

// Builds one editor window for a hotkey and reuses it: InitHotkeyEdit makes it and fills its
// lists, HotkeyEditDisplay resets it, loads a row when editing and then runs a modal loop, and
// EndHotkeyEdit destroys it. The chosen type decides which fields show and how they turn into the
// row's parameter text, both when a row is loaded and when it is collected again. The combination
// itself is kept in g_editor.capture, which the subclassed capture box fills; the text in that box
// is only its display. OK collects a row, validates it against the hotkey list and adds or
// replaces it, and the window closes only when that succeeded. Closing resets the fields, ends the
// modal loop and enables the owner again.
const int kWindowWidth = 4110, kDesignHeight = 2265;
// Twips, like the other sizes here: 1440 to the inch, so 300 is 20 pixels at 96 dpi. ApplyLayout
// adds both to the buttons' top to find the client height the window needs.
const int kButtonHeight = 300, kBottomMargin = 195;
// A drop-down's height in the table is its closed height and the extent of its list.
const int kComboHeight = 300 + 2700;
// There is no CBS_SORT because list positions carry meaning: a position in the type list is the
// type index, and the positions in the three time lists are read back as DelayIndexes. Sorting
// would make them disagree.
const DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
const DWORD kText = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
const DWORD kLabel = SS_LEFT | WS_VISIBLE;
const DWORD kFrame = WS_CLIPSIBLINGS | WS_VISIBLE;

// The window is hidden on closing, not destroyed, so its controls and subclassing last from one
// use to the next until EndHotkeyEdit.
class HotkeyEditDialog : public Forms::Dialog {
public:
    HotkeyEditDialog() : Dialog(OnClose::Hide) {}
    // Gives InitHotkeyEdit access to the protected Open, which creates the window without showing
    // it.
    DWORD Make() { return Open(); }

protected:
    DWORD Open() override;
    void OnClosing() override;
};

// The state of the one editor. The window procedures are plain callbacks without an object of
// their own, so they reach it through this global, and only one edit can be in progress at a time.
struct EditorState {
    // True between InitHotkeyEdit and ReleaseHotkeyEdit. The window can exist while this is false,
    // so loading and committing test this and not the window handle.
    bool setUp = false;
    int mode = Velmora::HotkeyEditNone;
    // The list position to replace, meaningful only while mode is HotkeyEditEdit; in other modes
    // it is 0, which is also a valid position, so test the mode first.
    int editedIndex = 0;
    // What gets stored as the row's modifiers and key. Whoever changes the capture box's text must
    // keep this in step, as the text is never parsed back.
    Velmora::HotkeyCapture capture;
    // The edit control's own procedure, to which CaptureBoxProc hands on what it does not take;
    // ReleaseHotkeyEdit puts it back.
    WNDPROC captureProc = nullptr;
    HFONT captureFont = nullptr;
    // Handed to RunModalLoop and cleared from OnClosing or EndHotkeyEdit while that loop is
    // running.
    volatile bool modal = false;
    HotkeyEditDialog dialog;
} g_editor;

// Places are in twips, and a control with a parent id is placed relative to that frame, so moving
// a frame in ApplyLayout carries its children along. The program frame and the delay frame share
// the place 105, 480; the delay frame starts without WS_VISIBLE.
Forms::ControlTable EditorControls() {
    using namespace Forms;
    return {
        {L"STATIC", idLblHotkeyType, 0, 105, 165, 960, 255, L"热键类型:", kLabel, 0, nullptr},
        {L"COMBOBOX", idCmbHotkeyType, 0, 1080, 120, 2920, kComboHeight, L"", kCombo, 0, nullptr},
        {kFrameClass, idFrameExternFile, 0, 105, 480, 3900, 690, L"", kFrame, WS_EX_CONTROLPARENT, nullptr},
        {L"STATIC", idLblExternFile, idFrameExternFile, 0, 45, 960, 255, L"外部程序:*", kLabel, 0, nullptr},
        {L"EDIT", idTxtExternFile, idFrameExternFile, 980, 0, 2420, 285, L"", kText, 0, nullptr},
        {kFrameClass, idPanelExternFile, idFrameExternFile, 3430, 0, 450, 285, L"", kFrame, WS_EX_CONTROLPARENT, nullptr},
        {L"BUTTON", idCmdExternFile, idPanelExternFile, 0, 0, 450, 285, L"...", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
         0, nullptr},
        {L"STATIC", idLblExtraParam, idFrameExternFile, 0, 405, 960, 255, L"附加参数:", kLabel, 0, nullptr},
        {L"EDIT", idTxtExtraParam, idFrameExternFile, 980, 360, 2910, 285, L"", kText, 0, nullptr},
        {kFrameClass, idFrameTime, 0, 105, 480, 3900, 330, L"", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, nullptr},
        {L"STATIC", idLblTime, idFrameTime, 0, 45, 960, 255, L"延时时长:", kLabel, 0, nullptr},
        {L"COMBOBOX", idCmbHour, idFrameTime, 975, 0, 955, kComboHeight, L"", kCombo, 0, nullptr},
        {L"COMBOBOX", idCmbMinute, idFrameTime, 1960, 0, 955, kComboHeight, L"", kCombo, 0, nullptr},
        {L"COMBOBOX", idCmbSecond, idFrameTime, 2935, 0, 955, kComboHeight, L"", kCombo, 0, nullptr},
        {kFrameClass, idFrameHotkey, 0, 105, 1200, 3900, 540, L"", kFrame, WS_EX_CONTROLPARENT, nullptr},
        {L"STATIC", idLblHotkey, idFrameHotkey, 0, 45, 960, 255, L"热键组合:*", kLabel, 0, nullptr},
        {L"EDIT", idTxtHotKey, idFrameHotkey, 980, 0, 2910, 495, L"",
         ES_MULTILINE | ES_READONLY | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, nullptr},
        {L"BUTTON", idHotkeyEditOk, 0, 1845, 1830, 1010, 300, L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0,
         nullptr},
        {L"BUTTON", idHotkeyEditCancel, 0, 2985, 1830, 1010, 300, L"取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0,
         nullptr},
        {L"STATIC", idLblHotkeyErrMsg, 0, 105, 1890, 1700, 255, L"", kLabel, 0, nullptr},
    };
}

HWND Control(int id) { return g_editor.dialog.Controls().Control(id); }
HWND Window() { return g_editor.dialog.Window(); }

// Answers CB_ERR, that is -1, when nothing is selected.
int Selected(int comboId) { return static_cast<int>(SendMessageW(Control(comboId), CB_GETCURSEL, 0, 0)); }
void Select(int comboId, int index) { SendMessageW(Control(comboId), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

// Names the control that gets the focus for a rejected field; 0 stands for no control.
int ControlOf(Velmora::HotkeyEditField field) {
    switch (field) {
    case Velmora::HotkeyEditField::Type: return idCmbHotkeyType;
    case Velmora::HotkeyEditField::ExternFile:
        // only while the program's boxes are shown
        return IsWindowVisible(Control(idTxtExternFile)) ? idTxtExternFile : 0;
    case Velmora::HotkeyEditField::Hotkey: return idTxtHotKey;
    case Velmora::HotkeyEditField::None: break;
    }
    return 0;
}

void SetError(const std::wstring& text, Velmora::HotkeyEditField focus = Velmora::HotkeyEditField::None) {
    g_editor.dialog.ShowFieldError(idLblHotkeyErrMsg, text, ControlOf(focus));
}

// ---- layout ----------------------------------------------------------------------------------

void MoveTop(int id, int left, int topTwips) {
    HWND control = Control(id);
    RECT rect;
    GetWindowRect(control, &rect);
    SetWindowPos(control, nullptr, Forms::TwipsToPixelsX(left), Forms::TwipsToPixelsY(topTwips), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs for a type picked by the user, for SelectType and for the release. It moves only whole
// frames and the bottom row, so a new field inside a frame needs no change here.
void ApplyLayout(int typeIndex) {
    const Velmora::HotkeyEditPlaces places = Velmora::PlacesOf(Velmora::LayoutOfIndex(typeIndex));
    ShowWindow(Control(idFrameExternFile), places.programShown ? SW_SHOW : SW_HIDE);
    ShowWindow(Control(idFrameTime), places.delayShown ? SW_SHOW : SW_HIDE);
    // Different delay types may carry different captions, so the label follows the type and not
    // just the layout.
    if (places.delayShown) SetWindowTextW(Control(idLblTime), Velmora::DelayCaptionOfIndex(typeIndex));
    MoveTop(idFrameExternFile, 105, 480);
    MoveTop(idFrameHotkey, 105, places.frameHotkeyTop);
    MoveTop(idLblHotkeyErrMsg, 105, places.errorTop);
    MoveTop(idHotkeyEditOk, 1845, places.buttonsTop);
    MoveTop(idHotkeyEditCancel, 2985, places.buttonsTop);
    // The layout's outer height; the program layout's design height would cut its buttons by
    // the frame's caption, so the window grows to show them with the margin the others have.
    RECT outer, inner;
    GetWindowRect(Window(), &outer);
    GetClientRect(Window(), &inner);
    // The client rectangle starts at 0, so its bottom is the client height and the difference is
    // the caption plus borders.
    const int frame = (outer.bottom - outer.top) - inner.bottom;
    // With the table's buttons at 1830 this is 1830 + 300 + 195 = 2325 twips, 155 pixels at 96
    // dpi, plus the frame. The design height of 2265 twips is only 151 pixels, frame included, so
    // there the needed height wins.
    const int needed = Forms::TwipsToPixelsY(places.buttonsTop + kButtonHeight + kBottomMargin) + frame;
    const int height = std::max(Forms::TwipsToPixelsY(places.windowHeight), needed);
    SetWindowPos(Window(), nullptr, 0, 0, outer.right - outer.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so a selection made by code has to apply the layout itself.
void SelectType(int index) {
    Select(idCmbHotkeyType, index);
    ApplyLayout(index);
}

// ---- the fields ------------------------------------------------------------------------------

void SetCaptureText(const std::wstring& text) {
    HWND box = Control(idTxtHotKey);
    if (Forms::WindowText(box) != text) SetWindowTextW(box, text.c_str());
    const WPARAM end = text.size();
    SendMessageW(box, EM_SETSEL, end, end);
}

void SetDelay(const Velmora::DelayIndexes& delay) {
    Select(idCmbHour, delay.hours);
    Select(idCmbMinute, delay.minutes);
    Select(idCmbSecond, delay.seconds);
}

// Action 0 (plain), 0 hours, 1 minute, 0 seconds; every box and the capture empty.
void ResetHotkeyEdit() {
    SelectType(0);
    Velmora::DelayIndexes delay;
    delay.minutes = 1;
    SetDelay(delay);
    // ApplyLayout touches this label only for delay types, so the caption of the last one would
    // otherwise remain.
    SetWindowTextW(Control(idLblTime), L"延时时长:");
    SetWindowTextW(Control(idTxtExternFile), L"");
    SetWindowTextW(Control(idTxtExtraParam), L"");
    SetCaptureText(L"");
    SetError(L"");
    // The mode is cleared as well, so a caller must set it after the reset; HotkeyEditDisplay does
    // so.
    g_editor.mode = Velmora::HotkeyEditNone;
    g_editor.editedIndex = 0;
    g_editor.capture = Velmora::HotkeyCapture();
}

// Turns the core's status into the yes or no that DelayOfParameters takes from its converter;
// CoreSpanToSeconds does the same for the way back.
bool CoreSecondsToSpan(int32_t seconds, CoreClient::TimeSpan& span) {
    return CoreClient::SecondsToTimeSpan(seconds, span) == 0;
}
bool CoreSpanToSeconds(const CoreClient::TimeSpan& span, int32_t& seconds) {
    return CoreClient::TimeSpanToSeconds(span, seconds) == 0;
}

// Fills the fields from a list row and expects them freshly reset. The row and its action are
// checked before any control changes, so a failure leaves the reset state, and editedIndex is set
// only on success.
Status LoadHotkeyEdit(int index) {
    if (!g_editor.setUp) return kHotkeyPageFailure;
    Velmora::HotkeyListItem item;
    const Status status = GetHotkeyItem(index, item);
    if (status != 0) return status;
    const CoreClient::HotkeyRow& row = item.row;
    const int typeIndex = Velmora::HotkeyIndexOfAction(static_cast<uint32_t>(row.m_lngActionCode));
    // An action code that has no place in the type list cannot be shown, so the row is refused
    // rather than opened under another type.
    if (typeIndex < 0) return kHotkeyPageFailure;
    SelectType(typeIndex);
    switch (Velmora::LayoutOfIndex(typeIndex)) {
    case HotkeyEditLayout::Program: {
        std::wstring program, arguments;
        Velmora::SplitExternFileParam(row.m_strParameters, program, arguments);
        SetWindowTextW(Control(idTxtExternFile), program.c_str());
        SetWindowTextW(Control(idTxtExtraParam), arguments.c_str());
        break;
    }
    case HotkeyEditLayout::Delay: SetDelay(Velmora::DelayOfParameters(row.m_strParameters, CoreSecondsToSpan)); break;
    case HotkeyEditLayout::Plain: SetWindowTextW(Control(idTxtExternFile), L""); break;
    }
    // A row without a key writes nothing here, so the empty text and empty capture from the reset
    // stay.
    if (row.m_lngVirtualKey != 0) {
        SetCaptureText(Velmora::CapturedText(static_cast<uint32_t>(row.m_lngModifiers),
                                             static_cast<uint32_t>(row.m_lngVirtualKey)));
        g_editor.capture.modifiers = static_cast<uint32_t>(row.m_lngModifiers);
        g_editor.capture.key = static_cast<uint32_t>(row.m_lngVirtualKey);
    }
    g_editor.editedIndex = index;
    return 0;
}

// The reverse of LoadHotkeyEdit. Only the fields of the selected type are read, so text left in
// the program boxes after switching to another type does not reach the row.
CoreClient::HotkeyRow CollectItem() {
    CoreClient::HotkeyRow row;
    const int typeIndex = Selected(idCmbHotkeyType);
    row.m_lngActionCode = static_cast<int32_t>(Velmora::HotkeyActionOfIndex(typeIndex));
    switch (Velmora::LayoutOfIndex(typeIndex)) {
    case HotkeyEditLayout::Program:
        row.m_strParameters = Velmora::ProgramParameters(Forms::WindowText(Control(idTxtExternFile)),
                                                         Forms::WindowText(Control(idTxtExtraParam)));
        break;
    case HotkeyEditLayout::Delay: {
        Velmora::DelayIndexes delay;
        delay.hours = Selected(idCmbHour);
        delay.minutes = Selected(idCmbMinute);
        delay.seconds = Selected(idCmbSecond);
        row.m_strParameters = Velmora::DelayParameters(delay, CoreSpanToSeconds);
        break;
    }
    case HotkeyEditLayout::Plain: break;
    }
    row.m_lngModifiers = static_cast<int32_t>(g_editor.capture.modifiers);
    row.m_lngVirtualKey = static_cast<int32_t>(g_editor.capture.key);
    return row;
}

// Any attributes at all count as existing, so a folder passes too. ValidateHotkeyEdit receives
// this as a callback, which keeps the file system out of the rules.
bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Does nothing for a hidden window, so the closing steps are not run a second time.
void CloseEditor() {
    if (IsWindowVisible(Window())) g_editor.dialog.Display(0);
}

// Every failure leaves the window open with a message and the input intact. The status is also
// returned, though the OK button has no use for it.
Status CommitHotkeyEdit() {
    if (!g_editor.setUp) return kHotkeyPageFailure;
    Velmora::HotkeyListItem item;
    item.row = CollectItem();
    // Tells the validation which list row is the one being edited: changing only the parameters of
    // row 2 passes 2, so its own unchanged combination need not count as taken. A new hotkey has
    // no such row and passes -1.
    const int excepted = g_editor.mode == Velmora::HotkeyEditEdit ? g_editor.editedIndex : -1;
    const Velmora::HotkeyEditVerdict verdict = Velmora::ValidateHotkeyEdit(item.row, HotkeyItems(), excepted, PathExists);
    if (verdict.status != 0) {
        SetError(verdict.message, verdict.focus);
        return verdict.status;
    }
    item.valid = CoreClient::kTrue;  // an edited hotkey counts as valid again until OK says otherwise
    Status status = 0;
    if (g_editor.mode == Velmora::HotkeyEditAdd) {
        status = AddHotkeyItem(item);
        if (status != 0) SetError(L"添加热键出现异常");
    } else if (g_editor.mode == Velmora::HotkeyEditEdit) {
        status = ReplaceHotkeyItem(g_editor.editedIndex, item);
        if (status != 0) SetError(L"修改热键出现异常");
    } else {
        SetError(L"对话框模式错误");
        return kHotkeyPageFailure;
    }
    // Comes after the list was changed, because closing resets the mode and the edited index that
    // the calls above rely on.
    if (status == 0) CloseEditor();
    return status;
}

void ChooseProgram() {
    wchar_t file[260] = L"", title[260] = L"";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = 76;  // the size every Windows since 2000 knows
    dialog.hwndOwner = Window();
    dialog.hInstance = GetModuleHandleW(nullptr);
    // The filter list must end in two null characters: the second one written here ends the
    // pattern and the literal's own terminator ends the list.
    dialog.lpstrFilter = L"All Files(*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = 260;
    dialog.lpstrFileTitle = title;
    dialog.nMaxFileTitle = 260;
    dialog.lpstrTitle = L"选择外部程序";
    dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    // A cancelled or failed choice answers false and leaves the box as it was.
    if (LateApis::GetOpenFileNameW(&dialog)) SetWindowTextW(Control(idTxtExternFile), CoreClient::TrimSpaces(file).c_str());
}

// ---- the capture box and the two program boxes -------------------------------------------------

bool Held(int key) { return GetKeyState(key) < 0; }

// Subclass procedure of the capture box. Key messages end here and never reach the edit control or
// the system's default handling; painting, focus and the rest go on to the original procedure.
LRESULT CALLBACK CaptureBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Asks dialog keyboard handling to leave Tab, Enter, Esc and the arrows to this box, so that
    // they can be captured too.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // GetKeyState answers for the moment this message was queued, so the modifiers are those
        // held when the key went down, even if they have been released since.
        SetCaptureText(Velmora::CaptureKeyDown(g_editor.capture, static_cast<uint32_t>(wParam), Held(VK_SHIFT),
                                               Held(VK_CONTROL), Held(VK_MENU)));
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Text is dropped only when CaptureKeyUp says so; otherwise the combination stays visible
        // after the keys are released.
        if (Velmora::CaptureKeyUp(g_editor.capture)) SetCaptureText(L"");
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
    // The key-down has already been dealt with, so the characters made from it are swallowed, and
    // so is the edit control's own context menu.
    case WM_CONTEXTMENU: return 0;
    }
    return CallWindowProcW(g_editor.captureProc, box, message, wParam, lParam);
}

// A subclassed text box: its limit in characters and the procedure it had before.
struct ProgramBox {
    int id;
    size_t limit;
    WNDPROC previous;
};
// The order matters: ProgramBoxOf takes the first entry for the program path and the second for
// anything else.
ProgramBox g_programBoxes[] = {{idTxtExternFile, Velmora::kExternFileLimit, nullptr},
                               {idTxtExtraParam, Velmora::kExtraParamLimit, nullptr}};

ProgramBox& ProgramBoxOf(HWND edit) {
    return GetDlgCtrlID(edit) == idTxtExternFile ? g_programBoxes[0] : g_programBoxes[1];
}

// Shared by both program boxes; it checks typed characters against the box's limit and selects the
// whole text on focus or double click.
LRESULT CALLBACK ProgramBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const ProgramBox& box = ProgramBoxOf(edit);
    switch (message) {
    case WM_CHAR: {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // Other control characters pass unchecked, so Ctrl+C and Ctrl+V, which arrive as 3 and 22,
        // keep working; what is pasted is held back by EM_LIMITTEXT. Whether a selection exists
        // matters because typing replaces it and so frees room.
        if (wParam >= L' ' || wParam == VK_BACK) {
            if (!Velmora::ExternKeyFits(Forms::WindowText(edit), start != end, box.limit, static_cast<uint32_t>(wParam)))
                return 0;
        }
        break;
    }
    case WM_SETFOCUS:
    case WM_LBUTTONDBLCLK: {
        // The original procedure goes first because it sets its own caret or, on a double click,
        // selects a word; selecting everything before it would be undone.
        const LRESULT result = CallWindowProcW(box.previous, edit, message, wParam, lParam);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return result;
    }
    }
    return CallWindowProcW(box.previous, edit, message, wParam, lParam);
}

// ---- window --------------------------------------------------------------------------------

void HotkeyEditDialog::OnClosing() {
    ResetHotkeyEdit();
    g_editor.modal = false;
    // A loop waiting for a message would not look at the flag until the next one came, so an empty
    // message is posted.
    PostMessageW(Window(), WM_NULL, 0, 0);  // wakes the modal loop to see it
    // The owner is the parent that HotkeyEditDisplay set for this opening.
    HWND owner = GetWindow(Window(), GW_OWNER);
    if (owner) EnableWindow(owner, TRUE);
}

LRESULT CALLBACK HotkeyEditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The shared dialog handling sees each message first; only what it leaves gets to the commands
    // below.
    if (g_editor.dialog.HandleCommonMessage(message, wParam, lParam, result)) return result;
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == idHotkeyEditOk && code == BN_CLICKED) CommitHotkeyEdit();
        if (id == idHotkeyEditCancel && code == BN_CLICKED) CloseEditor();
        if (id == idCmdExternFile && code == BN_CLICKED) ChooseProgram();
        // Comes only from a choice by the user; the fields keep their contents while the layout
        // changes.
        if (id == idCmbHotkeyType && code == CBN_SELCHANGE) ApplyLayout(Selected(idCmbHotkeyType));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// "宋体" 9 pt bold, GB2312, for the captured combination.
HFONT MakeCaptureFont() {
    HDC screen = GetDC(nullptr);
    // A negative height asks for the character height without internal leading: 9 points at 96 dpi
    // give -12.
    const int height = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontW(height, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
}

// Creates the window and its controls, answering 0 or the system's error. Both classes must be
// registered before Create uses them.
DWORD HotkeyEditDialog::Open() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW editor = {};
    // The class outlives the window, so a window made again after EndHotkeyEdit finds it
    // registered; registering it twice would fail.
    if (!GetClassInfoW(instance, kHotkeyEditClass, &editor)) {
        editor.lpfnWndProc = HotkeyEditWndProc;
        editor.hInstance = instance;
        editor.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        editor.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        editor.lpszClassName = kHotkeyEditClass;
        if (!RegisterClassW(&editor)) return GetLastError();
    }
    if (!Forms::RegisterFrameClass(instance)) return GetLastError();
    const Forms::FormSpec form = {kHotkeyEditClass, L"无效热键编辑模式", kWindowWidth, kDesignHeight,
                                  Forms::kDialogStyle, Forms::kDialogExStyle | WS_EX_CONTROLPARENT};
    const DWORD status = m_form.Create(form, EditorControls(), instance, nullptr);
    if (status != 0) return status;
    Forms::UseDialogFont(Window());
    g_editor.captureFont = MakeCaptureFont();
    // Set after UseDialogFont, so that the bold font is the one the box ends up with. The control
    // does not own the font, so EndHotkeyEdit deletes it.
    SendMessageW(Control(idTxtHotKey), WM_SETFONT, reinterpret_cast<WPARAM>(g_editor.captureFont), FALSE);
    // Pasted text keeps to the limits too.
    for (ProgramBox& box : g_programBoxes) {
        SendMessageW(Control(box.id), EM_LIMITTEXT, box.limit, 0);
        box.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Control(box.id), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProgramBoxProc)));
    }
    return 0;
}

// Empties the list first, so filling it again does not double the entries.
void FillList(int comboId, const std::vector<std::wstring>& items) {
    SendMessageW(Control(comboId), CB_RESETCONTENT, 0, 0);
    for (const std::wstring& item : items)
        SendMessageW(Control(comboId), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void FillLists() {
    std::vector<std::wstring> types;
    // Adds the types in index order, so that the selected position can go straight into
    // HotkeyActionOfIndex and LayoutOfIndex.
    for (int index = 0; index < Velmora::kHotkeyTypeCount; ++index)
        types.push_back(Velmora::GetHotkeyActionName(Velmora::HotkeyActionOfIndex(index), L"", Velmora::FileNameOf()));
    FillList(idCmbHotkeyType, types);
    FillList(idCmbHour, Velmora::DelayListItems(Velmora::kMaxDelayHours, L"小时"));
    FillList(idCmbMinute, Velmora::DelayListItems(Velmora::kMaxDelayMinutes, L"分钟"));
    FillList(idCmbSecond, Velmora::DelayListItems(Velmora::kMaxDelaySeconds, L"秒种"));
}

}  // namespace

// May be called again: when set up it answers 0 at once, and after ReleaseHotkeyEdit it reuses the
// window that is still there and only hooks the capture box and refills the lists.
uint32_t InitHotkeyEdit() {
    if (g_editor.setUp) return 0;
    if (!Window()) {
        const DWORD status = g_editor.dialog.Make();
        if (status != 0) return status;
    }
    // Zero from SetWindowLongPtrW is told apart by the last error, so a value left by an earlier
    // call is cleared first.
    SetLastError(0);
    g_editor.captureProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Control(idTxtHotKey), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CaptureBoxProc)));
    if (!g_editor.captureProc) return GetLastError();
    // Must come before ResetHotkeyEdit, which selects entries that an empty list does not have.
    FillLists();
    g_editor.setUp = true;
    ResetHotkeyEdit();
    return 0;
}

// Undoes the set-up but keeps the window, so InitHotkeyEdit can follow. An open editor is closed
// first, while its lists and capture state still exist.
void ReleaseHotkeyEdit() {
    if (!g_editor.setUp) return;
    CloseEditor();
    SetWindowLongPtrW(Control(idTxtHotKey), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editor.captureProc));
    g_editor.captureProc = nullptr;
    // Follows the closing, whose reset would otherwise bring back the plain layout.
    ApplyLayout(Velmora::kHotkeyTypeCount - 1);  // the program layout: the design places
    g_editor.mode = Velmora::HotkeyEditNone;
    g_editor.editedIndex = 0;
    g_editor.capture = Velmora::HotkeyCapture();
    for (int id : {idCmbHotkeyType, idCmbHour, idCmbMinute, idCmbSecond}) SendMessageW(Control(id), CB_RESETCONTENT, 0, 0);
    for (int id : {idTxtExternFile, idTxtExtraParam, idTxtHotKey}) SetWindowTextW(Control(id), L"");
    SetError(L"");
    g_editor.setUp = false;
}

// The final end. The release does nothing when not set up, so the modal flag is cleared here in
// any case.
void EndHotkeyEdit() {
    ReleaseHotkeyEdit();
    g_editor.modal = false;
    for (ProgramBox& box : g_programBoxes) box.previous = nullptr;
    g_editor.dialog.Controls().Destroy();
    // Only after the controls are gone, since the capture box uses the font until then.
    if (g_editor.captureFont) DeleteObject(g_editor.captureFont);
    g_editor.captureFont = nullptr;
}

bool IsHotkeyEditVisible() { return Window() && IsWindowVisible(Window()); }

HWND HotkeyEditWindow() { return Window(); }

// With show at -1 it opens the editor and stays in the modal loop until the editor closes; any
// other value closes it. Without a window it does nothing.
void HotkeyEditDisplay(int listIndex, HWND parent, int show, int mode) {
    HWND window = Window();
    if (!window) return;
    if (show != -1) {
        CloseEditor();
        return;
    }
    if (TheHotkeyPageHost().restoreMainWindow) TheHotkeyPageHost().restoreMainWindow();
    // An edit already in progress is only brought forward; the new index and mode are ignored, so
    // its input is not lost.
    if (IsWindowVisible(window)) {
        ShowWindow(window, SW_RESTORE);
        SetFocus(window);
        return;
    }
    ResetHotkeyEdit();
    if (mode == Velmora::HotkeyEditEdit) {
        // A row that cannot be loaded is reported and the editor stays hidden, with its mode still
        // none.
        const Status status = LoadHotkeyEdit(listIndex);
        if (status != 0) {
            CoreClient::ShowMsgBox(window, L"无法解析指定热键，错误码:" + std::to_wstring(status), MB_OK);
            return;
        }
    }
    // Set only now because the reset cleared it. With an unknown mode, or without the set-up, it
    // becomes none, and OK then ends in an error instead of touching the list.
    g_editor.mode = g_editor.setUp && (mode == Velmora::HotkeyEditAdd || mode == Velmora::HotkeyEditEdit)
                        ? mode
                        : Velmora::HotkeyEditNone;
    SetWindowTextW(window, Velmora::HotkeyEditCaption(g_editor.mode));
    // For a top-level window this sets the owner, which keeps the editor above the parent and lets
    // OnClosing find the window to enable again.
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
    Forms::CenterWindow(window, parent);
    g_editor.dialog.Display(-1);
    SetFocus(Control(idCmbHotkeyType));
    // Must be true before the loop starts, since the loop watches this flag to know when to end.
    g_editor.modal = true;
    Forms::RunModalLoop(window, parent, g_editor.modal);
}

}  // namespace Dialogs
