/*
 * Runs the festival settings window: a list with check boxes, a search box, a context menu, and
 * file import and export. Messages reach FestaSettingsWndProc, whose handlers turn them into calls
 * on one shared FestaListModel that was given the list view at initialisation. Opening loads the
 * lists into the model, OK stores them, and closing unloads them, so Cancel simply closes without
 * storing. The festival editor works on the same model; it is therefore set up after the model and
 * ended before the model is released.
 */
#include "frmFestaSettings.h"

#include <commctrl.h>
#include <commdlg.h>

#include "Actions.h"
#include "CoreInit.h"
#include "Dialog.h"
#include "DialogParts.h"
#include "FestaDialogIds.h"
#include "FestaListModel.h"
#include "FestaListViewWin.h"
#include "GDIPlusCachedImageDef.h"
#include "GDIPlusImageLoader.h"
#include "Form.h"
#include "LateSystemApis.h"
#include "TextTrim.h"
#include "frmFestaEdit.h"

namespace Dialogs {
namespace {

const int kClientWidth = 4470, kClientHeight = 4695;

// Hidden between openings: it is made at start-up and kept until the program ends.
class FestaSettingsDialog : public Forms::Dialog {
public:
    FestaSettingsDialog() : Dialog(OnClose::Hide) {}
    // Open creates the window but does not show it; FestaSettingsDisplay does that once the lists
    // are loaded.
    DWORD Make() { return Open(); }

protected:
    DWORD Open() override;
    void OnClosing() override;
};

// Everything the single settings window shares between its callbacks. The two saved procedures are
// null while the search controls are not subclassed, and UndoSearchBox relies on that.
struct SettingsState {
    bool initialised = false;
    FestaSettingsHost host = {};
    FestaListModel model;
    FestaListViewWin view;
    FestaSettingsDialog dialog;
    HMENU menu = nullptr;      // the popup of menuFestaList
    bool batchDisabled = false;  // the batch flag: the last batch command cleared every mark
    WNDPROC frameProc = nullptr, searchProc = nullptr;
    // picClear is composed here: the image cache draws only onto a context its caller keeps.
    HDC clearDc = nullptr;
    // The old bitmap is the one the context came with; it has to be selected back before the own
    // bitmap can be deleted.
    HBITMAP clearBitmap = nullptr, clearOldBitmap = nullptr;
} g_window;

// The search box is built from a read-only edit that serves as a border and a frame holding the
// real edit and the clear picture. That frame is created on the form, and SetUpSearchBox moves it
// into the border, so its position and sizes here are provisional. SS_NOTIFY is needed for the
// picture to report clicks.
Forms::ControlTable WindowControls() {
    using namespace Forms;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
    return {
        {L"EDIT", idTxtSearchFrame, 0, 120, 120, 4225, 285, L"", ES_READONLY | WS_BORDER | WS_CLIPCHILDREN | WS_VISIBLE, 0,
         nullptr},
        {kFrameClass, idPicTextArea, 0, 240, 4250, 975, 285, L"", WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, nullptr},
        {L"EDIT", idTxtSearch, idPicTextArea, 0, 0, 735, 165, L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 0, nullptr},
        {L"STATIC", idPicClear, idPicTextArea, 720, 0, 285, 285, L"", SS_OWNERDRAW | SS_NOTIFY | WS_VISIBLE, 0, nullptr},
        {WC_LISTVIEWW, idLstFestas, 0, 120, 480, 4225, 3630, L"",
         LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0,
         nullptr},
        {L"BUTTON", idFestaOk, 0, 2210, 4250, 1010, 300, L"确定", button, 0, nullptr},
        {L"BUTTON", idFestaCancel, 0, 3345, 4250, 1010, 300, L"取消", button, 0, nullptr},
    };
}

HWND Control(int id) { return g_window.dialog.Controls().Control(id); }
HWND Window() { return g_window.dialog.Window(); }

// Appends the status as a decimal number, so `text` should end where the number is to follow.
void ShowFailure(const wchar_t* text, Status status) {
    CoreClient::ShowMsgBox(Window(), text + std::to_wstring(status), MB_OK);
}

bool AskYesNo(const wchar_t* question) { return CoreClient::ShowMsgBox(Window(), question, MB_YESNO) == IDYES; }

// The selected line, or -1 when there is none or the model has no entry at that position. Callers
// can pass a result of 0 or more straight to the model.
int SelectedValidLine() {
    const int line = g_window.view.SelectedLine();
    return line >= 0 && line < g_window.model.Count() ? line : -1;
}

// ---- search box ----------------------------------------------------------------------------

// The frame shows no context menu of its own, and hands on what the search box inside reports.
LRESULT CALLBACK SearchFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CONTEXTMENU: return 0;
    case WM_COMMAND:
    // After SetUpSearchBox the search controls sit inside an edit control, which would not pass
    // their notifications on. Without this forwarding, text changes, clicks and draw requests
    // would never reach the settings window.
    case WM_DRAWITEM: return SendMessageW(GetParent(frame), message, wParam, lParam);
    }
    return CallWindowProcW(g_window.frameProc, frame, message, wParam, lParam);
}

