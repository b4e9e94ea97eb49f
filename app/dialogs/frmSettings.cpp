/*
 * Builds the settings window with its five pages and turns its messages into calls on the page
 * modules. Opening it creates the controls, menus, tooltips and key filters first, and then loads
 * the stored settings into them. Changes to fonts, priorities, colours and some check boxes start
 * a preview; OK applies the settings and hides the window if that succeeded, while Cancel and the
 * close button undo the preview before hiding. The menus, the font and the filters live in one
 * shared state that is filled on opening and emptied when the window is destroyed, so it can be
 * opened again.
 */
#include "frmSettings.h"

#include <commctrl.h>
#include <windowsx.h>

#include "Actions.h"
#include "CoreInit.h"
#include "DialogParts.h"
#include "LateSystemApis.h"
#include "OwnerDrawnList.h"
#include "SettingsDialogIds.h"
#include "SettingsHotkeySubModule.h"
#include "SettingsListRenders.h"
#include "Twips.h"
#include "frmSettingsMain.h"

namespace Dialogs {
namespace {

// In twips, 1440 to the inch: at 96 dots per inch one pixel is 15 twips, so the client area is 274
// by 204 pixels.
const int kClientWidth = 4110, kClientHeight = 3060;
const wchar_t kInitialCaption[] = L"松岩月笺:设置";

// What the window needs beyond its controls. OnDestroy frees or clears each member, so a new
// window starts from empty values.
struct WindowState {
    HMENU mainListMenu = nullptr, colorMenu = nullptr, priorityMenu = nullptr;
    HFONT priorityButtonFont = nullptr;
    HWND tooltip = nullptr;
    Forms::FrameSubclass chineseEdit, dateEdit;  // the font boxes' key filter
} g_window;

HWND Control(int id) { return TheSettingsDialog().Control(id); }
HWND Window() { return TheSettingsDialog().Window(); }

// Each frame stands before the controls placed in it, and a child's position counts from its
// frame. The five page frames share one rectangle and start hidden, so a page has to be shown
// before its controls can be seen. Controls without WS_VISIBLE, such as the two error labels and
// idChkMinMemUse, start hidden within their page too; idChkMinMemUse has the same place as the
// tray icon box.
Forms::ControlTable WindowControls() {
    using namespace Forms;
    // WS_EX_CONTROLPARENT lets the Tab key go into a frame and reach the controls inside it.
    const DWORD visible = WS_VISIBLE, page = WS_CLIPCHILDREN, frame = WS_EX_CONTROLPARENT;
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, button = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
    // CBS_DROPDOWN gives each font box an edit part, which SetUpFontBoxes needs for its key
    // filter. The heights given for these boxes in the table include the opened list.
    const DWORD fontBox = CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
    return {
        {kFrameClass, idFrameMainList, 0, 120, 120, 510, 2655, L"", visible | page, frame, nullptr},
        // No border: with the offset and the extra size the frame clips the list's edges.
        {L"LISTBOX", idLstMain, idFrameMainList, -10, -10, 535, 2680, L"",
         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_TABSTOP | WS_VISIBLE, 0, nullptr},
        {kFrameClass, idFrameSettings0, 0, 840, 120, 3135, 2415, L"", page, frame, nullptr},
        {kFrameClass, idFrameSettings1, 0, 840, 120, 3135, 2415, L"", page, frame, nullptr},
        {kFrameClass, idFrameSettings2, 0, 840, 120, 3135, 2415, L"", page, frame, nullptr},
        {kFrameClass, idFrameSettings3, 0, 840, 120, 3135, 2415, L"", page, frame, nullptr},
        {kFrameClass, idFrameSettings4, 0, 840, 120, 3135, 2415, L"", page, frame, nullptr},
        // page 0, general
        {L"BUTTON", idChkAtDesktop, idFrameSettings0, 0, 0, 3015, 255, L"主窗口钉在桌面上", check, 0, nullptr},
        {L"BUTTON", idChkShadowUse, idFrameSettings0, 0, 360, 3015, 255, L"使能主窗口文字阴影", check, 0, nullptr},
        {L"BUTTON", idChkWestWeekNumUse, idFrameSettings0, 0, 720, 3015, 255, L"按西方习惯计算周数", check, 0, nullptr},
        {L"BUTTON", idChkRelayFestaFirst, idFrameSettings0, 0, 1080, 3015, 255, L"优先显示阳历相对日期节日", check, 0,
         nullptr},
        {L"BUTTON", idChkEnableEdgeArrow, idFrameSettings0, 0, 1440, 3015, 255, L"使能月历边缘控制箭头", check, 0, nullptr},
        {L"BUTTON", idChkShowSysTrayIcon, idFrameSettings0, 0, 1800, 3015, 255, L"显示系统托盘图标", check, 0, nullptr},
        {L"BUTTON", idChkMinMemUse, idFrameSettings0, 0, 1800, 3015, 255, L"最小化内存占用(不推荐)", BS_AUTOCHECKBOX, 0,
         nullptr},
        // page 1, colours
        {L"STATIC", idLblColorItems, idFrameSettings1, 0, 0, 3135, 240, L"色彩设置项:", visible, 0, nullptr},
        {L"LISTBOX", idLstColors, idFrameSettings1, 0, 240, 3135, 2100, L"",
         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         0, nullptr},
        // page 2, fonts
        {L"STATIC", idLblCHIFont, idFrameSettings2, 0, 0, 3135, 240, L"中文字体:*", visible, 0, nullptr},
        {L"COMBOBOX", idCmbCHIFont, idFrameSettings2, 0, 240, 3135, 2000, L"", fontBox, 0, nullptr},
        {L"STATIC", idLblDateFont, idFrameSettings2, 0, 720, 3135, 240, L"日期字体:*", visible, 0, nullptr},
        {L"COMBOBOX", idCmbDateFont, idFrameSettings2, 0, 960, 3135, 1400, L"", fontBox, 0, nullptr},
        {L"STATIC", idLblFontErrMsg, idFrameSettings2, 0, 2160, 3135, 240, L"", 0, 0, nullptr},
        // page 3, visibility priority
        {L"STATIC", idLblPrioritys, idFrameSettings3, 0, 0, 2700, 240, L"可见性列表:", visible, 0, nullptr},
        {WC_LISTVIEWW, idLstPriority, idFrameSettings3, 0, 240, 2700, 1425, L"",
         LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0,
         nullptr},
        {kFrameClass, idPanelPriorityButtons, idFrameSettings3, 2820, 240, 320, 1425, L"", visible, frame, nullptr},
        {L"BUTTON", idCmdIncreasePriority, idPanelPriorityButtons, 0, 340, 320, 300, L"+", button, 0, nullptr},
        {L"BUTTON", idCmdDecreasePriority, idPanelPriorityButtons, 0, 780, 320, 300, L"-", button, 0, nullptr},
        {kFrameClass, idPanelPriorityNote, idFrameSettings3, 0, 1800, 2775, 615, L"", visible, 0, nullptr},
        {L"STATIC", idLblPriorityNote, idPanelPriorityNote, 0, 0, 2775, 615,
         L"当多种类型的日期信息出现在同一天时,排在可见性列表越前面的信息将被优先显示.", visible, 0, nullptr},
        // page 4, hotkeys
        {L"STATIC", idLblHotkeys, idFrameSettings4, 0, 0, 3135, 240, L"热键列表:", visible, 0, nullptr},
        {L"LISTBOX", idLstHotkeys, idFrameSettings4, 0, 240, 3135, 1865, L"",
         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         0, nullptr},
        {L"STATIC", idLblHotErrMsg, idFrameSettings4, 0, 2160, 3135, 240, L"", 0, 0, nullptr},
        {L"BUTTON", idSettingsOk, 0, 1845, 2615, 1010, 300, L"确定", button | BS_DEFPUSHBUTTON, 0, nullptr},
        {L"BUTTON", idSettingsCancel, 0, 2985, 2615, 1010, 300, L"取消", button, 0, nullptr},
    };
}

// The items keep the order given. Number 0 stands for a separator, so no command may use it.
HMENU BuildMenu(std::initializer_list<std::pair<int, const wchar_t*>> items) {
    HMENU menu = CreatePopupMenu();
    for (const auto& item : items) {
        if (item.first == 0) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.first), item.second);
    }
    return menu;
}

