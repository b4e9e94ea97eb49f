// What the festival list model needs of its window: the lines of `lstFestas` with their check
// marks and selection, and the search box. The window implements it over the ListView; the
// tests over plain vectors.
#pragma once
#include <string>

namespace Dialogs {

class FestaListView {
public:
    virtual ~FestaListView() {}
    virtual int LineCount() const = 0;
    // Inserts a line before `index` (index = LineCount() appends), unchecked.
    virtual void InsertLine(int index, const std::wstring& text) = 0;
    virtual void RemoveLine(int index) = 0;
    virtual void ClearLines() = 0;
    virtual void SetLineChecked(int index, bool checked) = 0;
    virtual bool IsLineChecked(int index) const = 0;
    // -1: no line selected.
    virtual int SelectedLine() const = 0;
    // Selects the line and scrolls it into view; -1 selects none.
    virtual void SelectLine(int index) = 0;
    // Empties the search box without starting a search.
    virtual void ClearSearchText() = 0;
    // Around filling the whole list: the lines need not be drawn one by one.
    virtual void BeginFill(int lineCount) {}
    virtual void EndFill() {}
};

}  // namespace Dialogs
