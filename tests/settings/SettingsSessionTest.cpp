// What OK, a preview, Cancel and a reset send to the core, and in which order, with the pages
// and the main window as recording fakes.
#include <gtest/gtest.h>

#include "ActionCodes.h"
#include "FakeSettingsCore.h"
#include "SettingsSession.h"

using namespace Dialogs;
using CoreClient::kFalse;
using CoreClient::kTrue;
using SettingsTest::FakeSettingsCore;

namespace {

// Stands in for the dialog pages: the fields are the answers a test sets beforehand, or records of
// what the session asked to show. A fresh fake answers every read and the hotkey commit with
// success, so a test changes just the one answer it is about.
struct FakePages : SettingsPages {
    GeneralChecks checks;
    FontNames fonts;
    std::wstring order = L"5-4-3-2-1-0", enable = L"5,4,3,2,1,0";
    Status hotkeyStatus = 0;
    std::vector<std::string> log;
    std::vector<std::wstring> messages;
    FontFault shownFault = FontFault::None;
    int shownPage = -1;

    GeneralChecks ReadGeneralChecks() override { return checks; }
    Status ReadColorList(CoreClient::FontColorDesc&) override { return 0; }
    FontNames ReadFontNames() override { return fonts; }
    void ShowFontFault(FontFault fault) override { shownFault = fault; }
    // Pads the order text with a space on each side, so " 5-4-3-2-1-0 " reaches the session and
    // the stored rule shows whether it was trimmed. The enable text goes out unpadded.
    Status ReadPriorityTexts(std::wstring& o, std::wstring& e) override {
        o = L" " + order + L" ";
        e = enable;
        return 0;
    }
    // Logs before returning the status, so a commit that fails still leaves "hotkeys" in the log.
    Status CommitHotkeys() override {
        log.push_back("hotkeys");
        return hotkeyStatus;
    }
    void ShowPage(int index) override { shownPage = index; }
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
};

struct FakeMain : SettingsMainView {
    // Refers to the vector in FakePages instead of owning one. Page and main window calls
    // therefore land in one sequence, and a test can compare their relative order. The vector has
    // to outlive this object.
    std::vector<std::string>& log;
    explicit FakeMain(std::vector<std::string>& shared) : log(shared) {}
    bool locked = false;
    bool IsLocked() override { return locked; }
    uint32_t DisplayWidthTwips() override { return 4321; }
    void ApplyToMain(const CoreClient::DisplayStatus& status, const CoreClient::AppConfig&, bool preview) override {
        log.push_back(preview ? "main preview" : "main");
        // Keeps the flag of the latest record shown, preview or not, so a test can tell what the
        // main window ended up with.
        shownRelayFirst = status.m_blRelayFestivalFirst;
    }
    void ApplyHotkeyCommit(const CoreClient::DisplayStatus&) override { log.push_back("hotkey commit"); }
    CoreClient::VBool shownRelayFirst = kFalse;
};

class SettingsSessionTest : public ::testing::Test {
protected:
    // Brings the session to the state of an opened dialog. The relay flag is fixed before Load so
    // that the loaded record holds it, and the checks are derived from the loaded records, so an
    // Apply with untouched checks carries no change from them.
    void SetUp() override {
        core.stored.m_blRelayFestivalFirst = kFalse;
        ASSERT_EQ(0u, session.Load());
        session.SetLoaded();
        pages.checks = GeneralChecksFromRecords(session.Working(), session.Config());
    }
    FakeSettingsCore core;
    SettingsSession session;
    FakePages pages;
    // Declared after pages because it binds to pages.log, and members are constructed in
    // declaration order.
    FakeMain main{pages.log};
};

}  // namespace

TEST_F(SettingsSessionTest, OkSendsHotkeysThenTheDisplayStatusThenTheConfiguration) {
    // Drops the codes recorded by the Load in SetUp, so the comparison below covers Apply alone.
    core.codes.clear();
    ASSERT_EQ(0u, session.Apply(false, pages, main));
    const std::vector<std::string> expected = {"hotkeys", "main", "hotkey commit"};
    EXPECT_EQ(expected, pages.log);
    // A fresh configuration read for the live members, then the two writes.
    const std::vector<int32_t> codes = {Calendar::GetAppConfig, Calendar::SetDisplayStatus, Calendar::SetAppConfig};
    EXPECT_EQ(codes, core.codes);
    ASSERT_EQ(1u, core.sentStatus.size());
    EXPECT_FALSE(core.sentStatus[0].preview);
    // The width is what FakeMain reports, which shows that Apply asks the main window for it.
    EXPECT_EQ(4321u, core.stored.m_dwDisplayWidth);
    EXPECT_EQ(L"5-4-3-2-1-0", core.stored.m_strFestaRestrainRule) << "trimmed";
}

