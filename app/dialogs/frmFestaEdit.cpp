/*
 * Runs one reusable editor window for adding or changing a festival in the list model handed to
 * InitFestaEdit. Initialisation creates the window and fills its combos; FestaEditDisplay then
 * clears it, loads the entry when editing, and stays in a modal loop until OnClosing drops the
 * shared flag. Field values travel as a FestaEditFields between the controls and the logic
 * functions that convert and commit them. The state sits in g_editor, where the window procedures,
 * being plain callbacks, can reach it. Until InitFestaEdit has succeeded, FestaEditDisplay does
 * nothing.
 */
#include "frmFestaEdit.h"

#include <string>

#include "CoreInit.h"
#include "Dialog.h"
#include "DialogParts.h"
#include "FestaDialogIds.h"
#include "Form.h"
#include "FestaTextCodePage.h"

namespace Dialogs {
namespace {

// In twips, like the positions and sizes in the control table.
const int kClientWidth = 4470, kClientHeight = 2385;
// A combo's height in the table is its closed height of 300 twips and the drop-down's extent.
const int kComboHeight = 300 + 2700;
// A drop-down list takes no typed text, so the selected index says all there is to know about a
// combo's value.
const DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
const DWORD kText = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
const DWORD kLabel = SS_LEFT | WS_VISIBLE;

class FestaEditDialog : public Forms::Dialog {
public:
    // Closing hides the window, so the filled combos and the subclassed text boxes serve the next
    // opening too. Make gives InitFestaEdit access to the protected Open.
    FestaEditDialog() : Dialog(OnClose::Hide) {}
    DWORD Make() { return Open(); }

protected:
    DWORD Open() override;
    void OnClosing() override;
};

// The single editor's state. `editedIndex` is -1 while no entry is loaded, and `mode` is valid
// only between SetMode and the next ClearEditor. `modal` is what the running loop watches while
// message handlers change it.
struct EditorState {
    bool initialised = false;
    FestaListModel* model = nullptr;
    int firstYear = 0, lastYear = 0;
    FestaEditMode mode = EditModeInvalid;
    int editedIndex = -1;
    volatile bool modal = false;
    FestaEditDialog dialog;
    WNDPROC nameProc = nullptr, fullNameProc = nullptr;
    void (*restoreMainWindow)() = nullptr;
} g_editor;

// The third value of a row is the id of its parent, 0 for the form itself; combos inside a frame
// are placed relative to that frame. The three date frames share one rectangle and start without
// WS_VISIBLE, so ShowKindFrame decides which one is seen. Each frame stands before its combos,
// since a child window needs an existing parent.
Forms::ControlTable EditorControls() {
    using namespace Forms;
    return {
        {L"STATIC", idLblFestaName, 0, 105, 165, 600, 255, L"简称:*", kLabel, 0, nullptr},
        {L"EDIT", idTxtFestaName, 0, 720, 120, 3635, 285, L"", kText, 0, nullptr},
        {L"STATIC", idLblFestaFullName, 0, 105, 525, 600, 255, L"全称:", kLabel, 0, nullptr},
        {L"EDIT", idTxtFestaFullName, 0, 720, 480, 3635, 285, L"", kText, 0, nullptr},
        {L"STATIC", idLblFestaType, 0, 105, 885, 600, 255, L"类型:", kLabel, 0, nullptr},
        {L"COMBOBOX", idCmbFestaType, 0, 720, 825, 3635, kComboHeight, L"", kCombo, 0, nullptr},
        {L"STATIC", idLblFestaDate, 0, 105, 1245, 600, 255, L"日期:", kLabel, 0, nullptr},
        {kFrameClass, idFrameLunarFesta, 0, 720, 1185, 3640, 315, L"", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, nullptr},
        {L"COMBOBOX", idCmbLunarMonth, idFrameLunarFesta, 0, 0, 1795, kComboHeight, L"", kCombo, 0, nullptr},
        {L"COMBOBOX", idCmbLunarDay, idFrameLunarFesta, 1835, 0, 1795, kComboHeight, L"", kCombo, 0, nullptr},
        {kFrameClass, idFrameSolarFesta, 0, 720, 1185, 3640, 315, L"", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, nullptr},
        {L"COMBOBOX", idCmbMonth, idFrameSolarFesta, 0, 0, 1795, kComboHeight, L"", kCombo, 0, nullptr},
        {L"COMBOBOX", idCmbDay, idFrameSolarFesta, 1835, 0, 1795, kComboHeight, L"", kCombo, 0, nullptr},
        {kFrameClass, idFrameRelayFesta, 0, 720, 1185, 3640, 315, L"", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, nullptr},
        {L"COMBOBOX", idCmbRelayMonth, idFrameRelayFesta, 0, 0, 925, kComboHeight, L"", kCombo, 0, nullptr},
        {L"COMBOBOX", idCmbWeekSeq, idFrameRelayFesta, 960, 0, 1650, kComboHeight, L"", kCombo, 0, nullptr},
        {L"COMBOBOX", idCmbWeekDay, idFrameRelayFesta, 2640, 0, 985, kComboHeight, L"", kCombo, 0, nullptr},
        {L"STATIC", idLblStartYear, 0, 105, 1605, 600, 255, L"起始年:", kLabel, 0, nullptr},
        {L"COMBOBOX", idCmbStartYear, 0, 720, 1545, 3635, kComboHeight, L"", kCombo, 0, nullptr},
        {L"STATIC", idLblErrMsg, 0, 105, 2025, 2000, 255, L"", kLabel, 0, nullptr},
        {L"BUTTON", idFestaEditOk, 0, 2205, 1970, 1010, 300, L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, nullptr},
        {L"BUTTON", idFestaEditCancel, 0, 3345, 1970, 1010, 300, L"取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, nullptr},
    };
}

struct ComboOfControl {
    FestaEditControl control;
    int id;
};
// FillCombos, PutFields, TakeFields and ControlId all go through this table. A combo that is in
// the control table but not here would stay empty and its choice would never be read.
const ComboOfControl kCombos[] = {
    {EditType, idCmbFestaType},        {EditLunarMonth, idCmbLunarMonth}, {EditLunarDay, idCmbLunarDay},
    {EditMonth, idCmbMonth},           {EditDay, idCmbDay},               {EditRelayMonth, idCmbRelayMonth},
    {EditWeekSeq, idCmbWeekSeq},       {EditWeekDay, idCmbWeekDay},       {EditStartYear, idCmbStartYear},
};

HWND Control(int id) { return g_editor.dialog.Controls().Control(id); }
HWND Window() { return g_editor.dialog.Window(); }

// Gives 0 for a value that has no control, such as the EditNone that ClearEditor passes.
int ControlId(FestaEditControl control) {
    if (control == EditName) return idTxtFestaName;
    if (control == EditFullName) return idTxtFestaFullName;
    for (const ComboOfControl& combo : kCombos) {
        if (combo.control == control) return combo.id;
    }
    return 0;
}

void SetError(const std::wstring& text, FestaEditControl focus) {
    g_editor.dialog.ShowFieldError(idLblErrMsg, text, ControlId(focus));
}

// Only the frame of the selected kind is visible.
void ShowKindFrame() {
    // The combo index is compared with the kind constants directly, so the items of the type combo
    // must stand in the order of those values.
    const int kind = static_cast<int>(SendMessageW(Control(idCmbFestaType), CB_GETCURSEL, 0, 0));
    ShowWindow(Control(idFrameLunarFesta), kind == LunarFesta ? SW_SHOW : SW_HIDE);
    ShowWindow(Control(idFrameSolarFesta), kind == SolarFesta ? SW_SHOW : SW_HIDE);
    ShowWindow(Control(idFrameRelayFesta), kind == RelayFesta ? SW_SHOW : SW_HIDE);
}

void PutFields(const FestaEditFields& fields) {
    SetWindowTextW(Control(idTxtFestaName), fields.name.c_str());
    SetWindowTextW(Control(idTxtFestaFullName), fields.detail.c_str());
    // Index is called on a copy because TakeFields assigns through what it returns, while `fields`
    // is const.
    FestaEditFields copy = fields;
    for (const ComboOfControl& combo : kCombos) {
        SendMessageW(Control(combo.id), CB_SETCURSEL, static_cast<WPARAM>(copy.Index(combo.control)), 0);
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the frames must be switched here by hand.
    ShowKindFrame();
}

// The reverse of PutFields. A combo without a selection yields CB_ERR, which is -1, as its index.
FestaEditFields TakeFields() {
    FestaEditFields fields;
    fields.name = Forms::WindowText(Control(idTxtFestaName));
    fields.detail = Forms::WindowText(Control(idTxtFestaFullName));
    for (const ComboOfControl& combo : kCombos) {
        fields.Index(combo.control) = static_cast<int>(SendMessageW(Control(combo.id), CB_GETCURSEL, 0, 0));
    }
    return fields;
}

// Any mode but add or edit, or a call before initialisation, ends as EditModeInvalid. The caption
// follows the mode that was really set, not the one asked for.
void SetMode(int mode) {
    g_editor.mode = g_editor.initialised && (mode == EditModeAdd || mode == EditModeEdit) ? static_cast<FestaEditMode>(mode)
                                                                                         : EditModeInvalid;
    SetWindowTextW(Window(), FestaEditCaption(g_editor.mode));
}

// Resets mode and index along with the fields, so it has to run before LoadFestaEdit and SetMode,
// never after them.
void ClearEditor() {
    PutFields(ClearedFestaEditFields());
    g_editor.mode = EditModeInvalid;
    g_editor.editedIndex = -1;
    SetError(L"", EditNone);
}

// Fills the editor from one line of the list. Both steps that can fail come before the first
// change, so after an error the fields are still cleared and `editedIndex` is still -1.
Status LoadFestaEdit(int listIndex) {
    FestaListEntry entry;
    Status status = g_editor.model->GetFestaEntry(listIndex, entry);
    if (status != 0) return status;
    FestaEditFields fields;
    status = FestaEntryToFields(entry, g_editor.firstYear, g_editor.lastYear, fields);
    if (status != 0) return status;
    PutFields(fields);
    g_editor.editedIndex = listIndex;
    return 0;
}

// Does nothing when the editor is already hidden, so OnClosing does not run a second time.
void CloseEditor() {
    if (IsWindowVisible(Window())) g_editor.dialog.Display(0);
}

// Every closing clears the pickers and ends the modal loop; the owner comes back before the
// dialog hides, so that the activation goes to it.
void FestaEditDialog::OnClosing() {
    ClearEditor();
    g_editor.modal = false;
    PostMessageW(Window(), WM_NULL, 0, 0);  // wakes the modal loop to see it
    // The owner is asked from the window because each opening may set a different one.
    HWND owner = GetWindow(Window(), GW_OWNER);
    if (owner) EnableWindow(owner, TRUE);
}

// Commits the input through CommitFestaEdit. On a refusal the editor stays open with what was
// typed, shows the message and names the field to correct; only a success closes it, which also
// clears the fields.
void OnOk() {
    FestaEditResult result = CommitFestaEdit(*g_editor.model, g_editor.mode, g_editor.editedIndex, TakeFields(),
                                             g_editor.firstYear, IsStorableInCodePage);
    if (result.status != 0) {
        SetError(result.message, result.focus);
        return;
    }
    CloseEditor();
}

// ---- the two text boxes: typing limits, whole text selected on focus and double-click ------

int LimitOf(HWND edit) { return GetDlgCtrlID(edit) == idTxtFestaName ? kFestaNameLimit : kFestaFullNameLimit; }

// Replaces the window procedure of both text boxes; the control id tells which saved procedure and
// which limit apply.
LRESULT CALLBACK LimitedEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC old = GetDlgCtrlID(edit) == idTxtFestaName ? g_editor.nameProc : g_editor.fullNameProc;
    switch (message) {
    case WM_CHAR:
        // Backspace and the control characters below the space pass even when the box is full, so
        // Ctrl+C (3) and Ctrl+V (22) keep working. Text pasted that way is cut later by
        // OnTextChanged.
        if (wParam != VK_BACK && wParam >= L' ') {
            DWORD start = 0, end = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            // A selection counts because the typed character replaces it. Returning 0 drops a
            // character that does not fit.
            if (!FestaKeyFits(Forms::WindowText(edit), start != end, LimitOf(edit))) return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_LBUTTONDBLCLK: {
        // The edit control runs first, since it sets caret and selection itself and would undo a
        // selection made before.
        LRESULT result = CallWindowProcW(old, edit, message, wParam, lParam);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return result;
    }
    }
    return CallWindowProcW(old, edit, message, wParam, lParam);
}

// Pasted text (or any other change) is cut to the limit.
void OnTextChanged(HWND edit) {
    const std::wstring text = Forms::WindowText(edit);
    const std::wstring cut = CutToFestaLimit(text, LimitOf(edit));
    if (cut == text) return;
    // Setting the text raises EN_CHANGE again, but the nested call finds the text already within
    // the limit and returns. The caret then moves to the end, because SetWindowTextW leaves it at
    // the start.
    SetWindowTextW(edit, cut.c_str());
    SendMessageW(edit, EM_SETSEL, cut.size(), cut.size());
}

LRESULT CALLBACK FestaEditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The shared dialog handling goes first; a message it takes never reaches the switch below.
    if (g_editor.dialog.HandleCommonMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == idFestaEditOk && code == BN_CLICKED) OnOk();
        if (id == idFestaEditCancel && code == BN_CLICKED) CloseEditor();
        if (id == idCmbFestaType && code == CBN_SELCHANGE) ShowKindFrame();
        // Text set by PutFields raises EN_CHANGE as well, so a loaded name is held to the same
        // limit as a typed one.
        if ((id == idTxtFestaName || id == idTxtFestaFullName) && code == EN_CHANGE) {
            OnTextChanged(reinterpret_cast<HWND>(lParam));
        }
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Items are appended in the order FestaEditItems gives them, and that position is the index stored
// in the fields. A second run on the same window would double the items.
void FillCombos() {
    for (const ComboOfControl& combo : kCombos) {
        for (const std::wstring& item : FestaEditItems(combo.control, g_editor.firstYear, g_editor.lastYear)) {
            SendMessageW(Control(combo.id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    }
}

// Creates the window without an owner and without showing it; FestaEditDisplay supplies the owner.
// Returns 0 or an error code. Subclassing, tooltips and combo items follow the creation because
// they need the control handles.
DWORD FestaEditDialog::Open() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!Forms::RegisterDialogClass(instance, kFestaEditClass, FestaEditWndProc)) return GetLastError();
    const Forms::FormSpec form = {kFestaEditClass, FestaEditCaption(EditModeInvalid), kClientWidth, kClientHeight,
                                  Forms::kDialogStyle, Forms::kDialogExStyle | WS_EX_CONTROLPARENT};
    DWORD status = m_form.Create(form, EditorControls(), instance, nullptr);
    if (status != 0) return status;
    Forms::SetClientSizeTwips(Window(), kClientWidth, kClientHeight);
    Forms::UseDialogFont(Window());
    g_editor.nameProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        Control(idTxtFestaName), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LimitedEditProc)));
    g_editor.fullNameProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        Control(idTxtFestaFullName), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LimitedEditProc)));
    HWND tips = Forms::CreateToolTips(Window());
    // Static, so the text behind the pointers handed to AddToolTip lasts as long as the program.
    static const std::wstring kNameTip = L"最多允许" + std::to_wstring(kFestaNameLimit) + L"个字符或汉字";
    static const std::wstring kFullNameTip = L"最多允许" + std::to_wstring(kFestaFullNameLimit) + L"个字符或汉字";
    Forms::AddToolTip(tips, Window(), Control(idTxtFestaName), kNameTip.c_str());
    Forms::AddToolTip(tips, Window(), Control(idTxtFestaFullName), kFullNameTip.c_str());
    FillCombos();
    return 0;
}

}  // namespace

