// The hotkey page of the settings dialog: the owner-drawn list of every hotkey (invalid ones
// red with "<无效> "), its error label, loading from the core, the commit at OK and what has to
// follow a commit.
#include "SettingsHotkeySubModule.h"

#include <cmath>

#include "CoreInit.h"
#include "OwnerDrawnList.h"
#include "SettingsDialogIds.h"
#include "SettingsHotkeyPage.h"
#include "Twips.h"
#include "HotkeyEditRules.h"
#include "frmHotkeyEdit.h"

namespace Dialogs {
namespace {

// Without an error the list covers the label's place; with one it goes back to its design height.
const int kListHeightWithoutError = 2100;
// Shared by the invalid rows in DrawHotkeyItem and the error label in HotkeyFrameProc, so both
// show the same red.
const COLORREF kInvalidColour = RGB(0xFF, 0, 0);

// The list box and the label of the page, as the table sees them.
class ListBoxPage : public HotkeyPageView {
public:
    // LB_ERR is negative; turned into 0 it reads as an empty list.
    int LineCount() const override {
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        return count == LB_ERR ? 0 : static_cast<int>(count);
    }
    // Rows must keep the order of the model's table, because DrawHotkeyItem takes the text by row
    // and the validity by the same index. A list box with LBS_SORT would break that here.
    void AddLine(const std::wstring& text) override {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // A list box has no message that changes a row's text, so the row is deleted and inserted
    // again at the same index. Deleting the selected row drops the selection, hence it is read
    // first and set again last; with nothing selected it stays so.
    void ReplaceLine(int index, const std::wstring& text) override {
        const int selected = SelectedLine();
        SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
        SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
        if (selected >= 0) SelectLine(selected);
    }
    void RemoveLine(int index) override { SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0); }
    void ClearLines() override { SendMessageW(list, LB_RESETCONTENT, 0, 0); }
    // LB_ERR is -1, so a negative result means that nothing is selected.
    int SelectedLine() const override { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }
    void SelectLine(int index) override { SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    void ShowError(const std::wstring& text) override;

    HWND list = nullptr, label = nullptr;
    int designHeightTwips = 0;
};

// The page exists once. setUp guards the entry points that need the windows or the model. The
// model is given the address of view, so view is reset by assignment and never replaced by another
// object. host is not part of the set-up: it is set separately and outlives ReleaseHotkeyPage.
struct PageState {
    bool setUp = false;
    ListBoxPage view;
    HotkeyPageModel model;
    Forms::FrameSubclass frame;
    Forms::ItemDrawCache cache;
    COLORREF window = 0, highlight = 0, windowText = 0, highlightText = 0;
    HotkeyPageHost host = {};
    HMENU menu = nullptr;  // menuHotkeyList
} g_page;

// Resizes the list within its frame, keeping its place and width.
void SetListHeightTwips(HWND list, int twips) {
    RECT rect;
    if (!GetWindowRect(list, &rect)) return;
    MapWindowPoints(nullptr, GetParent(list), reinterpret_cast<POINT*>(&rect), 2);
    SetWindowPos(list, nullptr, 0, 0, rect.right - rect.left, Forms::TwipsToPixelsY(twips),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Label and list height change together, as the taller list lies over the label's place. An empty
// text is the call for "no error".
void ListBoxPage::ShowError(const std::wstring& text) {
    SetWindowTextW(label, text.c_str());
    ShowWindow(label, text.empty() ? SW_HIDE : SW_SHOW);
    SetListHeightTwips(list, text.empty() ? kListHeightWithoutError : designHeightTwips);
}

// LB_GETTEXT also writes a terminating null, so the buffer is one character longer than the
// reported length and is cut back afterwards. An empty row and LB_ERR both give an empty string.
std::wstring LineText(HWND list, UINT index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Draws one row from 0,0 in the context that the cache hands out, not at rcItem's corner; End must
// follow each Begin that succeeded. The highlight follows the focus state, not the selection
// state.
void DrawHotkeyItem(const DRAWITEMSTRUCT& item) {
    HDC dc = g_page.cache.Begin(item);
    if (!dc) return;
    const int width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
    RECT all = {0, 0, width, height};
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    if (focused) {
        Forms::FillHighlight(dc, g_page.highlight, all, 0);
        DrawFocusRect(dc, &all);
    } else {
        HBRUSH brush = CreateSolidBrush(g_page.window);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    const int index = static_cast<int>(item.itemID);
    // An empty list with the focus asks for item -1. As an int that would pass the comparison with
    // the table's size, so it is tested on its own; such a row gets its background only.
    if (item.itemID != static_cast<UINT>(-1) && index < static_cast<int>(g_page.model.Table().size())) {
        const std::wstring text = LineText(g_page.view.list, item.itemID);
        SetBkMode(dc, TRANSPARENT);
        // An invalid hotkey stays red even on the highlight, as the table's verdict goes before
        // the focus.
        SetTextColor(dc, g_page.model.IsItemInvalid(index) ? kInvalidColour
                                                            : (focused ? g_page.highlightText : g_page.windowText));
        TextOutW(dc, 1, 1, text.c_str(), static_cast<int>(text.size()));
    }
    g_page.cache.End(item);
}

// A list box and a static control send their drawing and colour messages to their parent, so the
// page has to subclass the frame to receive them. Messages about other controls go on to the
// previous procedure.
LRESULT CALLBACK HotkeyFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_LISTBOX && item.hwndItem == g_page.view.list) {
            DrawHotkeyItem(item);
            return TRUE;
        }
    }
    // The page's error label is red.
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == g_page.view.label) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kInvalidColour);
        SetBkMode(dc, TRANSPARENT);
        // A system colour brush belongs to Windows, so nobody has to delete it.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return g_page.frame.CallPrevious(frame, message, wParam, lParam);
}

// Owner for message boxes; null before the set-up and after the release, when the page has no
// list.
HWND SettingsWindowOfPage() { return g_page.view.list ? GetAncestor(g_page.view.list, GA_ROOT) : nullptr; }

}  // namespace

void SetHotkeyPageHost(const HotkeyPageHost& host) { g_page.host = host; }
const HotkeyPageHost& TheHotkeyPageHost() { return g_page.host; }

// A second call while the page is set up changes nothing and succeeds, even with other windows.
// After a failed Attach the view is emptied again and setUp stays false, so a later call can start
// afresh.
Status InitHotkeyPage(HWND list, HWND errorLabel, HWND frame) {
    if (g_page.setUp) return 0;
    g_page.view.list = list;
    g_page.view.label = errorLabel;
    RECT rect = {};
    GetWindowRect(list, &rect);
    // Measured before the model's Init, whose "no error" display already resizes the list; later
    // the design height could no longer be read from the window.
    g_page.view.designHeightTwips = static_cast<int>(std::lround(Forms::PixelsToTwipsY(rect.bottom - rect.top)));
    // HotkeyFrameProc compares handles with g_page.view, so list and label are stored before the
    // frame is subclassed.
    const DWORD error = g_page.frame.Attach(frame, HotkeyFrameProc);
    if (error != 0) {
        g_page.view = ListBoxPage();
        return error;
    }
    g_page.window = GetSysColor(COLOR_WINDOW);
    g_page.highlight = GetSysColor(COLOR_HIGHLIGHT);
    g_page.windowText = GetSysColor(COLOR_WINDOWTEXT);
    g_page.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    g_page.model.Init(&g_page.view);  // shows no error
    // The menu is attached to no window, so ReleaseHotkeyPage has to destroy it.
    g_page.menu = CreatePopupMenu();
    AppendMenuW(g_page.menu, MF_STRING, idMenuEditHotkey, L"编辑热键...");
    AppendMenuW(g_page.menu, MF_STRING, idMenuAddHotkey, L"添加热键...");
    AppendMenuW(g_page.menu, MF_STRING, idMenuDelHotkey, L"删除热键");
    InitHotkeyEdit();
    g_page.setUp = true;
    return 0;
}

Status LoadHotkeyPage(bool shippedDefaults) {
    if (!g_page.setUp) return kHotkeyPageFailure;
    return g_page.model.Load(shippedDefaults);
}

void ClearHotkeyPage() {
    if (g_page.setUp) g_page.model.Clear();
}

// Editor, model and frame go in the reverse order of their set-up. The view keeps its handles
// until the end, because clearing the error and emptying the list still send messages to them.
void ReleaseHotkeyPage() {
    if (!g_page.setUp) return;
    g_page.model.SetError(L"");
    ReleaseHotkeyEdit();
    g_page.model.Release();  // empties list and table
    g_page.frame.Detach();
    g_page.cache.Release();
    if (g_page.menu) DestroyMenu(g_page.menu);
    g_page.menu = nullptr;
    g_page.window = g_page.highlight = g_page.windowText = g_page.highlightText = 0;
    g_page.view = ListBoxPage();
    g_page.setUp = false;
}

Status CommitHotkeyPage() {
    if (!g_page.setUp) return kHotkeyPageFailure;
    return g_page.model.Commit();
}

// The unlock method comes first, since the popup menu's lock item follows it. The lock state is
// applied only when the menu was rebuilt; otherwise the user is told to restart and the program
// shuts down. A host without rebuildPopupMenu counts as a successful rebuild, and other missing
// callbacks are skipped.
void ApplyHotkeyCommit(const CoreClient::DisplayStatus& status) {
    const HotkeyPageHost& host = g_page.host;
    if (host.chooseUnlockMethod) {
        const CoreClient::HotkeyRow record = host.chooseUnlockMethod();
        if (host.setUnlockHotkey) host.setUnlockHotkey(record);
    }
    const uint32_t rebuilt = host.rebuildPopupMenu ? host.rebuildPopupMenu() : 0;
    if (rebuilt == 0) {
        if (host.applyLockState) host.applyLockState(status);
        return;
    }
    CoreClient::ShowMsgBox(SettingsWindowOfPage(), L"提交失败,请重启松岩月笺以解决此问题.", MB_OK);
    if (host.shutDown) host.shutDown();
}

// The index is the list row as well as the table position. This call and the three after it fail
// with kHotkeyPageFailure while the page is not set up.
Status GetHotkeyItem(int index, Velmora::HotkeyListItem& item) {
    if (!g_page.setUp) return kHotkeyPageFailure;
    return g_page.model.GetItem(index, item);
}

Status AddHotkeyItem(const Velmora::HotkeyListItem& item) {
    if (!g_page.setUp) return kHotkeyPageFailure;
    return g_page.model.AddItem(item);
}

Status ReplaceHotkeyItem(int index, const Velmora::HotkeyListItem& item) {
    if (!g_page.setUp) return kHotkeyPageFailure;
    return g_page.model.ReplaceItem(index, item);
}

Status DeleteHotkeyItem(int index) {
    if (!g_page.setUp) return kHotkeyPageFailure;
    return g_page.model.DeleteItem(index);
}

const std::vector<Velmora::HotkeyListItem>& HotkeyItems() { return g_page.model.Table(); }

// The menu is kept from one opening to the next, so each item is set to enabled or grayed every
// time.
void PrepareHotkeyMenu(HMENU menu, int editId, int addId, int deleteId) {
    if (!g_page.setUp) return;
    const HotkeyMenuState state = g_page.model.PrepareMenu();
    EnableMenuItem(menu, static_cast<UINT>(addId), MF_BYCOMMAND | (state.addEnabled ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, static_cast<UINT>(editId), MF_BYCOMMAND | (state.editEnabled ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, static_cast<UINT>(deleteId), MF_BYCOMMAND | (state.deleteEnabled ? MF_ENABLED : MF_GRAYED));
}

// True means that the id belonged to the page, even when nothing was done, as for another list
// notification or an edit without a selection.
bool OnHotkeyPageCommand(HWND dialog, int id, int code) {
    HWND list = g_page.view.list;
    const int selected = list ? static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) : -1;
    switch (id) {
    case idLstHotkeys:
        if (code != LBN_DBLCLK) return true;
        [[fallthrough]];  // a double-click edits the selected item
    case idMenuEditHotkey:
        if (selected < 0) return true;
        // The selection moves away and back, which draws the item anew.
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected - 1), 0);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        HotkeyEditDisplay(selected, dialog, -1, Velmora::HotkeyEditEdit);
        return true;
    // Adding needs no selection, so the index passed is a plain 0.
    case idMenuAddHotkey: HotkeyEditDisplay(0, dialog, -1, Velmora::HotkeyEditAdd); return true;
    case idMenuDelHotkey:
        if (selected < 0) return true;
        // Only a failure is reported; status 0 ends the command silently.
        if (const Status status = DeleteHotkeyItem(selected))
            CoreClient::ShowMsgBox(dialog, L"删除热键失败,错误码:" + std::to_wstring(status), MB_OK);
        return true;
    }
    return false;
}

// False leaves the message to the dialog's other lists.
bool OnHotkeyPageContextMenu(HWND dialog, HWND source) {
    if (!g_page.setUp || source != g_page.view.list) return false;
    SetFocus(source);
    PrepareHotkeyMenu(g_page.menu, idMenuEditHotkey, idMenuAddHotkey, idMenuDelHotkey);
    POINT at;
    GetCursorPos(&at);
    SetForegroundWindow(dialog);  // a menu whose owner is not in front closes at once
    // Without TPM_RETURNCMD the choice reaches the dialog as WM_COMMAND, and its id is one that
    // OnHotkeyPageCommand handles.
    TrackPopupMenu(g_page.menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
    return true;
}

// Ignored while the page is not set up, when there is no label to show the text.
void SetHotkeyError(const std::wstring& text) {
    if (g_page.setUp) g_page.model.SetError(text);
}

}  // namespace Dialogs
