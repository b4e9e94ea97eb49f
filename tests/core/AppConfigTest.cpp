/*
 * Checks how the settings record is validated, saved, loaded, applied and answered as bytes. Most
 * tests use a fake looper core on a scratch folder: a save shows up as User\AppData.xml there, and
 * the working-set trim task that the record switches on or off shows up in the core's queue and
 * task table. The last test, left out on Windows, sends the same actions through the real core. A
 * file that is missing or unusable must lead to the defaults, and a refused record must leave both
 * file and task alone.
 */
#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "AppConfig.h"
#include "CAlmacore.h"
#include "FakeLooperCore.h"
#include "Log.h"
#include "LooperTasks.h"
#include "TestSupport.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
// The defaults as they go over the wire, one byte per field. Byte 3 is the first weekday (0) and
// byte 4 the shortest week (4); the others are flags.
const ByteArray kDefaultWire = {0, 1, 1, 0, 4, 1, 0, 0};

struct AppConfigFile : ::testing::Test {
    // The log path and the log manager are shared by the whole process, so without this a later
    // test would still log into this test's folder.
    void TearDown() override {
        SetCoreLogPath(".\\AlmCore.log");
        CLogManager::Instance().Reset();
    }

    std::string FilePath() const { return folder / "User\\AppData.xml"; }
    bool FileThere() const { return Platform::FileExists(FilePath()); }
    std::string FileText() const {
        Platform::Bytes bytes;
        Platform::ReadWholeFile(FilePath(), bytes, 1 << 20);
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteFile(const std::string& text) {
        // Needed because a test may write its own file before any save has created the folder.
        Platform::MakeDirectory(folder / "User");
        ASSERT_TRUE(Platform::WriteFileAtomic(FilePath(), text));
    }
    // Starts from the defaults, because a newly constructed record differs from them, and then
    // overrides three fields. Values out of range are accepted here on purpose of the tests; they
    // are refused only when the record is stored or applied.
    CAppConfig Record(int32_t minMem, uint8_t firstWeekday = 0, uint8_t shortestWeek = 4) {
        CAppConfig record(core);
        record.SetDefaults();
        record.m_blMinMemUse = minMem;
        record.m_byFirstWeekday = firstWeekday;
        record.m_byShortestWeek = shortestWeek;
        return record;
    }
    // Saves a record and hands back the file with one element's text replaced.
    std::string FileWith(const std::string& element, const std::string& value) {
        // The saved record is valid and has the trim option on. Only the returned text is altered,
        // so the file on disk stays valid until the caller writes the text back.
        CAppConfig record = Record(1);
        EXPECT_EQ(kOk, record.SaveOrApply(kConfigSaveOnly));
        std::string text = FileText();
        std::string open = "<" + element + ">";
        size_t at = text.find(open);
        EXPECT_NE(std::string::npos, at) << element;
        size_t end = text.find("</" + element + ">", at);
        // Replaces just the characters between the two tags: with m_byShortestWeek and "300", the
        // saved 4 becomes 300 and the tags stay.
        text.replace(at + open.size(), end - at - open.size(), value);
        return text;
    }
    size_t TrimMessages() {
        // Only the trim task posts slot 3 here; the queue holds nothing else.
        return core.queue.Count();
    }

    // Declared before core, which is built from its path and is destroyed first.
    TestSupport::ScratchFolder folder;
    TestSupport::FakeLooperCore core{folder.path()};
};
}  // namespace

TEST_F(AppConfigFile, NoFileAnswersTheDefaultsAndWritesNothing) {
    CByteStream out;
    AppConfigToAnswer(core, false).WriteTo(out);
    EXPECT_EQ(kDefaultWire, out.Bytes());
    EXPECT_FALSE(FileThere());
    CAppConfig fresh(core);
    EXPECT_EQ(kPersistBeginFailed, fresh.LoadFromStorage());
    // A new record is not the defaults: two switches differ until SetDefaults.
    EXPECT_EQ(0, fresh.m_blShowLockTip);
    // Passing true asks for the defaults whatever is stored; false asks for the stored record.
    EXPECT_EQ(0, fresh.IsEqual(AppConfigToAnswer(core, true)));
}

