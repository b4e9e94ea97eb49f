// The festival list model on the core's dispatcher, over a program folder of its own with the
// shipped lists, and a list view of plain vectors.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAlmacore.h"
#include "CFestaDick.h"
#include "CFestaManager.h"
#include "DispatchLink.h"
#include "FestaListModel.h"
#include "FestaTexts.h"
#include "LunarTestSupport.h"
#include "TestSupport.h"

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

struct FestaModelTest : ::testing::Test {
    void SetUp() override {
        TestSupport::InstallShippedData(folder.path());
        ASSERT_EQ(Calendar::kOk, LunarTestSupport::UseProgramFolder(folder.path()));
        previousLog = Calendar::CoreLogPath();
        Calendar::SetCoreLogPath(folder / "AlmCore.log");
        Calendar::CFestaManager::Instance().ResetForTesting();
        ASSERT_EQ(Calendar::kOk, Calendar::CFestaManager::Instance().InitStore(&Calendar::CAlmacore::Instance()));
        Calendar::CFestaDick::Instance().ClearIndex();
        ASSERT_EQ(0u, model.Init(&view));
    }
    void TearDown() override {
        model.Release();
        Calendar::CFestaManager::Instance().ResetForTesting();
        Calendar::CFestaDick::Instance().ClearIndex();
        Calendar::SetCoreLogPath(previousLog);
        LunarTestSupport::ReleaseProgramFolder();
    }

    std::string UserFile(const char* name) const { return folder / (std::string("User/") + name); }

    TestSupport::ScratchFolder folder;
    std::string previousLog;
    DispatchLink link;
    VectorView view;
    Dialogs::FestaListModel model;
};

Dialogs::FestaListEntry Lunar(uint8_t month, uint8_t day, const std::wstring& name, const std::wstring& detail = L"");
Dialogs::FestaListEntry Solar(uint8_t month, uint8_t day, const std::wstring& name, const std::wstring& detail = L"");
Dialogs::FestaListEntry Relay(uint8_t month, uint8_t sequence, uint8_t weekday, const std::wstring& name,
                              const std::wstring& detail = L"");

// The lines of the view and the texts of the table, side by side.
void ExpectLinesMatchTable(const VectorView& view, const Dialogs::FestaListModel& model);

}  // namespace FestaTest
