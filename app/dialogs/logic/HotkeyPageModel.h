// The hotkey page's table apart from its window: one item per hotkey, shown as list line i in
// the same order; loading from the core (the user's hotkeys checked for their registration,
// the shipped defaults taken as valid), the item operations of the dialog's menu and the
// editor, and the commit at OK with the failed hotkeys marked.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "HotkeyListItem.h"

namespace Dialogs {

typedef uint32_t Status;
const Status kHotkeyPageFailure = 0xFFFF0000u;

// The list and the error label as the table sees them.
class HotkeyPageView {
public:
    virtual ~HotkeyPageView() {}
    virtual int LineCount() const = 0;
    virtual void AddLine(const std::wstring& text) = 0;
    virtual void ReplaceLine(int index, const std::wstring& text) = 0;
    virtual void RemoveLine(int index) = 0;
    virtual void ClearLines() = 0;
    virtual int SelectedLine() const = 0;  // -1: none
    virtual void SelectLine(int index) = 0;
    // A trimmed text; empty hides the label and lets the list cover its place.
    virtual void ShowError(const std::wstring& text) = 0;
};

struct HotkeyMenuState {
    bool addEnabled = false, editEnabled = false, deleteEnabled = false;
};

class HotkeyPageModel {
public:
    // The model serves `view` from now on; 0 also when already set up.
    Status Init(HotkeyPageView* view);
    // Empties the page and forgets the view.
    void Release();
    bool IsSetUp() const { return m_view != nullptr; }

    // The user's hotkeys (false) or the shipped ones (true) from the core; a failure keeps the
    // table as it was.
    Status Load(bool shippedDefaults);
    // Empties list and table and hides the error; the page stays set up.
    void Clear();
    // Sends every item, valid or not, in table order, all or nothing (mode 0). On failure each
    // item on the combination of a failed hotkey turns invalid; the label names the fault.
    Status Commit();

    Status GetItem(int index, Velmora::HotkeyListItem& item) const;
    Status AddItem(const Velmora::HotkeyListItem& item);
    Status ReplaceItem(int index, const Velmora::HotkeyListItem& item);
    Status DeleteItem(int index);

    HotkeyMenuState PrepareMenu() const;
    void SetError(const std::wstring& text);

    const std::vector<Velmora::HotkeyListItem>& Table() const { return m_table; }
    // Whether item `index` is drawn red.
    bool IsItemInvalid(int index) const;

private:
    std::wstring TextOf(const Velmora::HotkeyListItem& item) const;
    bool InTable(int index) const { return index >= 0 && static_cast<size_t>(index) < m_table.size(); }
    bool InList(int index) const { return index >= 0 && index < m_view->LineCount(); }

    HotkeyPageView* m_view = nullptr;
    std::vector<Velmora::HotkeyListItem> m_table;
};

// The words of a refused commit: "存在无效热键设置" when some item turned red, else the
// status itself (a file not written, a list the core's check refused).
std::wstring CommitFaultText(Status status, bool itemsMarked);

}  // namespace Dialogs