TEST_F(AppConfigFile, StoringWritesTheEightElementsAndStartsTheTrimTask) {
    CAppConfig record = Record(1, 1, 7);
    record.m_blFlatStyleUse = 1;
    ASSERT_EQ(kOk, StoreAppConfig(record));
    std::string text = FileText();
    // Each element must be found after the previous one, so the loop checks the order in the file
    // as well as the presence.
    size_t last = 0;
    for (const char* element : {"m_blMinMemUse", "m_blShowLockTip", "m_blEnableEdgeArrow", "m_byFirstWeekday",
                                "m_byShortestWeek", "m_blShowSysTrayIcon", "m_blFlatTrayIconUse", "m_blFlatStyleUse"}) {
        size_t at = text.find(std::string("<") + element + ">");
        ASSERT_NE(std::string::npos, at) << element;
        EXPECT_LT(last, at) << element;
        last = at;
    }
    CAppConfig loaded(core);
    ASSERT_EQ(kOk, loaded.LoadFromStorage());
    EXPECT_EQ(1, loaded.IsEqual(record));

    ASSERT_EQ(1u, TrimMessages());
    ASSERT_NE(0u, core.table.RegistrationOf(kTrimWorkingSetSlot));
    // The message carries the interval 50: the task trims on every tick after the first.
    core.sweep.RunPass();
    // Still one after a pass: the task stays scheduled and messages do not pile up.
    EXPECT_EQ(1u, TrimMessages());
}

TEST_F(AppConfigFile, AnEqualRecordWritesNothingAndStartsNothing) {
    CAppConfig record = Record(1);
    ASSERT_EQ(kOk, StoreAppConfig(record));
    // The same values in another layout: a write would bring back the saved layout.
    std::string handWritten = FileText();
    // The 6 is the length of the opening root tag, so the blank lines land right behind it. They
    // change the text but not the values, which makes any rewrite visible.
    handWritten.insert(handWritten.find("<root>") + 6, "\n\n");
    WriteFile(handWritten);
    // Removes the running task, so that a restart by the second store would show in the count.
    core.UnregisterLooperTask(kTrimWorkingSetSlot);

    EXPECT_EQ(kOk, StoreAppConfig(record));
    EXPECT_EQ(handWritten, FileText());
    EXPECT_EQ(0u, TrimMessages());
}

TEST_F(AppConfigFile, TheTrimOptionLeavesExactlyOneTask) {
    CAppConfig on = Record(1);
    ASSERT_EQ(kOk, StoreAppConfig(on));
    // The record now differs from the stored one, so the store cannot stop at the equality check;
    // it must still not add a second task.
    on.m_blFlatTrayIconUse = 1;  // another change, the option still on
    ASSERT_EQ(kOk, StoreAppConfig(on));
    EXPECT_EQ(1u, TrimMessages());

    // Off and on again before the scheduler's next tick.
    CAppConfig off = Record(0);
    ASSERT_EQ(kOk, StoreAppConfig(off));
    // Switching off has to remove the waiting message as well as the registration; a message left
    // behind would make two after switching on again.
    EXPECT_EQ(0u, TrimMessages());
    EXPECT_EQ(0u, core.table.RegistrationOf(kTrimWorkingSetSlot));
    ASSERT_EQ(kOk, StoreAppConfig(on = Record(1)));
    EXPECT_EQ(1u, TrimMessages());
#ifndef _WIN32
    // The counter is not reset for this test, so only its growth is compared: four passes give
    // three trims.
    uint32_t before = Platform::TrimWorkingSetCountForTesting();
    for (int pass = 0; pass < 4; ++pass) core.sweep.RunPass();
    EXPECT_EQ(before + 3, Platform::TrimWorkingSetCountForTesting());  // one trim per tick after the first
#endif
}

