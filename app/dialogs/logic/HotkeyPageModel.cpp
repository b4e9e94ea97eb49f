/*
 * Keeps the hotkey table and its list lines in step: loading, adding, replacing and deleting
 * change both, so that line i shows item i. Init must supply the view first; until then the
 * operations fail or do nothing. Load takes the rows from the core, the item operations edit them,
 * and Commit sends the whole table back and marks the items the core refused.
 */
#include "HotkeyPageModel.h"

#include "Actions.h"
#include "HotkeyTexts.h"
#include "TextTrim.h"

namespace Dialogs {
namespace {

using Velmora::HotkeyListItem;

// Turns the core's status, where 0 is success, into the true or false that the item text function
// expects of its callback.
bool CoreFileNameOf(const std::wstring& path, std::wstring& name) {
    return CoreClient::GetPathFileName(path, CoreClient::kTrue, name) == 0;
}

bool SameCombination(const CoreClient::HotkeyRow& a, const CoreClient::HotkeyRow& b) {
    return a.m_lngVirtualKey == b.m_lngVirtualKey && a.m_lngModifiers == b.m_lngModifiers;
}

}  // namespace

std::wstring CommitFaultText(Status status, bool itemsMarked) {
    if (itemsMarked) return L"存在无效热键设置";
    return L"提交热键失败,错误码:" + std::to_wstring(status);
}

Status HotkeyPageModel::Init(HotkeyPageView* view) {
    // A second call keeps the first view, whatever it is given.
    if (m_view) return 0;
    if (!view) return kHotkeyPageFailure;
    m_view = view;
    SetError(L"");
    return 0;
}

void HotkeyPageModel::Release() {
    if (!m_view) return;
    // The view is forgotten last, because both SetError and Clear do nothing without it.
    SetError(L"");
    Clear();
    m_view = nullptr;
}

std::wstring HotkeyPageModel::TextOf(const HotkeyListItem& item) const {
    return Velmora::GetHotkeyItemText(item, CoreFileNameOf);
}

Status HotkeyPageModel::Load(bool shippedDefaults) {
    if (!m_view) return kHotkeyPageFailure;
    CoreClient::HotkeyListResult list = CoreClient::GetHotkeyList(shippedDefaults ? CoreClient::kTrue : CoreClient::kFalse);
    if (list.status != 0) return list.status;
    std::vector<HotkeyListItem> table;
    for (int32_t i = 1; i <= CoreClient::SafeUpperBoundHotkeyRows(list.rows); ++i) {
        HotkeyListItem item;
        item.row = list.rows[static_cast<size_t>(i)];
        if (!shippedDefaults) {
            CoreClient::VBool registered = CoreClient::kFalse;
            const bool answered =
                CoreClient::IsHotkeyRegistered(item.row.m_lngVirtualKey, item.row.m_lngModifiers, registered) == 0;
            // A query that fails counts as not registered, so the item is drawn as invalid.
            item.valid = answered && registered != CoreClient::kFalse ? CoreClient::kTrue : CoreClient::kFalse;
        }
        table.push_back(item);
    }
    // The new table is in place before its lines are added, so IsItemInvalid already answers for
    // the new items if a line is drawn at once.
    m_table.swap(table);
    m_view->ClearLines();
    for (const HotkeyListItem& item : m_table) m_view->AddLine(TextOf(item));
    if (!m_table.empty()) m_view->SelectLine(0);
    SetError(L"");
    return 0;
}

void HotkeyPageModel::Clear() {
    if (!m_view) return;
    m_view->ClearLines();
    m_table.clear();
    SetError(L"");
}

Status HotkeyPageModel::Commit() {
    if (!m_view) return kHotkeyPageFailure;
    // Slot 0 stays blank: two items make a vector of three, with the hotkeys at 1 and 2.
    std::vector<CoreClient::HotkeyRow> rows(1);  // rows at 1..n
    for (const HotkeyListItem& item : m_table) rows.push_back(item.row);
    CoreClient::HotkeyFailResult result = CoreClient::SetHotkeyList(rows, CoreClient::kFalse);
    if (result.status == 0) {
        SetError(L"");
        return 0;
    }
    bool marked = false;
    for (int32_t f = 1; f <= CoreClient::SafeUpperBoundHotkeyFailRows(result.rows); ++f) {
        const CoreClient::HotkeyFailRow& failed = result.rows[static_cast<size_t>(f)];
        for (size_t i = 0; i < m_table.size(); ++i) {
            // The search goes on after a match, since several items may share the combination and
            // each of them must be marked.
            if (!SameCombination(m_table[i].row, failed)) continue;
            m_table[i].valid = CoreClient::kFalse;
            m_view->ReplaceLine(static_cast<int>(i), TextOf(m_table[i]));
            marked = true;
        }
    }
    SetError(CommitFaultText(result.status, marked));
    return result.status;
}

Status HotkeyPageModel::GetItem(int index, HotkeyListItem& item) const {
    // Reading needs only the table; ReplaceItem and DeleteItem also check the list, because they
    // change a line in it.
    if (!m_view || !InTable(index)) return kHotkeyPageFailure;
    item = m_table[static_cast<size_t>(index)];
    return 0;
}

Status HotkeyPageModel::AddItem(const HotkeyListItem& item) {
    if (!m_view) return kHotkeyPageFailure;
    m_table.push_back(item);
    m_view->AddLine(TextOf(item));
    m_view->SelectLine(m_view->LineCount() - 1);
    return 0;
}

Status HotkeyPageModel::ReplaceItem(int index, const HotkeyListItem& item) {
    if (!m_view || !InList(index) || !InTable(index)) return kHotkeyPageFailure;
    m_table[static_cast<size_t>(index)] = item;
    m_view->ReplaceLine(index, TextOf(item));
    m_view->SelectLine(index);
    return 0;
}

Status HotkeyPageModel::DeleteItem(int index) {
    if (!m_view || !InList(index) || !InTable(index)) return kHotkeyPageFailure;
    // Later items and lines both move up by one: after deleting 1, the former 2 is 1 in each.
    m_table.erase(m_table.begin() + index);
    m_view->RemoveLine(index);
    return 0;
}

HotkeyMenuState HotkeyPageModel::PrepareMenu() const {
    HotkeyMenuState state;
    if (!m_view) return state;
    state.addEnabled = true;
    // Editing and deleting need a selected line, while adding needs only a view.
    const bool selected = m_view->LineCount() > 0 && m_view->SelectedLine() >= 0;
    state.editEnabled = state.deleteEnabled = selected;
    return state;
}

void HotkeyPageModel::SetError(const std::wstring& text) {
    // A text of blanks alone becomes empty here and so hides the label.
    if (m_view) m_view->ShowError(CoreClient::TrimSpaces(text));
}

bool HotkeyPageModel::IsItemInvalid(int index) const {
    // An index outside the table counts as not invalid.
    return InTable(index) && m_table[static_cast<size_t>(index)].valid == CoreClient::kFalse;
}

}  // namespace Dialogs
