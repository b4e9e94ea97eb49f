// The visibility-priority list: a list view with a check box per kind, highest priority first.
// The rows are the items of the logic's model; what the user checks is read back from the view.
#include "SettingsListRenders.h"

#include <commctrl.h>

namespace Dialogs {
namespace {

// While filled is false the fill, move, read and check-all functions below do no work on the list.
// updating is true only while WriteRows runs, so a handler of the view's notices can tell the
// program's own changes from the user's.
struct PriorityListState {
    bool filled = false;
    bool updating = false;
    HWND list = nullptr;
} g_priority;

int RowCount() {
    return g_priority.list ? static_cast<int>(SendMessageW(g_priority.list, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

// Rebuilds the model from the view, top row first, so the order of the result is the priority
// order. The kind's id travels in each row's lParam; the row's text is never read back.
std::vector<PriorityItem> ReadRows() {
    std::vector<PriorityItem> items;
    for (int row = 0; row < RowCount(); ++row) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        SendMessageW(g_priority.list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        PriorityItem kind;
        kind.id = static_cast<uint8_t>(item.lParam);
        kind.enabled = ListView_GetCheckState(g_priority.list, row) != 0;
        items.push_back(kind);
    }
    return items;
}

void WriteRows(const std::vector<PriorityItem>& items) {
    g_priority.updating = true;
    SendMessageW(g_priority.list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t row = 0; row < items.size(); ++row) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(row);
        // The cast is needed because LVITEMW takes a non-const pointer; inserting only reads the
        // text.
        item.pszText = const_cast<wchar_t*>(PriorityKindText(items[row].id));
        item.lParam = items[row].id;
        // The check goes to the index the insert returned, as the row must exist before it can
        // have a check state.
        const int at = static_cast<int>(SendMessageW(g_priority.list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        ListView_SetCheckState(g_priority.list, at, items[row].enabled ? TRUE : FALSE);
    }
    g_priority.updating = false;
}

void SelectRow(int row) {
    // Index -1 addresses every row, so the old selection and focus are gone before the new row
    // gets them.
    ListView_SetItemState(g_priority.list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(g_priority.list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(g_priority.list, row, FALSE);
}

// Works on a copy of the rows: a move that MovePriorityItem refuses returns before the view is
// touched. After a move the selection follows the item, so index 2 moved up is selected at row 1.
Status Move(int index, bool up) {
    if (!g_priority.filled) return kSettingsFailure;
    std::vector<PriorityItem> items = ReadRows();
    const Status status = MovePriorityItem(items, index, up);
    if (status != 0) return status;
    WriteRows(items);
    SelectRow(up ? index - 1 : index + 1);
    return 0;
}

}  // namespace

Status FillPriorityList(HWND list, const std::wstring& order, const std::wstring& enable) {
    if (g_priority.filled) return 0;
    std::vector<PriorityItem> items;
    const Status status = BuildPriorityItems(order, enable, items);
    g_priority.list = list;
    WriteRows(items);
    // The rows are written before the status is looked at; on a failure they are removed again and
    // filled stays false.
    if (status != 0) {
        WriteRows({});
        return status;
    }
    g_priority.filled = true;
    return 0;
}

void EmptyPriorityList() {
    // The rows go first, since WriteRows sends to the stored list handle that is cleared below.
    if (g_priority.list) WriteRows({});
    g_priority.filled = false;
    g_priority.list = nullptr;
}

bool IsPriorityListFilled() { return g_priority.filled; }
bool IsPriorityListUpdating() { return g_priority.updating; }

Status IncreasePriority(int index) { return Move(index, true); }
Status DecreasePriority(int index) { return Move(index, false); }

Status GetPriorityOrderText(std::wstring& text) {
    if (!g_priority.filled) return kSettingsFailure;
    text = PriorityOrderText(ReadRows());
    return 0;
}

Status GetPriorityEnableText(std::wstring& text) {
    if (!g_priority.filled) return kSettingsFailure;
    text = PriorityEnableText(ReadRows());
    return 0;
}

void SetAllPrioritiesEnabled(bool enabled) {
    if (!g_priority.filled) return;
    // updating stays false here, so the notices these checks cause look like changes by the user.
    for (int row = 0; row < RowCount(); ++row) ListView_SetCheckState(g_priority.list, row, enabled ? TRUE : FALSE);
}

}  // namespace Dialogs