TEST_F(AppConfigFile, ARefusedRecordChangesNothing) {
    // Values just outside the limits: the first weekday runs from 0 to 6 and the shortest week
    // from 1 to 7. The record after the loop, 6 and 7, shows that the upper limits themselves are
    // accepted.
    struct Case {
        uint8_t firstWeekday, shortestWeek;
        Status status;
    } cases[] = {{7, 4, kBadFirstWeekday},
                 {255, 4, kBadFirstWeekday},
                 {0, 0, kBadMinimalDays},
                 {6, 8, kBadMinimalDays}};
    for (const auto& c : cases) {
        CAppConfig record = Record(1, c.firstWeekday, c.shortestWeek);
        EXPECT_EQ(c.status, StoreAppConfig(record)) << int(c.firstWeekday) << "/" << int(c.shortestWeek);
        EXPECT_EQ(c.status, record.SaveOrApply(kConfigApplyAtStartup));
        EXPECT_FALSE(FileThere());
        EXPECT_EQ(0u, core.table.RegistrationOf(kTrimWorkingSetSlot));  // the trim step did not run either
    }
    CAppConfig limits = Record(1, 6, 7);
    EXPECT_EQ(kOk, StoreAppConfig(limits));
}

// The order of the modes matters: preview comes first, while a missing file still proves that it
// wrote nothing, and save-only comes before the start-up mode, so that the task counted at the end
// can only come from that mode.
TEST_F(AppConfigFile, SaveModes) {
    CAppConfig record = Record(1);
    EXPECT_EQ(kBadConfigSaveMode, record.SaveOrApply(5));
    EXPECT_EQ(kOk, record.SaveOrApply(kConfigApplyPreview));
    EXPECT_FALSE(FileThere());
    EXPECT_EQ(0u, TrimMessages());
    EXPECT_EQ(kOk, record.SaveOrApply(kConfigSaveOnly));
    EXPECT_TRUE(FileThere());
    EXPECT_EQ(0u, TrimMessages());
    EXPECT_EQ(kOk, record.SaveOrApply(kConfigApplyAtStartup));
    EXPECT_EQ(1u, TrimMessages());
}

namespace {
// A record that does not say how it is stored.
struct CNoMediumRecord : CConfigData {
    // Sets the path but leaves the medium parameter untouched, so both loading and saving must
    // stop with kPersistBadMediumType.
    void GetStorageInfo(std::string& path, MediumType&) const override { path = "whatever.xml"; }
};
}  // namespace

TEST_F(AppConfigFile, FilesThatDoNotLoadGiveTheDefaults) {
    // Puts back the value that is already there, simply to get the text of a valid saved file; one
    // whole element is then cut out of it.
    std::string withoutFlatStyle = FileWith("m_blMinMemUse", "1");
    size_t at = withoutFlatStyle.find("<m_blFlatStyleUse>");
    size_t end = withoutFlatStyle.find("</m_blFlatStyleUse>") + std::string("</m_blFlatStyleUse>").size();
    withoutFlatStyle.erase(at, end - at);
    struct Case {
        const char* what;
        std::string text;
        Status status;
    } cases[] = {
        {"not a document", "no xml here", kPersistBeginFailed},
        {"one element missing (strict)", withoutFlatStyle, kPersistLoadFailed},
        {"a byte above 255", FileWith("m_byShortestWeek", "300"), kPersistOutOfRange},
        {"refused by the apply", FileWith("m_byFirstWeekday", "9"), kOk},
    };
    for (const auto& c : cases) {
        WriteFile(c.text);
        CAppConfig record(core);
        // The last case loads with kOk because 9 fits in a byte; only the later range check
        // refuses it. The answer must be the defaults all the same.
        EXPECT_EQ(c.status, record.LoadFromStorage()) << c.what;
        CByteStream out;
        AppConfigToAnswer(core, false).WriteTo(out);
        EXPECT_EQ(kDefaultWire, out.Bytes()) << c.what;

        // Start-up goes on with all the defaults (the file asked for the trim task) and says why.
        SetCoreLogPath(folder / "AlmCore.log");
        EXPECT_EQ(kOk, ApplyStoredAppConfig(core)) << c.what;
        EXPECT_EQ(0u, core.table.RegistrationOf(kTrimWorkingSetSlot)) << c.what;
        std::vector<std::string> lines = CLogManager::Instance().LinesOf(CoreLogPath());
        ASSERT_FALSE(lines.empty()) << c.what;
        // The log gathers lines over all the cases, so the newest one is examined.
        EXPECT_NE(std::string::npos, lines.back().find("AppData.xml")) << c.what;
    }
    CNoMediumRecord noMedium;
    EXPECT_EQ(kPersistBadMediumType, noMedium.LoadFromStorage());
    EXPECT_EQ(kPersistBadMediumType, noMedium.SaveOrApply(kConfigSaveOnly));
}

