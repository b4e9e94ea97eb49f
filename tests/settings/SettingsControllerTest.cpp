// Loading, unloading, reset and the colour-list mode switch with fake lists and pages: every
// part set up is released by its own flag, also after a load that failed part-way.
#include <gtest/gtest.h>

#include <map>

#include "ActionCodes.h"
#include "FakeSettingsCore.h"
#include "SettingsController.h"

using namespace Dialogs;
using SettingsTest::FakeSettingsCore;

namespace {

const std::wstring kPath = L"C:\\Calendar\\User\\SetFlags.dat";

// Stands in for the lists and pages. A part is set up under a name, which a test can put in
// failing to make that step return a status; live then tells which parts still wait for their
// release.
struct FakeParts : SettingsParts {
    std::map<std::string, Status> failing;  // step name -> status
    std::map<std::string, int> live;        // set-up parts (1) and released ones (0)
    std::vector<std::string> log;
    bool colorCommon = true;
    uint32_t custom[kCustomColorCount] = {};
    std::wstring order, enable;
    bool allEnabled = true;

    // Logs the name before looking for a preset failure, so failed attempts are in the log too.
    Status Step(const std::string& name) {
        log.push_back(name);
        auto fail = failing.find(name);
        if (fail != failing.end()) return fail->second;
        return 0;
    }
    // Marks the part live only on success: a part whose set-up failed must not be released.
    Status SetUp(const std::string& name) {
        Status s = Step(name);
        if (s == 0) {
            EXPECT_NE(1, live[name]) << name << " set up twice";
            live[name] = 1;
        }
        return s;
    }
    // The check catches both a second release and the release of a part that was never set up.
    void Release(const std::string& name) {
        log.push_back("release " + name);
        EXPECT_EQ(1, live[name]) << name << " released while not set up";
        live[name] = 0;
    }

    Status SetUpPageList() override { return SetUp("pages"); }
    void ReleasePageList() override { Release("pages"); }
    Status SetUpColorList(bool commonOnly, const CoreClient::FontColorDesc&, const uint32_t (&c)[kCustomColorCount]) override {
        // The two modes have their own step names, so a test can fail one and let the other
        // succeed. They share the live entry "colors", because a single release serves both.
        const std::string name = commonOnly ? "colors common" : "colors full";
        Status s = Step(name);
        if (s != 0) return s;
        EXPECT_NE(1, live["colors"]);
        live["colors"] = 1;
        colorCommon = commonOnly;
        for (int i = 0; i < kCustomColorCount; ++i) custom[i] = c[i];
        return 0;
    }
    void ReadCustomColors(uint32_t (&c)[kCustomColorCount]) override {
        for (int i = 0; i < kCustomColorCount; ++i) c[i] = custom[i];
    }
    void ReleaseColorList() override { Release("colors"); }
    Status FillPriorityList(const std::wstring& o, const std::wstring& e) override {
        // The default order has its own step name, so a test can refuse the stored order and still
        // accept the default that follows.
        Status s = SetUp(o == kDefaultRestrainRule ? "priority default" : "priority");
        if (s == 0) {
            // SetUp marked the step's name as live. The mark moves to "priorities", the name
            // EmptyPriorityList releases whichever order was filled in.
            live["priority default"] = 0;
            live["priority"] = 0;
            live["priorities"] = 1;
            order = o;
            enable = e;
        }
        return s;
    }
    void EmptyPriorityList() override { Release("priorities"); }
    void SetAllPrioritiesEnabled(bool enabled) override { allEnabled = enabled; }
    void FillGeneralPage(const GeneralChecks&) override { log.push_back("general"); }
    void SelectFonts(const CoreClient::FontColorDesc&) override { log.push_back("fonts"); }
    void ClearFontPage() override {}
    Status SetUpHotkeyPage() override { return SetUp("hotkeys"); }
    // Loading goes through Step, not SetUp, as it adds nothing to release beyond the page itself.
    Status LoadHotkeyPage(bool defaults) override { return Step(defaults ? "hotkeys defaults" : "hotkeys load"); }
    void ClearHotkeyPage() override { log.push_back("hotkeys clear"); }
    void ReleaseHotkeyPage() override { Release("hotkeys"); }

