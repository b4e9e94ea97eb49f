// The festival list model's view over plain vectors: the lines with their check marks and the
// selection, as the window's ListView keeps them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "FestaListView.h"

namespace FestaTest {

struct Line {
    std::wstring text;
    bool checked = false;
};

class VectorView : public Dialogs::FestaListView {
public:
    int LineCount() const override { return static_cast<int>(lines.size()); }
    void InsertLine(int index, const std::wstring& text) override {
        lines.insert(lines.begin() + index, Line{text, false});
        if (selected >= index) ++selected;
    }
    void RemoveLine(int index) override {
        lines.erase(lines.begin() + index);
        if (selected == index) selected = -1;
        else if (selected > index) --selected;
    }
    void ClearLines() override {
        lines.clear();
        selected = -1;
    }
    void SetLineChecked(int index, bool checked) override {
        lines[static_cast<size_t>(index)].checked = checked;
        // A ListView reports every check change, also those the program makes.
        if (onCheck) onCheck(index, checked);
    }
    bool IsLineChecked(int index) const override { return lines[static_cast<size_t>(index)].checked; }
    int SelectedLine() const override { return selected; }
    void SelectLine(int index) override { selected = index; }
    void ClearSearchText() override { ++searchClears; }

    std::vector<Line> lines;
    int selected = -1;
    int searchClears = 0;
    std::function<void(int, bool)> onCheck;
};

}  // namespace FestaTest
