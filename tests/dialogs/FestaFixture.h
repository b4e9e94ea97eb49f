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
#include "VectorView.h"

namespace FestaTest {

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