    // The entries are 1 or 0, so their sum is the number of parts still set up.
    int LiveCount() const {
        int n = 0;
        for (const auto& part : live) n += part.second;
        return n;
    }
};

// Answers with empty values and success, so the outcome of a mode switch depends on FakeParts
// alone.
struct FakePages : SettingsPages {
    GeneralChecks ReadGeneralChecks() override { return {}; }
    Status ReadColorList(CoreClient::FontColorDesc&) override { return 0; }
    FontNames ReadFontNames() override { return {}; }
    void ShowFontFault(FontFault) override {}
    Status ReadPriorityTexts(std::wstring&, std::wstring&) override { return 0; }
    Status CommitHotkeys() override { return 0; }
    void ShowPage(int) override {}
    void ShowMessage(const std::wstring&) override {}
};

}  // namespace

TEST(SettingsControllerLoad, EachFailingStepUndoesWhatWasSetUpAndTheNextLoadSetsAllUpAgain) {
    // At "hotkeys load" the page's own set-up has already succeeded, so that page must be released
    // as well.
    const char* steps[] = {"pages", "colors common", "priority default", "hotkeys", "hotkeys load"};
    for (const char* step : steps) {
        FakeSettingsCore core;
        core.stored.m_strFestaRestrainRule = L"9-1";  // refused by the fake parts below: the default follows
        FakeParts parts;
        parts.failing["priority"] = 3001;
        // With "priority default" both fills fail, and the status expected is the default's 1400,
        // not the 3001 of the stored order.
        parts.failing[step] = 1400;
        SettingsController controller;
        ClientTest::BufferStream bytes;
        EXPECT_EQ(1400u, controller.Load(parts, kPath, &bytes)) << step;
        EXPECT_FALSE(controller.Loaded());
        EXPECT_EQ(0, parts.LiveCount()) << "left set up after a failure at " << step;
        controller.Unload(parts, kPath, &bytes);  // the window's destruction: nothing twice
        EXPECT_TRUE(core.files.empty()) << "a failed opening writes no flags file";

        // The refusal of "priority" stays in place, so the second load succeeds by way of the
        // default order.
        parts.failing.erase(step);
        parts.log.clear();
        ASSERT_EQ(0u, controller.Load(parts, kPath, &bytes)) << step;
        EXPECT_EQ(1, parts.live["pages"]);
        EXPECT_EQ(1, parts.live["colors"]);
        EXPECT_EQ(1, parts.live["priorities"]);
        EXPECT_EQ(1, parts.live["hotkeys"]);
        EXPECT_TRUE(controller.PreviewPending()) << "the loaded values are previewed once";
        controller.Unload(parts, kPath, &bytes);
        EXPECT_EQ(0, parts.LiveCount());
    }
}

TEST(SettingsControllerLoad, AFailedRecordReadSetsUpNothing) {
    FakeSettingsCore core;
    core.failing[Calendar::GetDisplayStatus] = 2003;
    FakeParts parts;
    SettingsController controller;
    EXPECT_EQ(2003u, controller.Load(parts, kPath, nullptr));
    // An empty log shows that the records are read before any part is touched.
    EXPECT_TRUE(parts.log.empty());
}