TEST_F(AppConfigFile, ARefusedFileIsRewrittenAtTheNextSave) {
    WriteFile(FileWith("m_byFirstWeekday", "9"));
    ASSERT_EQ(kOk, ApplyStoredAppConfig(core));
    // The settings dialog gets the defaults and sends them back unchanged.
    CAppConfig sent = AppConfigToAnswer(core, false);
    // The record sent equals the defaults that the refused file already leads to. Comparing with
    // those alone would skip the write and keep the bad file; the load below shows that it was
    // replaced.
    ASSERT_EQ(kOk, StoreAppConfig(sent));
    CAppConfig stored(core);
    ASSERT_EQ(kOk, LoadUsableAppConfig(stored));
    EXPECT_EQ(1, stored.IsEqual(sent));
}

TEST_F(AppConfigFile, StartUpAppliesTheStoredRecordQuietly) {
    EXPECT_EQ(kOk, ApplyStoredAppConfig(core));  // no file yet: the defaults, no log line
    EXPECT_EQ(0u, TrimMessages());
    CAppConfig record = Record(1);
    // Save-only starts no task, so the one counted below was started by ApplyStoredAppConfig.
    ASSERT_EQ(kOk, record.SaveOrApply(kConfigSaveOnly));
    SetCoreLogPath(folder / "AlmCore.log");
    EXPECT_EQ(kOk, ApplyStoredAppConfig(core));
    EXPECT_EQ(1u, TrimMessages());
    EXPECT_TRUE(CLogManager::Instance().LinesOf(CoreLogPath()).empty());
}

#ifndef _WIN32
// The two actions on the wire, through the started core.
TEST_F(AppConfigFile, ActionsOnTheWire) {
    TestSupport::InstallShippedData(folder.path());
    // The real core is a process-wide singleton; the path must point into the scratch folder
    // before Initialize runs.
    Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
    CAlmacore& real = CAlmacore::Instance();
    ASSERT_EQ(kOk, real.Initialize(0x1234, "Velmora", [](int32_t, CByteStream&) -> uint32_t { return 0; }));
    // The steps build on each other: each read after a refused write must still return what the
    // second step stored, where the flag sent as 5 comes back as 1.
    struct Step {
        int32_t code;
        ByteArray request;
        Status status;
        ByteArray answer;
        const char* what;
    } steps[] = {
        {GetAppConfig, {}, kOk, kDefaultWire, "no file: defaults"},
        {SetAppConfig, {5, 0, 1, 2, 3, 1, 1, 0}, kOk, {}, "flags normalised"},
        {GetAppConfig, {0}, kOk, {1, 0, 1, 2, 3, 1, 1, 0}, "stored"},
        {GetAppConfig, {1}, kOk, kDefaultWire, "defaults asked for"},
        {SetAppConfig, {0, 0, 1, 7, 3, 1, 1, 0}, kBadFirstWeekday, {}, "refused"},
        {GetAppConfig, {0}, kOk, {1, 0, 1, 2, 3, 1, 1, 0}, "unchanged"},
        {SetAppConfig, {1, 0, 1, 2}, kBadMinimalDays, {}, "missing bytes read as 0: shortest week 0"},
        {GetAppConfig, {0}, kOk, {1, 0, 1, 2, 3, 1, 1, 0}, "still unchanged"},
    };
    for (const auto& step : steps) {
        CByteStream in, out;
        in.Bytes() = step.request;
        EXPECT_EQ(step.status, real.Action(step.code, in, out)) << step.what;
        EXPECT_EQ(step.answer, out.Bytes()) << step.what;
    }
    // The stored record has the trim option on, so its slot is already taken; the refusal shows
    // that the task is registered in the real core.
    EXPECT_EQ(kLooperSlotTaken, real.RegisterLooperTask(kTrimWorkingSetSlot, &TrimWorkingSetTask, nullptr));
    real.Finalize();
    Platform::OverrideExecutablePathForTesting("");
}
#endif
