/*
 * Checks the display settings record: its defaults, wire form, comparison, XML file, and the three
 * ways it takes effect. Saving refuses a bad record before changing anything, start-up moves the
 * window and only logs a bad z-order or chain, and a preview touches just the festival order and
 * the chain. The tests read the effects from the fake window system's call log, from the captured
 * log and from the rule and festival managers. Those managers outlive a test, so the fixture puts
 * them back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BottomWindowHook.h"
#include "CDisplayStatus.h"
#include "CFestaManager.h"
#include "DesktopPlacement.h"
#include "FakeCore.h"
#include "FakeDesktopWindows.h"
#include "FestaRestrainRule.h"
#include "CoreLogCapture.h"
#include "TestSupport.h"

using namespace Calendar;
using TestSupport::FakeCore;
using TestSupport::FakeDesktopWindows;

namespace {
// Written as escaped bytes so that the expected value does not depend on the encoding the compiler
// assumes for the source.
const char kSongTi[] = "\xCB\xCE\xCC\xE5";

struct DisplayStatus : ::testing::Test {
    FakeDesktopWindows shell;
    FakeCore core;
    TestSupport::ScratchFolder folder;
    TestSupport::CoreLogCapture log;

    void SetUp() override {
        UseDesktopWindowsForTesting(&shell);
        ResetBottomWindowHookForTesting();
        CDesktopPlacement::Instance().ResetForTesting();
        FestaRestrainRule::Instance().Reset();
        core.host = shell.Add("VelmoraMain", "Velmora");
        // The record builds its file path from this folder, so saves land in the scratch folder.
        core.programFolder = folder.path();
        shell.AddShell(true);
    }
    void TearDown() override {
        // Some tests switch this on, and the manager is shared by the whole process, so it would
        // otherwise carry over into the next test.
        CFestaManager::Instance().SetRelayFestivalFirst(false);
        FestaRestrainRule::Instance().Reset();
        CDesktopPlacement::Instance().ResetForTesting();
        UseDesktopWindowsForTesting(nullptr);
    }
    CDisplayStatus Defaults() {
        CDisplayStatus status(core);
        status.SetDefaults();
        return status;
    }
    // Whether the chain in force ranks kind `a` above kind `b`.
    bool RanksAbove(uint32_t a, uint32_t b) {
        FestaRestrainRule& rule = FestaRestrainRule::Instance();
        rule.ClearMarks();
        rule.Mark(a);
        int marked = 0;
        rule.Test(b, marked);
        rule.ClearMarks();
        return marked != 0;
    }
};
}  // namespace

TEST_F(DisplayStatus, DefaultsOnA1024By768ScreenWithA300By200Window) {
    CDisplayStatus status = Defaults();
    // Centred by halves: 1024/2 - 300/2 = 512 - 150 = 362, and 768/2 - 200/2 = 384 - 100 = 284.
    EXPECT_EQ(362, status.m_iPosX);
    EXPECT_EQ(284, status.m_iPosY);
    EXPECT_EQ(0, status.m_blLocked);
    EXPECT_EQ(0, status.m_blRelayFestivalFirst);
    EXPECT_EQ(2, status.m_byZOrder);
    EXPECT_EQ(4000u, status.m_dwDisplayWidth);
    EXPECT_EQ("5-4-3-2-1-0", status.m_strFestaRestrainRule);
    EXPECT_EQ("5,4,3,2,1,0", status.m_strFestaEnableList);

    // The wire form has no field names, so order and width are the whole contract: position,
    // flags, z-order and width, then the fonts, the shadow flag and fifteen colours, and the two
    // festival lists at the end.
    CByteStream wire;
    status.PutWire(wire);
    CByteStream expected;
    expected.PutLong(362).PutLong(284).PutByte(0).PutByte(0).PutByte(2).PutLong(4000);
    expected.PutString("Arial").PutString(kSongTi).PutByte(1);
    for (uint32_t color : {0x808080u, 0xFFFFDFu, 0xFFFFDFu, 0x000000u, 0xFFFFDFu, 0xFF0000u, 0x80FF80u, 0xC0FFFFu,
                           0x00C0C0u, 0xC00000u, 0xFFC080u, 0xC0C000u, 0xFF8080u, 0xFFFFFFu, 0xFF0000u})
        expected.PutLong(color);
    expected.PutString("5-4-3-2-1-0").PutString("5,4,3,2,1,0");
    EXPECT_EQ(expected.Bytes(), wire.Bytes());

    // Read back after the position, the record is the same.
    uint32_t x = 0, y = 0;
    // GetWireWithoutPosition starts after the coordinates, so the reader must first be moved past
    // both of them.
    wire.GetLong(x).GetLong(y);
    CDisplayStatus copy(core);
    copy.m_iPosX = static_cast<int32_t>(x);
    copy.m_iPosY = static_cast<int32_t>(y);
    copy.GetWireWithoutPosition(wire);
    EXPECT_EQ(1, copy.IsEqual(status));
}

TEST_F(DisplayStatus, DefaultPositionWithoutTheWindowsSizeAndForAWindowWiderThanTheScreen) {
    // Without the window's size nothing is subtracted, and its top left corner lands on the
    // screen's centre.
    core.rectStatus = 1400;
    CDisplayStatus centre = Defaults();
    EXPECT_EQ(512, centre.m_iPosX);
    EXPECT_EQ(384, centre.m_iPosY);

    core.rectStatus = 0;
    // Odd sizes pin the rounding: each half is cut down on its own, 1501/2 = 750 and 101/2 = 50.
    // Halving the difference instead would give (768 - 101)/2 = 333, not 334. The negative x of
    // -238 is kept, not raised to 0.
    core.hostWidth = 1501;
    core.hostHeight = 101;
    CDisplayStatus wide = Defaults();
    EXPECT_EQ(512 - 750, wide.m_iPosX);
    EXPECT_EQ(384 - 50, wide.m_iPosY);
}

TEST_F(DisplayStatus, NewRecordsAndTheStoragePlace) {
    CFontColorDesc desc;
    EXPECT_EQ("", desc.m_strFontName);
    EXPECT_EQ("", desc.m_strCHIFontName);
    EXPECT_EQ(1, desc.m_blShowShd);
    for (uint32_t CFontColorDesc::*color : CFontColorDesc::kColorMembers) EXPECT_EQ(0u, desc.*color);
    // A new record is not a default one: its z-order is 0 and its chain empty until SetDefaults
    // runs.
    CDisplayStatus status(core);
    EXPECT_EQ(0, status.m_byZOrder);
    EXPECT_EQ(0u, status.m_dwDisplayWidth);
    EXPECT_EQ("", status.m_strFestaRestrainRule);

    std::string path;
    // Starts with another type so that the check proves it was written.
    MediumType type = kMediumBinary;
    // The folder already ends in a backslash, and the rest of the path is simply appended.
    core.programFolder = "C:\\Calendar\\";
    status.GetStorageInfo(path, type);
    EXPECT_EQ("C:\\Calendar\\User\\Display.xml", path);
    EXPECT_EQ(kMediumStrictXml, type);
}

// Each change alters one member as little as possible, so a member left out of IsEqual shows up
// under its own index. The font name differs only in case and the chain only by a trailing space,
// so strings must match exactly.
TEST_F(DisplayStatus, IsEqualLooksAtEveryMember) {
    std::vector<std::function<void(CDisplayStatus&)>> changes = {
        [](CDisplayStatus& s) { s.m_iPosX += 1; },
        [](CDisplayStatus& s) { s.m_iPosY -= 1; },
        [](CDisplayStatus& s) { s.m_blLocked = 1; },
        [](CDisplayStatus& s) { s.m_blRelayFestivalFirst = 1; },
        [](CDisplayStatus& s) { s.m_byZOrder = 1; },
        [](CDisplayStatus& s) { s.m_dwDisplayWidth = 4001; },
        [](CDisplayStatus& s) { s.m_stFontColorDesc.m_strFontName = "arial"; },
        [](CDisplayStatus& s) { s.m_stFontColorDesc.m_strCHIFontName += " "; },
        [](CDisplayStatus& s) { s.m_stFontColorDesc.m_blShowShd = 0; },
        [](CDisplayStatus& s) { s.m_strFestaRestrainRule = "5-4-3-2-1-0 "; },
        [](CDisplayStatus& s) { s.m_strFestaEnableList = "5,4,3,2,1"; },
    };
    for (uint32_t CFontColorDesc::*color : CFontColorDesc::kColorMembers)
        changes.push_back([color](CDisplayStatus& s) { s.m_stFontColorDesc.*color ^= 0x000100; });
    const CDisplayStatus base = Defaults();
    for (size_t i = 0; i < changes.size(); ++i) {
        CDisplayStatus changed = base;
        EXPECT_EQ(1, changed.IsEqual(base));
        changes[i](changed);
        EXPECT_EQ(0, changed.IsEqual(base)) << "change " << i;
        // Asked both ways, since equality must not depend on which record is the receiver.
        EXPECT_EQ(0, base.IsEqual(changed)) << "change " << i;
    }
}

TEST_F(DisplayStatus, ARefusedSaveLeavesTheRunningStateAsItWas) {
    // The reverse of the default chain is put in force first, so a refused record that leaked its
    // own chain would be noticed.
    ASSERT_EQ(kOk, FestaRestrainRule::Instance().ApplyRule("0-1-2-3-4-5"));
    CDisplayStatus badZOrder = Defaults();
    badZOrder.m_blRelayFestivalFirst = 1;
    badZOrder.m_byZOrder = 3;
    EXPECT_EQ(kBadZOrder, badZOrder.ApplyOnSave());
    CDisplayStatus badRule = Defaults();
    // Five kinds instead of six, with a valid z-order. That no window call follows shows the chain
    // is checked before the z-order is applied.
    badRule.m_strFestaRestrainRule = "5-4-3-2-1";
    EXPECT_EQ(kRuleNotSixKinds, badRule.ApplyOnSave());

    EXPECT_TRUE(shell.TakeCalls().empty());
    EXPECT_TRUE(core.exStyleCalls.empty());
    EXPECT_TRUE(RanksAbove(0, 5));
    EXPECT_FALSE(CFestaManager::Instance().RelayFestivalFirst());
}

TEST_F(DisplayStatus, SavingAppliesTheZOrderAndTheChain) {
    CDisplayStatus status = Defaults();
    status.m_byZOrder = kZOrderTopmost;
    ASSERT_EQ(kOk, status.ApplyOnSave());
    std::vector<std::string> calls = shell.TakeCalls();
    ASSERT_FALSE(calls.empty());
    // A find result of 0 means the last call begins with "topmost ".
    EXPECT_EQ(0u, calls.back().find("topmost "));
    EXPECT_TRUE(RanksAbove(5, 0));

    // The z-order fails after the checks: its status, and the chain is not applied.
    shell.failTopmost = 5;
    status.m_strFestaRestrainRule = "0-1-2-3-4-5";
    EXPECT_EQ(5u, status.ApplyOnSave());
    // The z-order is applied before the chain, so its failure stops the new chain from taking
    // effect.
    EXPECT_TRUE(RanksAbove(5, 0));
}

TEST_F(DisplayStatus, StartUpMovesTheWindowKeepingItsSizeAndOnlyLogsTheRest) {
    ASSERT_EQ(kOk, FestaRestrainRule::Instance().ApplyRule("0-1-2-3-4-5"));
    CDisplayStatus status = Defaults();
    status.m_iPosX = 40;
    status.m_iPosY = 50;
    // Both the z-order and the chain are bad here, yet start-up must still succeed and place the
    // window.
    status.m_byZOrder = 3;
    status.m_strFestaRestrainRule = "9-9";
    EXPECT_EQ(kOk, status.ApplyAtStartup());
    std::vector<std::string> calls = shell.TakeCalls();
    EXPECT_EQ((std::vector<std::string>{"move 40,50 300x200"}), calls);
    // The expected text ends with the source position of the log call, so moving that call in
    // CDisplayStatus.cpp means updating this string.
    EXPECT_EQ(1, log.LinesWith("ERR: Apply ZOrder Failed when starting up,errCode = 0x7dd\t<CDisplayStatus.cpp Line:526>"));
    EXPECT_EQ(1, log.LinesWith("ERR: Apply FestaRestrainRule Failed when starting up,errCode = 0x"));
    EXPECT_TRUE(RanksAbove(0, 5));  // the chain that was in force
    EXPECT_FALSE(CFestaManager::Instance().RelayFestivalFirst());
    status.m_blRelayFestivalFirst = 1;
    EXPECT_EQ(kOk, status.ApplyAtStartup());
    EXPECT_TRUE(CFestaManager::Instance().RelayFestivalFirst());
    shell.TakeCalls();

    // Reading or moving the window is different from the logged steps: such a failure ends
    // start-up and is returned.
    core.rectStatus = 1400;
    EXPECT_EQ(1400u, status.ApplyAtStartup());
    core.rectStatus = 0;
    shell.failMove = 87;
    EXPECT_EQ(87u, status.ApplyAtStartup());
    EXPECT_TRUE(shell.TakeCalls().empty());
}

TEST_F(DisplayStatus, AStartUpPositionOffEveryMonitorIsBroughtBack) {
    shell.virtualLeft = -1280;  // a second monitor left of the primary one
    shell.virtualWidth = 2304;
    // The virtual screen runs from -1280 to 1024. A 300 wide window at -1579 ends at -1279 and
    // still shows one column, so it stays; at -1580 it ends at -1280, shows nothing and moves to
    // the left edge. Past the right edge it goes to 1024 - 300 = 724, past the bottom to 768 - 200
    // = 568.
    struct Case {
        int32_t x, y;
        std::string move;
    } cases[] = {
        {40, 50, "move 40,50 300x200"},          {-1200, 700, "move -1200,700 300x200"},
        {-1579, 767, "move -1579,767 300x200"},  // one pixel column still on screen
        {-1580, 0, "move -1280,0 300x200"},      {1024, 0, "move 724,0 300x200"},
        {5000, -3000, "move 724,0 300x200"},     {0, 768, "move 0,568 300x200"},
    };
    for (const auto& c : cases) {
        CDisplayStatus status = Defaults();
        status.m_byZOrder = kZOrderNormal;
        status.m_iPosX = c.x;
        status.m_iPosY = c.y;
        ASSERT_EQ(kOk, status.ApplyAtStartup());
        std::vector<std::string> calls = shell.TakeCalls();
        ASSERT_FALSE(calls.empty());
        // Only the first call is compared, because the z-order is applied after the move and may
        // log calls of its own.
        EXPECT_EQ(c.move, calls.front()) << c.x << "," << c.y;
    }
}

TEST_F(DisplayStatus, APreviewAppliesOnlyTheFestivalOrderAndTheChainAndLogsARefusal) {
    CDisplayStatus status = Defaults();
    // A z-order that a save would refuse does not matter here, as a preview neither checks nor
    // applies it.
    status.m_byZOrder = 3;
    status.m_blRelayFestivalFirst = 1;
    status.m_strFestaRestrainRule = "0-1-2-3-4-5";
    EXPECT_EQ(kOk, status.ApplyPreview());
    EXPECT_TRUE(RanksAbove(0, 5));
    EXPECT_TRUE(CFestaManager::Instance().RelayFestivalFirst());
    EXPECT_TRUE(shell.TakeCalls().empty());

    // Six entries, but 0 appears twice and 5 is missing. The preview logs the refusal, returns
    // success and leaves the earlier chain in force.
    status.m_strFestaRestrainRule = "0-0-1-2-3-4";
    EXPECT_EQ(kOk, status.ApplyPreview());
    EXPECT_TRUE(RanksAbove(0, 5));
    EXPECT_EQ(1, log.LinesWith("ERR: Apply FestaRestrainRule For Preview Failed,errCode = 0x"));

    // A later preview of the former record restores the former chain.
    EXPECT_EQ(kOk, Defaults().ApplyPreview());
    EXPECT_TRUE(RanksAbove(5, 0));
    EXPECT_FALSE(CFestaManager::Instance().RelayFestivalFirst());
}

namespace {
// The slash operator binds tighter than plus, so the folder is joined to "User" first and the file
// name is appended to that string.
std::string DisplayFile(const TestSupport::ScratchFolder& folder) { return folder / "User" + "/Display.xml"; }
}  // namespace

// The count is 6 plain members, the nested record itself, its 2 fonts, 1 flag and 15 colours, and
// the 2 festival lists: 6 + 1 + 18 + 2 = 27.
TEST_F(DisplayStatus, TheFileHoldsAllTwentySevenElementsAndLoadsOnlyWhole) {
    Platform::MakeDirectory(folder / "User");
    CDisplayStatus saved = Defaults();
    saved.m_iPosX = -20;
    saved.m_stFontColorDesc.m_dwWeedendDateColor = 0x123456;
    saved.m_strFestaEnableList = "1,0";
    ASSERT_EQ(kOk, saved.SaveOrApply(kConfigSaveOnly));
    std::string text = TestSupport::ReadFileText(DisplayFile(folder));
    // Colours are stored in decimal: 0x123456 is 1193046. The position keeps its sign.
    EXPECT_NE(std::string::npos, text.find("<m_dwWeedendDateColor>1193046</m_dwWeedendDateColor>"));
    EXPECT_NE(std::string::npos, text.find("<m_iPosX>-20</m_iPosX>"));
    size_t nested = text.find("<m_stFontColorDesc>");
    ASSERT_NE(std::string::npos, nested);
    EXPECT_LT(nested, text.find("<m_strFontName>"));
    EXPECT_LT(text.find("</m_dwCurDayBkgColor>"), text.find("</m_stFontColorDesc>"));

    CDisplayStatus loaded(core);
    ASSERT_EQ(kOk, loaded.LoadFromStorage());
    EXPECT_EQ(1, loaded.IsEqual(saved));

    // Cuts one element at a time out of the intact text, the last one at the top level and the
    // last one in the nested record. A load that filled gaps with defaults would wrongly succeed.
    for (const char* element : {"m_strFestaEnableList", "m_dwCurDayBkgColor"}) {
        std::string open = std::string("<") + element + ">";
        std::string close = std::string("</") + element + ">";
        size_t from = text.find(open), to = text.find(close) + close.size();
        TestSupport::WriteFileText(DisplayFile(folder), text.substr(0, from) + text.substr(to));
        CDisplayStatus partial(core);
        EXPECT_NE(kOk, partial.LoadFromStorage()) << element;
    }
}

TEST_F(DisplayStatus, APreviewWritesNoFileAndARefusedSaveLeavesTheFile) {
    Platform::MakeDirectory(folder / "User");
    CDisplayStatus status = Defaults();
    status.m_strFestaRestrainRule = "0-1-2-3-4-5";
    ASSERT_EQ(kOk, status.SaveOrApply(kConfigApplyPreview));
    EXPECT_FALSE(Platform::FileExists(DisplayFile(folder)));
    EXPECT_TRUE(RanksAbove(0, 5));

    ASSERT_EQ(kOk, status.SaveOrApply(kConfigApplyAndSave));
    std::string before = TestSupport::ReadFileText(DisplayFile(folder));
    CDisplayStatus refused = status;
    refused.m_byZOrder = 3;
    // A valid chain opposite to the one in force, so the check on ranks can tell whether the
    // refused save applied it.
    refused.m_strFestaRestrainRule = "5-4-3-2-1-0";
    EXPECT_EQ(kBadZOrder, refused.SaveOrApply(kConfigApplyAndSave));
    EXPECT_EQ(before, TestSupport::ReadFileText(DisplayFile(folder)));
    EXPECT_TRUE(RanksAbove(0, 5));
    // The record still has its bad z-order, so this status shows that the save mode is checked
    // before the contents.
    EXPECT_EQ(kBadConfigSaveMode, refused.SaveOrApply(5));
    EXPECT_EQ(before, TestSupport::ReadFileText(DisplayFile(folder)));
}
