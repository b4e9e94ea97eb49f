// The festival list model's view over the window's ListView `lstFestas` and the search box.
#pragma once
#include <windows.h>

#include "FestaListView.h"

namespace Dialogs {

class FestaListViewWin : public FestaListView {
public:
    void Attach(HWND list, HWND search) {
        m_list = list;
        m_search = search;
    }
    int LineCount() const override;
    void InsertLine(int index, const std::wstring& text) override;
    void RemoveLine(int index) override;
    void ClearLines() override;
    void SetLineChecked(int index, bool checked) override;
    bool IsLineChecked(int index) const override;
    int SelectedLine() const override;
    void SelectLine(int index) override;
    void ClearSearchText() override;
    void BeginFill(int lineCount) override;
    void EndFill() override;

    // True while the program itself changes lines or the search text: the ListView's change
    // notifications and the search box's are then not the user's.
    bool IsChanging() const { return m_changing > 0; }

private:
    struct Changing {
        explicit Changing(int& count) : m_count(count) { ++m_count; }
        ~Changing() { --m_count; }
        int& m_count;
    };
    HWND m_list = nullptr;
    HWND m_search = nullptr;
    int m_changing = 0;
};

}  // namespace Dialogs