TEST_F(SettingsSessionTest, OkTakesTheLiveMembersFromTheMainProgramAndAFreshConfiguration) {
    // Set after SetUp has loaded the session, so these values can reach the sent configuration
    // only through a second read during Apply.
    core.storedConfig.m_blFlatStyleUse = kTrue;  // changed elsewhere since the opening
    core.storedConfig.m_byShortestWeek = 7;
    main.locked = true;
    ASSERT_EQ(0u, session.Apply(false, pages, main));
    EXPECT_EQ(kTrue, core.stored.m_blLocked);
    ASSERT_EQ(1u, core.sentConfig.size());
    EXPECT_EQ(kTrue, core.sentConfig[0].m_blFlatStyleUse);
    EXPECT_EQ(7, core.sentConfig[0].m_byShortestWeek);
}

TEST_F(SettingsSessionTest, AFailedHotkeyCommitWritesNothingAndShowsTheHotkeyPage) {
    // A non-zero status stops Apply at its first step. The same number has to come back to the
    // caller, and the page shown tells the user where the fault is.
    pages.hotkeyStatus = 1409;
    EXPECT_EQ(1409u, session.Apply(false, pages, main));
    EXPECT_EQ(kHotkeyPage, pages.shownPage);
    EXPECT_TRUE(core.sentStatus.empty());
    EXPECT_TRUE(core.sentConfig.empty());
}

TEST_F(SettingsSessionTest, AFailedDisplayStatusSkipsTheConfiguration) {
    // The hotkeys are already committed when this write fails. The log therefore holds "hotkeys"
    // but neither "main" nor "hotkey commit", and the configuration is not sent after it.
    core.failing[Calendar::SetDisplayStatus] = 3005;
    EXPECT_EQ(3005u, session.Apply(false, pages, main));
    EXPECT_TRUE(core.sentConfig.empty());
    ASSERT_EQ(1u, pages.messages.size());
    EXPECT_EQ(L"提交应用程序配置信息失败", pages.messages[0]);
    EXPECT_EQ(std::vector<std::string>{"hotkeys"}, pages.log) << "the main window is left";
}

TEST_F(SettingsSessionTest, AnEmptyFontNameAtOkWritesNothing) {
    pages.fonts.filled = true;
    // Two spaces count as an empty name, so the check has to look at the trimmed text. The valid
    // date font shows that one bad name is enough to refuse the whole commit.
    pages.fonts.chinese = L"  ";
    pages.fonts.date = L"Arial";
    EXPECT_EQ(kSettingsFailure, session.Apply(false, pages, main));
    EXPECT_EQ(FontFault::ChineseEmpty, pages.shownFault);
    EXPECT_TRUE(pages.log.empty()) << "not even the hotkeys";
    EXPECT_TRUE(core.sentStatus.empty());
}

TEST_F(SettingsSessionTest, OkWithoutTheFontPageKeepsTheStoredNamesEvenEmpty) {
    // pages.fonts stays at its defaults here, unlike in the test above, which sets filled. The
    // empty stored name must then pass through without being checked as user input.
    core.stored.m_stFontColorDesc.m_strCHIFontName.clear();
    // Loads again so that the session works from the record with the cleared name; the one read in
    // SetUp still had it.
    ASSERT_EQ(0u, session.Load());
    session.SetLoaded();
    ASSERT_EQ(0u, session.Apply(false, pages, main));
    EXPECT_EQ(L"", core.stored.m_stFontColorDesc.m_strCHIFontName);
    EXPECT_EQ(L"Arial", core.stored.m_stFontColorDesc.m_strFontName);
}

TEST_F(SettingsSessionTest, APreviewedRelayFirstTakenBackBeforeOkIsShownAgainBeforeTheCommit) {
    pages.checks.relayFirst = true;
    ASSERT_EQ(0u, session.Apply(true, pages, main));
    pages.checks.relayFirst = false;  // unchecked, OK before the next preview
    ASSERT_EQ(0u, session.Apply(false, pages, main));
    // Three records go out: the preview with the flag set, a preview with it cleared, then the
    // commit. Without the middle one the commit would equal the stored record, and the display
    // would keep the flag from the first preview.
    ASSERT_EQ(3u, core.sentStatus.size());
    EXPECT_TRUE(core.sentStatus[0].preview);
    EXPECT_EQ(kTrue, core.sentStatus[0].status.m_blRelayFestivalFirst);
    EXPECT_TRUE(core.sentStatus[1].preview) << "the core applies nothing for a record equal to the stored one";
    EXPECT_EQ(kFalse, core.sentStatus[1].status.m_blRelayFestivalFirst);
    EXPECT_FALSE(core.sentStatus[2].preview);
    EXPECT_EQ(kFalse, core.stored.m_blRelayFestivalFirst);
    EXPECT_EQ(kFalse, main.shownRelayFirst);
}