// Enter goes to the next match and never on to a default button.
LRESULT CALLBACK SearchTextProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // The wish for all keys is added to the control's own answer, so its other dialog codes
        // stay in force.
        return CallWindowProcW(g_window.searchProc, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            g_window.model.SelectNextFestaMatch();
            return 0;
        }
        break;
    case WM_CHAR:
        // Handling WM_KEYDOWN does not stop the character message that belongs to Enter; a
        // single-line edit would beep at it.
        if (wParam == L'\r' || wParam == L'\n') return 0;
        break;
    case WM_SETFOCUS:
    case WM_LBUTTONDBLCLK: {
        // The control's own handling comes first, because it would otherwise replace the full
        // selection made here.
        LRESULT result = CallWindowProcW(g_window.searchProc, edit, message, wParam, lParam);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return result;
    }
    }
    return CallWindowProcW(g_window.searchProc, edit, message, wParam, lParam);
}

RECT ClientOf(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    return rect;
}

// The search box: picTextArea fills the frame, picClear a square at its right, txtSearch the rest.
void SetUpSearchBox() {
    HWND frame = Control(idTxtSearchFrame), area = Control(idPicTextArea);
    // From here on the area is positioned relative to the border control. Each size is read after
    // the move before it, so the parts fit whatever the borders leave.
    SetParent(area, frame);
    const RECT inner = ClientOf(frame);
    MoveWindow(area, 0, 0, inner.right, inner.bottom, TRUE);
    const RECT areaInner = ClientOf(area);
    // The picture is as wide as the area is high. With an area of 280 by 18, it starts at 262 and
    // the text box takes the 262 pixels before it.
    const int side = areaInner.bottom;
    MoveWindow(Control(idPicClear), areaInner.right - side, 0, side, side, TRUE);
    MoveWindow(Control(idTxtSearch), 0, 0, areaInner.right - side, areaInner.bottom, TRUE);
    g_window.frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SearchFrameProc)));
    g_window.searchProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Control(idTxtSearch), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SearchTextProc)));
}

// Puts the original procedures back where they were replaced. It needs the control handles, so it
// runs before the controls are destroyed; a second call finds null pointers and does nothing.
void UndoSearchBox() {
    if (g_window.frameProc) {
        SetWindowLongPtrW(Control(idTxtSearchFrame), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_window.frameProc));
    }
    if (g_window.searchProc) {
        SetWindowLongPtrW(Control(idTxtSearch), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_window.searchProc));
    }
    g_window.frameProc = g_window.searchProc = nullptr;
}

// picClear: Leaf_small.png on the search box's own background, composed in the window's memory
// context and copied to the screen.
void DrawClearButton(const DRAWITEMSTRUCT& draw) {
    const int width = draw.rcItem.right - draw.rcItem.left, height = draw.rcItem.bottom - draw.rcItem.top;
    // Context and bitmap are made at the first drawing, in the size of that moment, and kept for
    // later ones.
    if (!g_window.clearDc) {
        g_window.clearDc = CreateCompatibleDC(draw.hDC);
        g_window.clearBitmap = CreateCompatibleBitmap(draw.hDC, width, height);
        if (!g_window.clearDc || !g_window.clearBitmap) return;
        g_window.clearOldBitmap = static_cast<HBITMAP>(SelectObject(g_window.clearDc, g_window.clearBitmap));
    }
    RECT area = {0, 0, width, height};
    // The kept bitmap still holds the previous picture, so the background is painted anew before
    // the image.
    FillRect(g_window.clearDc, &area, GetSysColorBrush(COLOR_WINDOW));
    ImageCache::DrawCachedImage(ImageCache::lngImgLeaf, g_window.clearDc, 0, 0);
    BitBlt(draw.hDC, draw.rcItem.left, draw.rcItem.top, width, height, g_window.clearDc, 0, 0, SRCCOPY);
}