// Keeps a pointer to `model`, which must therefore live until EndFestaEdit. Model and years are
// stored before Make, since Open fills the year combo from them. A failure leaves `initialised`
// false, and the display function stays without effect.
Status InitFestaEdit(FestaListModel& model, int firstYear, int lastYear, void (*restoreMainWindow)()) {
    if (g_editor.initialised) return 0;
    g_editor.restoreMainWindow = restoreMainWindow;
    g_editor.model = &model;
    g_editor.firstYear = firstYear;
    g_editor.lastYear = lastYear;
    Status status = g_editor.dialog.Make();
    if (status != 0) return status;
    g_editor.initialised = true;
    ClearEditor();
    return 0;
}

// Closes first, so that an open editor re-enables its owner, and destroys the window after that.
// The flag is cleared again for the case that the window was already hidden and CloseEditor did
// nothing.
void EndFestaEdit() {
    if (!g_editor.initialised) return;
    CloseEditor();
    g_editor.modal = false;
    g_editor.dialog.Controls().Destroy();
    g_editor.initialised = false;
    g_editor.model = nullptr;
}

// The flag is tested first, so the window is asked about only while the editor is initialised.
bool IsFestaEditVisible() { return g_editor.initialised && IsWindowVisible(Window()); }

HWND FestaEditWindow() { return Window(); }