// The captions of idMenuCommonOnly and idMenuBatchEnablePriority are only starting values: both
// are renamed to fit the current state each time their menu is shown.
void BuildMenus() {
    g_window.mainListMenu = BuildMenu({{idMenuReset, L"重置"}});
    g_window.colorMenu = BuildMenu({{idMenuEditColor, L"编辑颜色..."}, {0, nullptr}, {idMenuCommonOnly, L"显示所有"}});
    g_window.priorityMenu = BuildMenu({{idMenuIncreasePriority, L"提升可见性"},
                                       {idMenuDecreasePriority, L"降低可见性"},
                                       {0, nullptr},
                                       {idMenuBatchEnablePriority, L"全部禁用"}});
}

void DestroyMenus() {
    // These menus are attached to no window, so the system doesn't destroy them with it. Each
    // handle is cleared through its pointer, so a second call finds nothing to destroy.
    for (HMENU* menu : {&g_window.mainListMenu, &g_window.colorMenu, &g_window.priorityMenu}) {
        if (*menu) DestroyMenu(*menu);
        *menu = nullptr;
    }
}

}  // namespace

// Sets or replaces the tooltip of one control; without a tooltip window it does nothing.
void SetControlTooltip(int id, const wchar_t* text) {
    if (!g_window.tooltip) return;
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Window();
    tool.uId = reinterpret_cast<UINT_PTR>(Control(id));
    tool.lpszText = const_cast<wchar_t*>(text);
    // Removing the tool first makes the call repeatable: the first time there is nothing to
    // remove, later the old text goes and a second tool for the same control is avoided. The
    // tooltip copies the text, so callers may pass a temporary string.
    SendMessageW(g_window.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(g_window.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

namespace {

void MakeTooltips() {
    // Owned by the settings window, so it is destroyed along with it. It has to exist before the
    // calls below, which otherwise return without effect.
    g_window.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window(), nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    SetControlTooltip(idLstMain, L"鼠标右键重置");
    SetControlTooltip(idLstPriority, L"鼠标右键调整");
    SetControlTooltip(idCmdIncreasePriority, L"提升可见性");
    SetControlTooltip(idCmdDecreasePriority, L"降低可见性");
    SetControlTooltip(idLstHotkeys, L"鼠标右键编辑");
}

int ComboHasSelection(HWND combo) {
    DWORD start = 0, end = 0;
    // The two ends are equal when there is only a caret: 3 and 3 is no selection, 2 and 5 is one
    // of three characters.
    SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

// The font boxes' edit parts: a name longer than a font's face name cannot be typed.
LRESULT CALLBACK FontEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // One procedure serves both edit parts, so the handle tells which saved procedure the message
    // has to go on to.
    const Forms::FrameSubclass& own =
        edit == g_window.chineseEdit.Frame() ? g_window.chineseEdit : g_window.dateEdit;
    if (message == WM_CHAR) {
        HWND combo = GetParent(edit);
        // Backspace and an existing selection are passed along because both bear on whether the
        // key lengthens the text. Returning 0 swallows the key before the edit part sees it.
        if (!FontKeyAllowed(wParam == VK_BACK, Forms::WindowText(combo), ComboHasSelection(combo) != 0)) return 0;
    }
    return own.CallPrevious(edit, message, wParam, lParam);
}

void SetUpFontBoxes() {
    // The first child of a drop-down combo box is its edit part. The filter goes there because
    // typed characters arrive at the edit part, not at the box.
    HWND chinese = GetWindow(Control(idCmbCHIFont), GW_CHILD), date = GetWindow(Control(idCmbDateFont), GW_CHILD);
    if (chinese) g_window.chineseEdit.Attach(chinese, FontEditProc);
    if (date) g_window.dateEdit.Attach(date, FontEditProc);
}

void SetUpPriorityList() {
    HWND list = Control(idLstPriority);
    // The first value is the mask of styles to change and the second their new state, so both name
    // the same two; other extended styles stay as they are.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT inner;
    GetClientRect(list, &inner);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    // Report view shows rows only once it has a column. The header is hidden, so this single
    // column takes the whole inner width.
    column.cx = inner.right;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // "宋体" 10.5 pt on the two buttons.
    HDC screen = GetDC(nullptr);
    // 10.5 points are 21/2, so 21 over 144 equals 10.5 over 72 in whole numbers. At 96 dots per
    // inch this gives 21 * 96 / 144 = 14, hence -14; the minus sign asks for the height of the
    // characters without the extra leading.
    const int height = -MulDiv(21, GetDeviceCaps(screen, LOGPIXELSY), 144);
    ReleaseDC(nullptr, screen);
    // WM_SETFONT doesn't hand over ownership, so the font has to live as long as the buttons use
    // it and is deleted in OnDestroy.
    g_window.priorityButtonFont = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
    for (int id : {idCmdIncreasePriority, idCmdDecreasePriority})
        SendMessageW(Control(id), WM_SETFONT, reinterpret_cast<WPARAM>(g_window.priorityButtonFont), FALSE);
}

int SelectedPriority() {
    // Starting at -1 searches from the first row. The result is the selected row, or -1 when there
    // is none; the list allows a single selection.
    return static_cast<int>(SendMessageW(Control(idLstPriority), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ShowMenuAtCursor(HMENU menu) {
    POINT at;
    GetCursorPos(&at);
    // A menu whose owner is not in front closes at once.
    SetForegroundWindow(Window());
    // Returns when the menu has closed. The choice isn't returned here but arrives at the window
    // as WM_COMMAND, so OnCommand carries it out.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, Window(), nullptr);
}

void EnableMenuItemIf(HMENU menu, int id, bool enabled) {
    EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void RenameMenuItem(HMENU menu, int id, const wchar_t* text) {
    // Replacing the item keeps its number but also resets it to enabled, so callers rename first
    // and grey afterwards.
    ModifyMenuW(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(id), text);
}

void ShowColorMenu() {
    HWND list = Control(idLstColors);
    SetFocus(list);
    // The caption names what a click will bring, not the present state: while only the common
    // colours are listed it offers to show all of them.
    const bool common = TheSettingsController().Flags().commonOnly;
    RenameMenuItem(g_window.colorMenu, idMenuCommonOnly, common ? L"显示所有" : L"显示常用");
    const bool any = SendMessageW(list, LB_GETCOUNT, 0, 0) > 0;
    // Editing needs a selected entry; switching the view needs only a list that isn't empty.
    EnableMenuItemIf(g_window.colorMenu, idMenuEditColor, any && SendMessageW(list, LB_GETCURSEL, 0, 0) >= 0);
    EnableMenuItemIf(g_window.colorMenu, idMenuCommonOnly, any);
    ShowMenuAtCursor(g_window.colorMenu);
}

void ShowPriorityMenu() {
    HWND list = Control(idLstPriority);
    SetFocus(list);
    // The caption follows the batchCleared flag, so the one item serves for both directions. It is
    // set before the greying below, which renaming would undo.
    RenameMenuItem(g_window.priorityMenu, idMenuBatchEnablePriority,
                   BatchEnableCaption(TheSettingsController().Flags().batchCleared));
    const bool any = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0;
    // Moving up or down needs a selected row, while the batch command works on the whole list.
    const bool selected = any && SelectedPriority() >= 0;
    EnableMenuItemIf(g_window.priorityMenu, idMenuIncreasePriority, selected);
    EnableMenuItemIf(g_window.priorityMenu, idMenuDecreasePriority, selected);
    EnableMenuItemIf(g_window.priorityMenu, idMenuBatchEnablePriority, any);
    ShowMenuAtCursor(g_window.priorityMenu);
}

void EditSelectedColor() {
    const int index = static_cast<int>(SendMessageW(Control(idLstColors), LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 with nothing selected, and there is then no colour to edit.
    if (index < 0) return;
    EditColorItem(index);
    StartPreview();
}

void MovePriority(bool up) {
    // From the menu a row is selected, since ShowPriorityMenu greys both items otherwise; from the
    // buttons the index can also be -1.
    const int index = SelectedPriority();
    if (up) IncreasePriority(index);
    else DecreasePriority(index);
    StartPreview();
}

void OnFontBoxChanged(int id) {
    // The tooltip repeats the trimmed font name, which helps when the name is wider than the box.
    SetControlTooltip(id, TrimFontText(Forms::WindowText(Control(id))).c_str());
    StartPreview();
}

// Receives control notifications and menu choices alike; a menu choice comes with code 0, which is
// why the menu cases don't test the code.
void OnCommand(int id, int code) {
    // The hotkey page is asked first, and what it takes doesn't reach the cases below.
    if (OnHotkeyPageCommand(Window(), id, code)) return;
    switch (id) {
    case idSettingsOk:
        // A result other than 0 leaves the window open with the user's entries in place.
        if (ApplySettings(false) == 0) SettingsDisplay(0);
        return;
    case idSettingsCancel:
        // Undone before hiding, so the calendar doesn't keep the look of settings that were
        // cancelled.
        UndoPreview();
        SettingsDisplay(0);
        return;
    case idLstMain:
        if (code == LBN_SELCHANGE)
            ShowSettingsPage(static_cast<int>(SendMessageW(Control(idLstMain), LB_GETCURSEL, 0, 0)), false);
        return;
    // These two check boxes start a preview at once; the other boxes on the general page have no
    // case here.
    case idChkShadowUse:
    case idChkRelayFestaFirst:
        if (code == BN_CLICKED) StartPreview();
        return;
    case idCmbCHIFont:
    case idCmbDateFont:
        // Typing has already changed the box's text, so it can be read straight away, unlike the
        // choice from the list below.
        if (code == CBN_EDITCHANGE) {
            OnFontBoxChanged(id);
        } else if (code == CBN_SELCHANGE) {
            // The box's text follows the chosen entry only after this notification.
            HWND combo = Control(id);
            const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
            // Without a chosen entry there is no text to fetch, and the box's own text is used as
            // it stands.
            if (at >= 0) {
                // The extra character makes room for the terminating zero that CB_GETLBTEXT
                // writes: a name of 5 characters gets a buffer of 6. c_str() then ends the text at
                // that zero.
                std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, at, 0)) + 1, L'\0');
                SendMessageW(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(&text[0]));
                // Puts the chosen name into the box now, because OnFontBoxChanged reads the box's
                // text, and the preview would otherwise start with the earlier font name in place.
                SetWindowTextW(combo, text.c_str());
            }
            OnFontBoxChanged(id);
        } else if (code == CBN_SETFOCUS) {
            // From 0 to -1 selects the whole text, so the next typed key replaces the old name.
            SendMessageW(Control(id), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        }
        return;
    case idLstColors:
        if (code == LBN_DBLCLK) EditSelectedColor();
        return;
    case idMenuEditColor: EditSelectedColor(); return;
    case idMenuCommonOnly: SwitchColorMode(); return;
    case idCmdIncreasePriority:
    case idMenuIncreasePriority: MovePriority(true); return;
    case idCmdDecreasePriority:
    case idMenuDecreasePriority: MovePriority(false); return;
    case idMenuBatchEnablePriority:
        BatchEnablePriority();
        StartPreview();
        return;
    case idMenuReset:
        // Resetting covers all pages, so it goes ahead only after an explicit yes.
        if (CoreClient::ShowMsgBox(Window(), L"所有页面将被恢复为系统默认状态,是否继续？", MB_YESNO) == IDYES)
            ResetSettings();
        return;
    }
}

// True when the notification was taken.
bool OnNotify(const NMHDR& header) {
    // Notifications from other controls, the tooltips among them, are left alone.
    if (header.idFrom != static_cast<UINT_PTR>(idLstPriority)) return false;
    if (header.code == NM_RCLICK) {
        // The right button released on the list; taken here, the list sends no WM_CONTEXTMENU.
        ShowPriorityMenu();
        return true;
    }
    if (header.code != LVN_ITEMCHANGED) return false;
    const NMLISTVIEW& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // The check mark is kept as a state image number in these bits: 1 for unchecked, 2 for
    // checked. Ticking a row turns 0x1000 into 0x2000, whose difference is not 0; merely selecting
    // a row leaves these bits equal and gives 0.
    const bool checkChanged =
        (change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK);
    // Ticks set while the list is being updated by the program are no user's choice and start no
    // preview.
    if (checkChanged && !IsPriorityListUpdating()) StartPreview();
    // The change was only watched, so it is reported as not taken.
    return false;
}

// The list under the point where the menu was asked for. The request climbs the parents, and
// on its way a frame may put itself in as the source, so the point decides.
bool IsUnder(int listId, LPARAM point) {
    RECT rect = {};
    // The macros keep the sign, which matters on a monitor left of or above the main one, where
    // screen coordinates are negative.
    const POINT at = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    HWND list = Control(listId);
    // The pages lie on top of each other: only the shown page's list counts.
    return IsWindowVisible(list) && GetWindowRect(list, &rect) && PtInRect(&rect, at);
}

void OnContextMenu(HWND source, LPARAM point) {
    // The source window is tried first because a request from the keyboard carries -1, -1 instead
    // of a real point; the point covers the case where a frame stands in as the source.
    if (source == Control(idLstMain) || IsUnder(idLstMain, point)) ShowMenuAtCursor(g_window.mainListMenu);
    else if (source == Control(idLstColors) || IsUnder(idLstColors, point)) ShowColorMenu();
    else if (source == Control(idLstPriority) || IsUnder(idLstPriority, point)) ShowPriorityMenu();
    else if (source == Control(idLstHotkeys) || IsUnder(idLstHotkeys, point))
        OnHotkeyPageContextMenu(Window(), Control(idLstHotkeys));
}

void OnDestroy() {
    // Comes first, while the child controls still exist: a parent gets WM_DESTROY before its
    // children are destroyed.
    UnloadSettings();
    // The filters come off before the edit parts go, and the next opening can attach them to new
    // ones.
    g_window.chineseEdit.Detach();
    g_window.dateEdit.Detach();
    DestroyMenus();
    if (g_window.priorityButtonFont) DeleteObject(g_window.priorityButtonFont);
    g_window.priorityButtonFont = nullptr;
    g_window.tooltip = nullptr;  // destroyed with its owner
    // Tells the form that its window is gone, so that no later call uses the old handle.
    TheSettingsDialog().Controls().WindowDestroyed();
    CoreClient::TrimWorkingSet();
}

LRESULT CALLBACK SettingsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // The user's close: the previewed display status goes back first.
        UndoPreview();
        SettingsDisplay(0);
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : 0;
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_TIMER:
        // Other timers are ignored here without being passed on.
        if (wParam == kPreviewTimerId) OnPreviewTimer();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    LRESULT result = 0;
    if (TheSettingsDialog().HandleCommonMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Makes and fills the window. A result other than 0 is the system's error and means it couldn't be
// made; trouble with reading the settings is shown to the user and still gives 0.
DWORD SettingsDialog::Open() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    // The list view and tooltip classes have to be registered before the form creates controls of
    // these classes.
    LateApis::InitCommonControlsEx(&controls);
    if (!Forms::RegisterDialogClass(instance, kSettingsClass, SettingsWndProc)) return GetLastError();
    // The frames in the control table are of this class, so it has to be known before Create.
    if (!Forms::RegisterFrameClass(instance)) return GetLastError();
    const Forms::FormSpec spec = {kSettingsClass, kInitialCaption, kClientWidth, kClientHeight, Forms::kDialogStyle,
                                  Forms::kDialogExStyle | WS_EX_CONTROLPARENT};
    DWORD status = m_form.Create(spec, WindowControls(), instance, nullptr);
    if (status != 0) return status;
    HWND window = m_form.Window();
    // The host may have supplied no function for the main window; the settings window then stays
    // without an owner.
    HWND owner = TheSettingsHost().mainWindow ? TheSettingsHost().mainWindow() : nullptr;
    // For a top-level window this sets the owner, not a parent, and so keeps the settings above
    // the main window.
    if (owner) SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    Forms::SetClientSizeTwips(window, kClientWidth, kClientHeight);
    Forms::UseDialogFont(window);
    // Centred only after the size is final; the other way round the resizing would shift it off
    // centre.
    Forms::CenterWindow(window, nullptr);
    // Menus, the list's column and check boxes, key filters and tooltips are all set up before
    // LoadSettings puts values into the controls.
    BuildMenus();
    SetUpPriorityList();
    SetUpFontBoxes();
    MakeTooltips();
    // The window is loaded: without the core the pages stay empty.
    if (!CoreClient::IsCoreReady()) return 0;
    EnableWindow(Control(idSettingsOk), TRUE);
    if (LoadSettings() != 0) {
        // With OK disabled, pages that weren't filled properly can't be stored over the existing
        // configuration; the user can still look and cancel.
        EnableWindow(Control(idSettingsOk), FALSE);
        CoreClient::ShowMsgBox(window, L"读取应用程序配置信息失败", MB_OK);
    }
    return 0;
}

void SettingsDisplay(int show) {
    TheSettingsDialog().Display(show);
    // Opening a window that is already there but minimized has to restore it as well, or the
    // request would seem to do nothing.
    if (show == -1 && Window() && IsIconic(Window())) ShowWindow(Window(), SW_RESTORE);
}

HWND SettingsWindow() { return Window(); }

}  // namespace Dialogs