TEST_F(SettingsSessionTest, CancelWithoutAChangeSendsNothing) {
    ASSERT_EQ(0u, session.Apply(true, pages, main));  // the opening's preview of the loaded values
    // Discards what the opening preview may have sent, so that only records sent by Undo are
    // counted.
    core.sentStatus.clear();
    session.Undo(pages, main);
    EXPECT_TRUE(core.sentStatus.empty());
    EXPECT_EQ(std::vector<std::string>({"main preview", "main preview"}), pages.log) << "the main window follows anyway";
}

TEST_F(SettingsSessionTest, CancelAfterAPreviewSendsTheBackupOnce) {
    pages.checks.shadow = false;
    ASSERT_EQ(0u, session.Apply(true, pages, main));
    core.sentStatus.clear();
    session.Undo(pages, main);
    // One record is expected because the preview without the shadow is still on show. It goes out
    // as a preview and carries the shadow flag of the backup.
    ASSERT_EQ(1u, core.sentStatus.size());
    EXPECT_TRUE(core.sentStatus[0].preview);
    EXPECT_EQ(kTrue, core.sentStatus[0].status.m_stFontColorDesc.m_blShowShd);
    EXPECT_TRUE(CoreClient::IsSameDisplayStatus(session.Backup(), session.Working()));
}

TEST_F(SettingsSessionTest, APreviewThenAResetToTheBackupThenCancelRestoresTheMonth) {
    pages.checks.shadow = false;
    ASSERT_EQ(0u, session.Apply(true, pages, main));
    core.defaults = core.stored;  // the defaults equal what was stored
    // Makes the working record equal the backup while the last previewed record still lacks the
    // shadow. An Undo that compared only working and backup would find no difference and send
    // nothing, so it has to go by what was last sent.
    ASSERT_EQ(0u, session.LoadDefaults());
    core.sentStatus.clear();
    session.Undo(pages, main);  // within the preview delay: the reset was never previewed
    ASSERT_EQ(1u, core.sentStatus.size());
    EXPECT_EQ(kTrue, core.sentStatus[0].status.m_stFontColorDesc.m_blShowShd);
}

TEST_F(SettingsSessionTest, AfterOkStoredTheDisplayStatusTheBackupIsThatRecord) {
    pages.checks.shadow = false;
    // Only the second write fails: the display status is stored, then Apply returns 3010. The
    // backup has to move to the new record at the first write, or the Undo below would send back
    // the old shadow.
    core.failing[Calendar::SetAppConfig] = 3010;
    EXPECT_EQ(3010u, session.Apply(false, pages, main));
    core.sentStatus.clear();
    session.Undo(pages, main);
    EXPECT_TRUE(core.sentStatus.empty()) << "what the month shows is the stored record";
}

TEST_F(SettingsSessionTest, AFailedUndoIsReported) {
    pages.checks.shadow = false;
    ASSERT_EQ(0u, session.Apply(true, pages, main));
    // Set after the preview has succeeded, so the failure hits the record that Undo sends. The
    // test reads the outcome from the message shown.
    core.failing[Calendar::SetDisplayStatus] = 3005;
    session.Undo(pages, main);
    ASSERT_EQ(1u, pages.messages.size());
    EXPECT_EQ(L"撤销预览效果失败", pages.messages[0]);
}

TEST_F(SettingsSessionTest, NothingWhileNotLoaded) {
    // Neither Load nor SetLoaded has been called on this session, so each entry point has to stop
    // before it touches the pages, the main window or the core.
    SettingsSession closed;
    EXPECT_EQ(kSettingsFailure, closed.Apply(true, pages, main));
    EXPECT_EQ(kSettingsFailure, closed.LoadDefaults());
    closed.Undo(pages, main);
    EXPECT_TRUE(pages.log.empty());
}

// Uses no fixture because SetUp there asserts a successful Load, while this one has to fail at the
// configuration read.
TEST(SettingsSessionLoad, AFailedReadLeavesTheSessionClear) {
    FakeSettingsCore core;
    core.failing[Calendar::GetAppConfig] = 3020;
    SettingsSession session;
    EXPECT_EQ(3020u, session.Load());
    EXPECT_FALSE(session.Loaded());
    // A zero here shows that no half-read record stays in the working copy after the failure.
    EXPECT_EQ(0, session.Working().m_byZOrder);
}