void FreeClearButtonContext() {
    if (!g_window.clearDc) return;
    ImageCache::ForgetDeviceContext(g_window.clearDc);  // before the context goes
    // A bitmap cannot be deleted while it is selected into a context, so the original one goes
    // back first.
    SelectObject(g_window.clearDc, g_window.clearOldBitmap);
    DeleteObject(g_window.clearBitmap);
    DeleteDC(g_window.clearDc);
    g_window.clearDc = nullptr;
    g_window.clearBitmap = g_window.clearOldBitmap = nullptr;
}

// Runs the search on the trimmed text at each change. Changes that arrive while the view is
// updating itself are ignored, so they start no search of their own.
void OnSearchChanged() {
    if (g_window.view.IsChanging()) return;
    g_window.model.SearchFesta(CoreClient::TrimSpaces(Forms::WindowText(Control(idTxtSearch))));
}

// Emptying the text raises EN_CHANGE, which leads to OnSearchChanged; no separate search call is
// needed.
void OnClearSearch() {
    SetWindowTextW(Control(idTxtSearch), L"");
    SetFocus(Control(idTxtSearch));
}

// ---- files ---------------------------------------------------------------------------------

// The open or save dialog of ".fst" files; an empty path when cancelled.
std::wstring AskFestaFile(bool save) {
    // Pairs of caption and pattern, each ended by a null. The list needs one more null at its end,
    // and the literal's own terminator supplies it.
    static const wchar_t kFilter[] = L"Festa Struct Table(*.fst)\0*.fst\0All Files(*.*)\0*.*\0";
    wchar_t file[260] = L"";   // an empty name box, not 259 blanks
    wchar_t title[260] = L"";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;  // the 76-byte record every system knows
    dialog.hwndOwner = Window();
    dialog.hInstance = GetModuleHandleW(nullptr);
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = 260;
    dialog.lpstrFileTitle = title;
    dialog.nMaxFileTitle = 260;
    dialog.lpstrInitialDir = L"";
    dialog.lpstrTitle = save ? L"导出列表" : L"导入列表";
    // The dialog is not told to insist on an existing file or to ask before overwriting; OnImport
    // and OnExport do this themselves with their own messages.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    dialog.lpstrDefExt = L"fst";
    BOOL chosen = save ? LateApis::GetSaveFileNameW(&dialog) : LateApis::GetOpenFileNameW(&dialog);
    return chosen ? CoreClient::TrimSpaces(file) : std::wstring();
}

// A directory of that name does not count as a file, and neither does a path whose attributes
// cannot be read.
bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Cancelling, a missing file or a No each end the import before the model is touched. The question
// comes last, so the user confirms only a file that exists.
void OnImport() {
    const std::wstring path = AskFestaFile(false);
    if (path.empty()) return;
    if (!FileExists(path)) {
        CoreClient::ShowMsgBox(Window(), L"指定文件不存在", MB_OK);
        return;
    }
    if (!AskYesNo(L"导入操作将覆盖现有的节日配置，是否需要继续？")) return;
    Status status = g_window.model.ImportFestaFile(path);
    if (status != 0) ShowFailure(L"导入失败,文件格式不正确或已损坏,错误码:", status);
}

// Asks only if the file is already there; a new file is written without a question.
void OnExport() {
    const std::wstring path = AskFestaFile(true);
    if (path.empty()) return;
    if (FileExists(path) && !AskYesNo(L"指定文件已存在，是否进行覆盖？")) return;
    Status status = g_window.model.ExportFestaFile(path);
    if (status != 0) ShowFailure(L"执行节日列表导出操作失败,错误码:", status);
}

// ---- context menu --------------------------------------------------------------------------