TEST(SettingsControllerLoad, UnloadSavesTheFlagsWithTheListsCustomColours) {
    FakeSettingsCore core;
    FakeParts parts;
    SettingsController controller;
    ClientTest::BufferStream bytes;
    ASSERT_EQ(0u, controller.Load(parts, kPath, &bytes));
    EXPECT_TRUE(controller.Flags().commonOnly) << "no file: common mode";
    // Set in the list and not in the controller, so it reaches the file only if Unload reads the
    // list's colours back.
    parts.custom[3] = 0x00ABCDEF;  // defined in the picker
    controller.BatchEnable(parts);
    EXPECT_FALSE(parts.allEnabled);
    controller.Unload(parts, kPath, &bytes);
    ASSERT_EQ(1u, core.files.count(kPath));
    const std::vector<uint8_t>& saved = core.files[kPath];
    // Two flag bytes and 16 colours of 4 bytes: 2 + 4 * 16 = 66.
    ASSERT_EQ(66u, saved.size());
    EXPECT_EQ(1, saved[0]);
    EXPECT_EQ(1, saved[1]);
    // Colour 3 starts at 2 + 4 * 3 = 14. Low byte first, 0x00ABCDEF is EF CD AB 00, so EF is at 14
    // and AB at 16.
    EXPECT_EQ(0xEF, saved[2 + 4 * 3]);
    EXPECT_EQ(0xAB, saved[2 + 4 * 3 + 2]);

    ASSERT_EQ(0u, controller.Load(parts, kPath, &bytes));
    EXPECT_EQ(0x00ABCDEFu, parts.custom[3]) << "offered again after reopening";
    // The first batch command found the flag clear and disabled all; with the flag read back as
    // set, this one enables all.
    controller.BatchEnable(parts);
    EXPECT_TRUE(parts.allEnabled) << "the batch flag survived: the next command enables all";
}

TEST(SettingsControllerColorMode, SwitchAndAFailedFillFallsBackToThePreviousMode) {
    FakeSettingsCore core;
    FakeParts parts;
    FakePages pages;
    SettingsController controller;
    ASSERT_EQ(0u, controller.Load(parts, kPath, nullptr));
    parts.custom[0] = 0x111111;
    EXPECT_TRUE(controller.SwitchColorMode(parts, pages));
    EXPECT_FALSE(parts.colorCommon);
    EXPECT_EQ(0x111111u, parts.custom[0]) << "custom colours carried over";
    // Only the common fill fails, so the way back to the full list can still succeed.
    parts.failing["colors common"] = kSettingsFailure;
    EXPECT_FALSE(controller.SwitchColorMode(parts, pages));
    EXPECT_EQ(1, parts.live["colors"]) << "the list is filled again";
    EXPECT_FALSE(parts.colorCommon);
    EXPECT_FALSE(controller.Flags().commonOnly);
}

TEST(SettingsControllerReset, RefillsEveryPageFromTheDefaultsAndKeepsTheBackup) {
    FakeSettingsCore core;
    core.defaults.m_stFontColorDesc.m_dwBkgColor = 0x0000FF;
    // Differs from the default rule, so the fake logs this fill as "priority".
    core.defaults.m_strFestaRestrainRule = L"0-1-2-3-4-5";
    FakeParts parts;
    SettingsController controller;
    ASSERT_EQ(0u, controller.Load(parts, kPath, nullptr));
    controller.SetFontPageFilled();
    // Load leaves a preview pending. Without this stop the last check would pass even if Reset
    // asked for none.
    controller.StopPreview();
    parts.log.clear();
    ASSERT_EQ(0u, controller.Reset(parts));
    // Both lists are released before they are filled again, which SetUpColorList and SetUp also
    // insist on. The hotkey page is only cleared and reloaded, so no "hotkeys" step appears.
    const std::vector<std::string> expected = {"release colors", "colors common", "release priorities", "priority",
                                               "general",        "fonts",         "hotkeys clear",      "hotkeys defaults"};
    EXPECT_EQ(expected, parts.log);
    EXPECT_EQ(0x0000FFu, controller.Session().Working().m_stFontColorDesc.m_dwBkgColor);
    // The backup must still hold what was loaded, while the working copy has taken the default.
    EXPECT_NE(0x0000FFu, controller.Session().Backup().m_stFontColorDesc.m_dwBkgColor);
    EXPECT_TRUE(controller.PreviewPending());
}