void FestaEditDisplay(int listIndex, HWND parent, int show, int mode) {
    if (!g_editor.initialised) return;
    HWND window = Window();
    if (show != -1) {
        CloseEditor();
        return;
    }
    if (g_editor.restoreMainWindow) g_editor.restoreMainWindow();
    // An editor that is already open only gets restored and focused; the new `listIndex` and
    // `mode` are ignored and the input in progress stays.
    if (IsWindowVisible(window)) {
        ShowWindow(window, SW_RESTORE);
        SetFocus(window);
        return;
    }
    // The order matters: clearing resets mode and index, loading sets the index, and SetMode comes
    // last. A failed load returns before the window is shown.
    ClearEditor();
    if (mode == EditModeEdit) {
        Status status = LoadFestaEdit(listIndex);
        if (status != 0) {
            CoreClient::ShowMsgBox(window, L"无法解析指定节日，错误码:" + std::to_wstring(status), MB_OK);
            return;
        }
    }
    SetMode(mode);
    // On a top-level window GWLP_HWNDPARENT sets the owner, not a parent. OnClosing later finds
    // this owner through GW_OWNER and enables it.
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
    Forms::CenterWindow(window, parent);
    g_editor.dialog.Display(-1);
    SetFocus(Control(idTxtFestaName));
    // Must be set before the loop starts, because the loop runs on this flag and OnClosing ends it
    // by clearing it. The call returns once the editor has closed.
    g_editor.modal = true;
    Forms::RunModalLoop(window, parent, g_editor.modal);
}

}  // namespace Dialogs