HMENU BuildMenu() {
    struct Item {
        int id;
        const wchar_t* caption;  // null: separator
    };
    // Separators carry id 0 and a null caption. The batch item starts as "disable all", which
    // matches `batchDisabled` being false at first.
    static const Item kItems[] = {
        {idMenuDisplayFirst, L"优先显示"}, {0, nullptr},           {idMenuEdit, L"编辑节日..."},
        {idMenuAdd, L"添加节日..."},       {idMenuDelete, L"删除节日"}, {0, nullptr},
        {idMenuBatchEnable, L"全部禁用"},  {0, nullptr},           {idMenuImport, L"导入列表..."},
        {idMenuExport, L"导出列表..."},    {idMenuReset, L"重置列表"},
    };
    HMENU menu = CreatePopupMenu();
    for (const Item& item : kItems) {
        AppendMenuW(menu, item.caption ? MF_STRING : MF_SEPARATOR, static_cast<UINT_PTR>(item.id), item.caption);
    }
    return menu;
}

void EnableItem(int id, bool enabled) {
    EnableMenuItem(g_window.menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Brings the menu in line with the list and the selection just before it pops up. Commands on one
// entry need a valid line; the batch command needs a list that is not empty.
void SetMenuStates() {
    const bool hasLines = g_window.model.Count() > 0;
    const int selected = SelectedValidLine();
    // Starting from true keeps "display first" grey when no line is selected and
    // IsFestaFirstOfDate is not asked.
    bool leads = true;
    if (selected >= 0) g_window.model.IsFestaFirstOfDate(selected, leads);
    EnableItem(idMenuEdit, hasLines && selected >= 0);
    EnableItem(idMenuDelete, hasLines && selected >= 0);
    EnableItem(idMenuDisplayFirst, hasLines && selected >= 0 && !leads);
    EnableItem(idMenuBatchEnable, hasLines);
    ModifyMenuW(g_window.menu, idMenuBatchEnable, MF_BYCOMMAND | MF_STRING, idMenuBatchEnable,
                g_window.batchDisabled ? L"全部启用" : L"全部禁用");
    // Repeated because ModifyMenuW replaces the item's flags as well as its text: without
    // MF_GRAYED among them, the item becomes enabled again.
    EnableItem(idMenuBatchEnable, hasLines);
}

// Carries out one menu choice. The selection is read afresh and checked again in each command that
// works on one entry, so with no valid line such a command does nothing.
void RunMenuCommand(int id) {
    FestaListModel& model = g_window.model;
    const int selected = SelectedValidLine();
    Status status = 0;
    switch (id) {
    case idMenuDisplayFirst:
        if (selected >= 0 && (status = model.DisplayFestaFirst(selected)) != 0) {
            ShowFailure(L"置顶指定节日过程中出现异常,该节日信息可能丢失，错误码:", status);
        }
        break;
    case idMenuEdit:
        if (selected < 0) break;
        g_window.view.SelectLine(selected);
        // Returns only when the modal editor has closed.
        FestaEditDisplay(selected, Window(), -1, EditModeEdit);
        break;
    // The index 0 has no meaning here; FestaEditDisplay reads it only in edit mode.
    case idMenuAdd: FestaEditDisplay(0, Window(), -1, EditModeAdd); break;
    case idMenuDelete:
        if (selected >= 0 && (status = model.DeleteFestaEntry(selected)) != 0) ShowFailure(L"删除节日失败,错误码:", status);
        break;
    case idMenuBatchEnable:
        // The flag is passed before it flips. At first it is false, so all entries are disabled
        // and the flag becomes true; the next use passes true and enables them all.
        model.SetAllFestasEnabled(g_window.batchDisabled);
        g_window.batchDisabled = !g_window.batchDisabled;
        break;
    case idMenuImport: OnImport(); break;
    case idMenuExport: OnExport(); break;
    case idMenuReset:
        // True asks for the default list, whereas an ordinary opening passes false. A No skips the
        // load, because the second operand is then not evaluated.
        if (AskYesNo(L"节日配置将恢复到系统默认状态，是否需要继续？") && (status = model.LoadFestaList(true)) != 0) {
            ShowFailure(L"加载默认节日信息失败,错误码:", status);
        }
        break;
    }
}

// A right click selects the line under the cursor first (none on empty space).
void OnListRightClick(const NMITEMACTIVATE& click) {
    LVHITTESTINFO hit = {};
    hit.pt = click.ptAction;
    const int line = static_cast<int>(SendMessageW(Control(idLstFestas), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    g_window.view.SelectLine(line >= 0 && (hit.flags & LVHT_ONITEM) ? line : -1);
    // Must follow the selection, since the item states depend on the selected line.
    SetMenuStates();
    POINT at;
    // TrackPopupMenu wants screen coordinates, while the point in the notification is relative to
    // the list.
    GetCursorPos(&at);
    // With TPM_RETURNCMD the choice comes back as the result instead of a WM_COMMAND message; 0
    // means the menu was dismissed.
    const int command = static_cast<int>(
        TrackPopupMenu(g_window.menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x, at.y, 0, Window(), nullptr));
    if (command) RunMenuCommand(command);
}

// The user's check mark goes into the entry; the program's own changes are no news.
void OnListItemChanged(const NMLISTVIEW& change) {
    if (g_window.view.IsChanging() || change.iItem < 0 || !(change.uChanged & LVIF_STATE)) return;
    // The exclusive or leaves the bits that differ. If none of them belongs to the state image,
    // the change concerns something else, such as selection or focus, and is skipped.
    if (!((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK)) return;
    // The state image index lies in bits 12 to 15: 1 is unchecked, 2 is checked. A new state of
    // 0x2000 shifted right by 12 gives 2, so the entry is enabled.
    g_window.model.SetFestaEnabled(change.iItem, ((change.uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2);
}

// ---- opening, closing, OK ------------------------------------------------------------------

void CloseWindow() {
    if (IsWindowVisible(Window())) g_window.dialog.Display(0);
}

// Nothing of the table survives a closing: the next opening reads the core's lists again.
void FestaSettingsDialog::OnClosing() {
    // A failure is reported but does not hold up the closing.
    Status status = g_window.model.UnloadFestaList();
    if (status != 0) ShowFailure(L"释放节日配置数据索引失败,错误码:", status);
    CoreClient::TrimWorkingSet();
}

// A store that fails keeps the window open with the edits, so the user can try again.
void OnOk() {
    Status status = g_window.model.StoreFestaList();
    if (status != 0) {
        ShowFailure(L"存储节日信息失败,错误码:", status);
        return;
    }
    // The cache is flushed between storing and redrawing, so that the month view does not draw
    // from festivals cached before the store. Closing comes last because it unloads the model that
    // was just stored.
    CoreClient::FlushFestaCache();
    if (g_window.host.redrawMonthView) g_window.host.redrawMonthView();
    CloseWindow();
}

// Filters by control id, as tooltips and other controls may notify too. The casts work because
// both larger records begin with the NMHDR that `header` refers to.
LRESULT OnNotify(const NMHDR& header) {
    if (header.idFrom != static_cast<UINT_PTR>(idLstFestas)) return 0;
    if (header.code == NM_RCLICK) OnListRightClick(reinterpret_cast<const NMITEMACTIVATE&>(header));
    if (header.code == LVN_ITEMCHANGED) OnListItemChanged(reinterpret_cast<const NMLISTVIEW&>(header));
    return 0;
}

LRESULT CALLBACK FestaSettingsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (g_window.dialog.HandleCommonMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == idFestaOk && code == BN_CLICKED) OnOk();
        if (id == idFestaCancel && code == BN_CLICKED) CloseWindow();
        if (id == idTxtSearch && code == EN_CHANGE) OnSearchChanged();
        if (id == idPicClear && code == STN_CLICKED) OnClearSearch();
        return 0;
    }
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        // For WM_DRAWITEM, wParam holds the control's id. TRUE tells the system that the drawing
        // is done.
        if (wParam == static_cast<WPARAM>(idPicClear)) {
            DrawClearButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void SetUpList();

// Creates the window with its controls and leaves it hidden and without an owner. Returns 0 or an
// error code.
DWORD FestaSettingsDialog::Open() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    // The list view's window class must be registered before Create builds the control table, or
    // that control could not be made.
    LateApis::InitCommonControlsEx(&controls);
    if (!Forms::RegisterDialogClass(instance, kFestaSettingsClass, FestaSettingsWndProc)) return GetLastError();
    const Forms::FormSpec spec = {kFestaSettingsClass, kFestaSettingsCaption, kClientWidth, kClientHeight,
                                  Forms::kDialogStyle, Forms::kDialogExStyle | WS_EX_CONTROLPARENT};
    DWORD status = m_form.Create(spec, WindowControls(), instance, nullptr);
    if (status != 0) return status;
    Forms::SetClientSizeTwips(Window(), kClientWidth, kClientHeight);
    Forms::UseDialogFont(Window());
    // Runs after the client size is set, because the column width is taken from the list's real
    // size.
    SetUpList();
    HWND tips = Forms::CreateToolTips(Window());
    Forms::AddToolTip(tips, Window(), Control(idTxtSearch), L"搜索节日,回车键(Enter)继续");
    Forms::AddToolTip(tips, Window(), Control(idPicClear), L"清空搜索框");
    Forms::AddToolTip(tips, Window(), Control(idLstFestas), L"鼠标右键编辑");
    return 0;
}

void SetUpList() {
    HWND list = Control(idLstFestas);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    // Room for a vertical scroll bar is left out of the column, so its appearance does not bring a
    // horizontal one. A list 280 pixels wide with a 17 pixel bar gets a column of 263.
    column.cx = ClientOf(list).right - GetSystemMetrics(SM_CXVSCROLL);
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // The view must have its controls before InitFestaSettings hands it to the model.
    g_window.view.Attach(list, Control(idTxtSearch));
}

}  // namespace

// Builds everything once; a repeated call returns 0 at once. The window comes first, since the
// view, search box and editor depend on it. If the editor cannot be made, the earlier steps are
// undone and its status is returned.
Status InitFestaSettings(int firstYear, int lastYear, const FestaSettingsHost& host) {
    if (g_window.initialised) return 0;
    g_window.host = host;
    Status status = g_window.dialog.Make();
    if (status != 0) return status;
    g_window.menu = BuildMenu();
    g_window.model.Init(&g_window.view);
    SetUpSearchBox();
    status = InitFestaEdit(g_window.model, firstYear, lastYear, host.restoreMainWindow);
    if (status != 0) {
        UndoSearchBox();
        g_window.model.Release();
        DestroyMenu(g_window.menu);
        g_window.dialog.Controls().Destroy();
        return status;
    }
    // Set last, so the public functions stay without effect until the window and the editor are
    // both ready.
    g_window.initialised = true;
    return 0;
}

// Takes things down in dependency order: the editor before the model it uses, and the search
// procedures and drawing context before the window. Clearing the flag at the end allows a new
// initialisation.
void ReleaseFestaSettings() {
    if (!g_window.initialised) return;
    EndFestaEdit();
    UndoSearchBox();
    FreeClearButtonContext();
    g_window.model.Release();
    if (g_window.menu) DestroyMenu(g_window.menu);
    g_window.menu = nullptr;
    g_window.dialog.Controls().Destroy();
    g_window.initialised = false;
}

// Opens with -1 and closes with anything else. The lists are loaded before the window appears, so
// a failed load shows its message and leaves the window hidden.
void FestaSettingsDisplay(int show) {
    if (!g_window.initialised || !Window()) return;
    if (show != -1) {
        CloseWindow();
        return;
    }
    if (IsWindowVisible(Window())) {
        g_window.dialog.Display(-1);  // only restored and brought to the front
        return;
    }
    Status status = g_window.model.LoadFestaList(false);
    if (status != 0) {
        ShowFailure(L"加载节日信息失败,错误码:", status);
        return;
    }
    // The host's callback may be left empty; the window then opens without an owner.
    HWND owner = g_window.host.mainWindow ? g_window.host.mainWindow() : nullptr;
    SetWindowLongPtrW(Window(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    Forms::CenterWindow(Window(), nullptr);
    g_window.dialog.Display(-1);
    // Taking the focus also selects any text left in the box, through SearchTextProc, so typing
    // replaces it.
    SetFocus(Control(idTxtSearch));
}

// Setting the text raises EN_CHANGE, so the search follows just as if the user had typed it.
void SetFestaSearchText(const std::wstring& text) {
    if (g_window.initialised) SetWindowTextW(Control(idTxtSearch), text.c_str());
}

// Checks the flag and the handle first, so it can be called before initialisation and after
// release.
bool IsFestaSettingsVisible() { return g_window.initialised && Window() && IsWindowVisible(Window()); }

HWND FestaSettingsWindow() { return Window(); }

}  // namespace Dialogs
