/*
 * Carries out the model's view calls as messages to a list view control and a search box. Methods
 * that alter lines, selection or search text hold a Changing object on m_changing until they
 * return; the queries and the fill bracket do not. Check marks are kept in the control's state
 * image, 1 for unchecked and 2 for checked.
 */
#include "FestaListViewWin.h"

#include <commctrl.h>

namespace Dialogs {

int FestaListViewWin::LineCount() const { return static_cast<int>(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0)); }

void FestaListViewWin::InsertLine(int index, const std::wstring& text) {
    Changing changing(m_changing);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = index;
    // The structure also serves for reading text, hence the non-const pointer; an insert only
    // reads from it.
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(1);  // unchecked
    SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void FestaListViewWin::RemoveLine(int index) {
    Changing changing(m_changing);
    SendMessageW(m_list, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
}

void FestaListViewWin::ClearLines() {
    Changing changing(m_changing);
    SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
}

void FestaListViewWin::SetLineChecked(int index, bool checked) {
    Changing changing(m_changing);
    LVITEMW item = {};
    // Only the bits in stateMask change, so selection and focus survive.
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

bool FestaListViewWin::IsLineChecked(int index) const {
    LRESULT state = SendMessageW(m_list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK);
    // The state image index sits in bits 12 to 15: 0x2000 gives 2, checked.
    return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

int FestaListViewWin::SelectedLine() const {
    // Starting at -1 searches from the first line and answers -1 when none is selected.
    return static_cast<int>(SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void FestaListViewWin::SelectLine(int index) {
    Changing changing(m_changing);
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    // Item -1 addresses every line, which clears the old selection first; for a negative index
    // that is all.
    SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (index < 0) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    SendMessageW(m_list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

void FestaListViewWin::ClearSearchText() {
    Changing changing(m_changing);
    SetWindowTextW(m_search, L"");
}

void FestaListViewWin::BeginFill(int lineCount) {
    // Drawing stays off until EndFill, so the two calls must be paired.
    SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_list, LVM_SETITEMCOUNT, static_cast<WPARAM>(lineCount), 0);
}

void FestaListViewWin::EndFill() {
    SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
    // Turning drawing on again does not repaint what changed meanwhile.
    InvalidateRect(m_list, nullptr, TRUE);
}

}  // namespace Dialogs
