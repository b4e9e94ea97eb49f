// The hotkey manager on a started core, with a registrar that fails where a test says.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "CHotkeyManager.h"
#include "Log.h"
#include "HotkeyTestRows.h"
#include "TestSupport.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
// The number Windows gives WM_HOTKEY, written out because this file is built for other systems.
const uint32_t WM_HOTKEY_MESSAGE = 0x0312;

// Stands in for the system: keeps what is registered under which id, and refuses the
// combinations and ids it was told to.
class FakeRegistrar : public IHotkeyRegistrar {
public:
    // A call is counted before anything is decided, so a refused one uses up the limit too. A
    // taken combination is looked up before the limit and reports its own status even when the
    // limit has been passed.
    Status Register(Platform::WindowHandle, uint16_t id, uint32_t modifiers, uint32_t virtualKey) override {
        ++registerCalls;
        // Looked up as key and then modifiers, the reverse of the parameter order above.
        auto refused = takenByOthers.find({virtualKey, modifiers});
        if (refused != takenByOthers.end()) return refused->second;
        if (failRegisterAfter >= 0 && registerCalls > failRegisterAfter) return 8;  // ERROR_NOT_ENOUGH_MEMORY
        held[id] = {virtualKey, modifiers};
        return kOk;
    }
    Status Unregister(Platform::WindowHandle, uint16_t id) override {
        ++unregisterCalls;
        if (failUnregisterAfter >= 0 && unregisterCalls > failUnregisterAfter) return 5;  // ERROR_ACCESS_DENIED
        // erase returns how many ids it removed, so giving back an id that is not held is reported
        // as not registered. A call refused by the limit above leaves the id held.
        return held.erase(id) ? kOk : kHotkeyNotRegistered;
    }
    std::map<uint16_t, std::pair<uint32_t, uint32_t>> held;  // id -> (key, modifiers)
    // Maps (key, modifiers) to the status that Register returns for it.
    std::map<std::pair<uint32_t, uint32_t>, Status> takenByOthers;
    int registerCalls = 0, unregisterCalls = 0;
    // The limits are compared with the running counters, which already include the calls made at
    // start-up. A test therefore sets the counter to 0 before it sets a limit.
    int failRegisterAfter = -1, failUnregisterAfter = -1;  // -1: never
};

// What the core sent to its host, as event code and bytes. It is global because the sink is a
// plain function with no access to the fixture.
std::vector<std::pair<int32_t, ByteArray>> g_delivered;
uint32_t RecordingSink(int32_t code, CByteStream& stream) {
    g_delivered.push_back({code, stream.Bytes()});
    return 0;
}

// Packs the pair as WM_HOTKEY does, with the key in the high word and the modifiers in the low
// one: key 90 with modifiers 1 gives 0x5A0001.
intptr_t HotkeyLParam(uint32_t key, uint32_t modifiers) { return static_cast<intptr_t>((key << 16) | modifiers); }

// Gives each test a program folder of its own and the fake registrar, but does not start the core;
// a test calls Start or StartWithDefaults for that.
struct HotkeyCore : ::testing::Test {
    void SetUp() override {
        // The core finds its Data and User folders beside the executable, so this must be set
        // before Initialize to keep the tests inside the scratch folder.
        Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
        TestSupport::InstallShippedData(folder.path());
        CHotkeyManager::Instance().SetRegistrarForTesting(&registrar);
        // Drops messages an earlier test left in the queue, which the next Pump would otherwise
        // deliver here.
        Platform::TakePostedMessages();
        g_delivered.clear();
    }
    void TearDown() override {
        // Comes first because it gives the hotkeys back, which must still reach the fake
        // registrar. The registrar is a member of the fixture, so the manager has to let go of it
        // before the fixture is destroyed.
        core.Finalize();
        CHotkeyManager::Instance().SetRegistrarForTesting(nullptr);
        Platform::OverrideExecutablePathForTesting("");
        SetCoreLogPath(".\\AlmCore.log");
        CLogManager::Instance().Reset();
    }
    // A failed ASSERT_EQ leaves this helper but not the test that called it.
    void Start() { ASSERT_EQ(kOk, core.Initialize(kWindow, "Velmora", &RecordingSink)); }
    // Starts and registers the shipped defaults, as the main program does at start-up.
    void StartWithDefaults() {
        Start();
        HotkeyFailRows failed;
        ASSERT_EQ(kOk, core.ReapplyHotkeySet(failed, 1));
    }
    // (key, modifiers) by id, as the system holds them.
    std::string Held() {
        // Ids are shown relative to 0xC000, so "0:90/1;" means that id 0xC000 holds key 90 with
        // modifiers 1.
        std::string text;
        for (const auto& h : registrar.held)
            text += std::to_string(h.first - 0xC000) + ":" + std::to_string(h.second.first) + "/" +
                    std::to_string(h.second.second) + ";";
        return text;
    }
    // Runs every message posted so far through the host window procedure.
    void Pump() {
        // The whole batch is taken before the loop runs, so a message posted during delivery waits
        // for the next Pump.
        for (const auto& m : Platform::TakePostedMessages())
            Platform::DeliverToSubclassedWindow(m.message, m.wParam, m.lParam, nullptr);
    }
    std::string UserFile() { return TestSupport::ReadFileText(folder / "User/Hotkeys.xml"); }
    std::vector<std::string> Log() { return CLogManager::Instance().LinesOf(CoreLogPath()); }
    // The start-up logs lines of its own (a window that cannot go onto a desktop natively).
    size_t LogLinesWith(const std::string& text) {
        size_t count = 0;
        // Adds 1 for a line that contains the text, however often it occurs in that line.
        for (const std::string& line : Log()) count += line.find(text) != std::string::npos;
        return count;
    }

    static const Platform::WindowHandle kWindow = 0x5678;
    TestSupport::ScratchFolder folder;
    FakeRegistrar registrar;
    CAlmacore& core = CAlmacore::Instance();
    CHotkeyManager& manager = CHotkeyManager::Instance();
};
}  // namespace

TEST_F(HotkeyCore, FirstStartCopiesTheDefaultsAndReapplyNumbersThemFrom0xC000) {
    Start();
    EXPECT_EQ(TestSupport::ReadFileText(folder / "Data/Hotkeys.xml"), UserFile());
    EXPECT_TRUE(registrar.held.empty());  // nothing is registered before the main program asks
    HotkeyFailRows failed;
    // Ids follow key order: 90 gets 0xC000, 187 gets 0xC001 and 189 gets 0xC002.
    ASSERT_EQ(kOk, core.ReapplyHotkeySet(failed, 1));
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ("0:90/1;1:187/1;2:189/1;", Held());
    // Reapplying again gives the ids back and takes them anew.
    ASSERT_EQ(kOk, core.ReapplyHotkeySet(failed, 0));
    EXPECT_EQ("0:90/1;1:187/1;2:189/1;", Held());
    // A manager that is already running refuses a second Init with a code of its own.
    EXPECT_EQ(kHotkeyManagerStarted, manager.Init(&core));
}

TEST_F(HotkeyCore, AllOrNothingWithATakenKeyRestoresThePreviousSetAndFile) {
    StartWithDefaults();
    std::string fileBefore = UserFile();
    registrar.takenByOthers[{66, 2}] = kHotkeyAlreadyRegistered;
    HotkeyFailRows failed;
    // The last argument 0 asks for all or nothing. Keys 65 and 67 are free, but the refusal of 66
    // undoes the whole set; the fail list names just the refused row, not those taken back with
    // it.
    EXPECT_EQ(1409u, core.SetHotkeyRows({Row(67, 2, 1007), Row(65, 2, 1005), Row(66, 2, 1006)}, failed, 0));
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(66u, failed[0].row.virtualKey);
    EXPECT_EQ(1006u, failed[0].row.action);
    EXPECT_EQ(1409u, failed[0].status);
    EXPECT_EQ("0:90/1;1:187/1;2:189/1;", Held());  // the previous set, renumbered from 0xC000
    EXPECT_EQ(fileBefore, UserFile());
    int registered = 0;
    // The set in memory is the previous one again too: 65 is unknown, and 90 is both known and
    // registered.
    EXPECT_EQ(kNoSuchHotkey, core.QueryHotkey(65, 2, registered));
    EXPECT_EQ(kOk, core.QueryHotkey(90, 1, registered));
    EXPECT_EQ(1, registered);
}

TEST_F(HotkeyCore, KeepGoingKeepsWhatRegisteredAndWritesTheSet) {
    StartWithDefaults();
    registrar.takenByOthers[{66, 2}] = kHotkeyAlreadyRegistered;
    HotkeyFailRows failed;
    // With a last argument of 1 a refused row no longer undoes the others, though its status is
    // still returned.
    EXPECT_EQ(1409u, core.SetHotkeyRows({Row(65, 2, 1005), Row(66, 2, 1006), Row(67, 2, 1007, "x")}, failed, 1));
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(1409u, failed[0].status);
    EXPECT_EQ("0:65/2;2:67/2;", Held());  // one id per entry, the failed one's included
    HotkeyRows rows;
    ASSERT_EQ(kOk, core.GetHotkeyRows(rows, 0));
    // The refused row stays in the set and in the file; it is merely not registered.
    EXPECT_EQ(3u, rows.size());
    CHotkeyInfoSet written;
    ASSERT_EQ(kOk, written.LoadFromFile(folder / "User/Hotkeys.xml"));
    EXPECT_EQ(3u, written.m_mapHotkeyInfos.size());
    // Starts at 1 so that the 0 expected below must have been written by the query.
    int registered = 1;
    EXPECT_EQ(kOk, core.QueryHotkey(66, 2, registered));
    EXPECT_EQ(0, registered);

    // The third one is delivered with its text; the failed one is not.
    bool reachedOwn = true;
    // A hotkey of the set is consumed, so the window's own procedure does not see it. The message
    // for key 66 is passed on, since that entry was never registered.
    Platform::DeliverToSubclassedWindow(WM_HOTKEY_MESSAGE, 0xC002, HotkeyLParam(67, 2), &reachedOwn);
    EXPECT_FALSE(reachedOwn);
    Platform::DeliverToSubclassedWindow(WM_HOTKEY_MESSAGE, 0xC001, HotkeyLParam(66, 2), &reachedOwn);
    EXPECT_TRUE(reachedOwn);
    Pump();
    ASSERT_EQ(1u, g_delivered.size());
    EXPECT_EQ(1007, g_delivered[0].first);
    // The parameters reach the sink as text with a closing zero byte.
    EXPECT_EQ((ByteArray{'x', 0}), g_delivered[0].second);
}

TEST_F(HotkeyCore, AnInvalidSetIsRefusedBeforeAnythingIsUnregistered) {
    StartWithDefaults();
    HotkeyFailRows failed;
    // Keep-going covers refusals by the system, not faulty rows: one row without an action rejects
    // the whole set even with a last argument of 1.
    EXPECT_EQ(3049u, core.SetHotkeyRows({Row(65, 2, 1005), Row(66, 2, 0)}, failed, 1));
    EXPECT_EQ(3048u, core.SetHotkeyRows({Row(0, 0, 1005)}, failed, 0));
    // The counter was not reset after start-up, so this also shows that the first registration had
    // nothing to give back.
    EXPECT_EQ(0, registrar.unregisterCalls);
    EXPECT_EQ("0:90/1;1:187/1;2:189/1;", Held());
}

TEST_F(HotkeyCore, HotkeyEventsAndUnregisteringAll) {
    StartWithDefaults();
    // The id and the key with its modifiers must belong to the same registered entry; the two
    // calls below each get one of them wrong.
    ASSERT_EQ(kOk, manager.OnHotkey(0xC000, HotkeyLParam(90, 1)));
    EXPECT_EQ(kNoSuchHotkey, manager.OnHotkey(0xC001, HotkeyLParam(90, 1)));  // not its id
    EXPECT_EQ(kNoSuchHotkey, manager.OnHotkey(0xC000, HotkeyLParam(90, 2)));  // not in the set
    Pump();
    ASSERT_EQ(1u, g_delivered.size());
    EXPECT_EQ(TempUnlock, g_delivered[0].first);
    EXPECT_EQ(ByteArray{0}, g_delivered[0].second);  // one empty text

    // Gives the ids back but keeps the set. That is why the query still finds key 90, now as
    // unregistered, and why the Reapply at the end can bring it back.
    ASSERT_EQ(kOk, core.UnregisterHotkeySet());
    EXPECT_TRUE(registrar.held.empty());
    int registered = 1;
    EXPECT_EQ(kOk, core.QueryHotkey(90, 1, registered));
    EXPECT_EQ(0, registered);
    EXPECT_EQ(kNoSuchHotkey, manager.OnHotkey(0xC000, HotkeyLParam(90, 1)));
    EXPECT_EQ(kOk, core.UnregisterHotkeySet());  // nothing left to give back
    HotkeyFailRows failed;
    ASSERT_EQ(kOk, core.ReapplyHotkeySet(failed, 0));
    EXPECT_EQ(kOk, manager.OnHotkey(0xC000, HotkeyLParam(90, 1)));
}

TEST_F(HotkeyCore, TheDefaultsFlagReadsTheShippedFile) {
    StartWithDefaults();
    HotkeyFailRows failed;
    ASSERT_EQ(kOk, core.SetHotkeyRows({Row(65, 2, 1005)}, failed, 0));
    HotkeyRows rows;
    // The flag 1 returns the shipped rows and leaves the current set alone, as the one row read
    // back with flag 0 shows.
    ASSERT_EQ(kOk, core.GetHotkeyRows(rows, 1));
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(90u, rows[0].virtualKey);
    ASSERT_EQ(kOk, core.GetHotkeyRows(rows, 0));
    ASSERT_EQ(1u, rows.size());
    Platform::RemoveFile(folder / "Data/Hotkeys.xml");
    // The shipped file is read on each such request, not remembered from the start, so removing it
    // makes the request fail.
    EXPECT_EQ(1005u, core.GetHotkeyRows(rows, 1));
}

TEST_F(HotkeyCore, WithoutAnyHotkeyFileTheCoreDoesNotStart) {
    Platform::RemoveFile(folder / "Data/Hotkeys.xml");
    EXPECT_EQ(1005u, core.Initialize(kWindow, "Velmora", &RecordingSink));
    // A failed start must leave nothing half done: neither core nor manager counts as started, and
    // the window is not hooked.
    EXPECT_FALSE(core.IsInitialized());
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_FALSE(Platform::IsSubclassedForTesting(kWindow));
}

TEST_F(HotkeyCore, AnUnusableUserFileGivesTheDefaultsAndStaysUntilTheNextSave) {
    TestSupport::ScratchFolder scratch;
    CHotkeyInfoSet invalid;
    invalid.ImportRows({Row(65, 2, 0)});
    // Saving does not validate, which makes it possible to write a file that loads but that Check
    // refuses.
    ASSERT_EQ(kOk, invalid.SaveToFile(scratch / "invalid.xml"));
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"entry with action 0", TestSupport::ReadFileText(scratch / "invalid.xml")},
        {"not a document", "<root><m_mapHotkeyInfos>"},
    };
    for (const Case& c : cases) {
        // The folder has to be made by hand because the core has not started yet.
        Platform::MakeDirectory(folder / "User");
        TestSupport::WriteFileText(folder / "User/Hotkeys.xml", c.content);
        // Runs once more for each case to give it an empty delivery list and message queue. It
        // leaves the user file just written in place.
        SetUp();
        Start();
        HotkeyRows rows;
        ASSERT_EQ(kOk, core.GetHotkeyRows(rows, 0)) << c.what;
        EXPECT_EQ(3u, rows.size()) << c.what;
        // The defaults are used in memory while the unusable file stays as it was; the Reapply
        // below is what replaces it.
        EXPECT_EQ(c.content, UserFile()) << c.what;
        EXPECT_LT(0u, LogLinesWith("User\\Hotkeys.xml")) << c.what;
        // Every later apply works, and the file is written again then.
        HotkeyFailRows failed;
        EXPECT_EQ(kOk, core.ReapplyHotkeySet(failed, 0)) << c.what;
        EXPECT_EQ(TestSupport::ReadFileText(folder / "Data/Hotkeys.xml"), UserFile()) << c.what;
        // The core must be shut down before the next case can initialise it again.
        core.Finalize();
        EXPECT_TRUE(registrar.held.empty()) << c.what;
    }
}

TEST_F(HotkeyCore, RollbackFailuresHaveTheirOwnCodes) {
    StartWithDefaults();
    HotkeyFailRows failed;
    // The new set cannot be given back: 3056. The set's first unregistration still worked.
    registrar.takenByOthers[{66, 2}] = kHotkeyAlreadyRegistered;
    // Counting starts anew: calls 1 to 3 give back the defaults, then 65 registers and 66 is
    // refused, and call 4, which should take 65 back, fails.
    registrar.unregisterCalls = 0;
    registrar.failUnregisterAfter = 3;  // the three defaults go, the new set's one does not
    EXPECT_EQ(kHotkeyRollbackUnregisterFailed, core.SetHotkeyRows({Row(65, 2, 1005), Row(66, 2, 1006)}, failed, 0));
    // Lifts the limit so that the Finalize in TearDown is not refused as well.
    registrar.failUnregisterAfter = -1;
}

TEST_F(HotkeyCore, ThePreviousSetThatCannotComeBackGives3057) {
    StartWithDefaults();
    HotkeyFailRows failed;
    registrar.takenByOthers[{66, 2}] = kHotkeyAlreadyRegistered;
    // Start-up already used three calls. From 0, call 1 registers 65, call 2 is refused for 66,
    // and the rollback's calls from the third on fail with 8.
    registrar.registerCalls = 0;
    registrar.failRegisterAfter = 1;  // 65 registers, 66 is taken, the defaults cannot come back
    EXPECT_EQ(kHotkeyRollbackRegisterFailed, core.SetHotkeyRows({Row(65, 2, 1005), Row(66, 2, 1006)}, failed, 0));
    EXPECT_EQ(1u, failed.size());  // the fail rows are the new set's, not the rollback's
    // Key 65 was given back and no default returned, so nothing is left registered.
    EXPECT_EQ("", Held());
}

TEST_F(HotkeyCore, AFileThatCannotBeWrittenRollsBackOrIsReported) {
    StartWithDefaults();
    std::string fileBefore = UserFile();
    // A folder where the file should be: no write can replace it.
    Platform::RemoveFile(folder / "User/Hotkeys.xml");
    Platform::MakeDirectory(folder / "User/Hotkeys.xml");
    HotkeyFailRows failed;
    // The row registers and then the file cannot be written. With 0 that undoes the registration
    // too, and the fail list stays empty because the system refused no row.
    EXPECT_EQ(1003u, core.SetHotkeyRows({Row(65, 2, 1005)}, failed, 0));
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ("0:90/1;1:187/1;2:189/1;", Held());
    EXPECT_NE(std::string::npos, Log().back().find("ERR:Failed to Save HotkeyInfoSet to File,errCode:1003,filepath:"));

    // With 1 the same write failure is still returned, but the new set stays both registered and
    // in memory.
    EXPECT_EQ(1003u, core.SetHotkeyRows({Row(65, 2, 1005)}, failed, 1));
    EXPECT_EQ("0:65/2;", Held());
    HotkeyRows rows;
    core.GetHotkeyRows(rows, 0);
    EXPECT_EQ(1u, rows.size());
}

TEST_F(HotkeyCore, AFailedUnregistrationOfTheCurrentSetStopsTheApply) {
    StartWithDefaults();
    registrar.unregisterCalls = 0;
    // The first call gives back key 90; those for 187 and 189 are refused with 5.
    registrar.failUnregisterAfter = 1;
    HotkeyFailRows failed;
    // Keep-going does not help here: if the old set cannot be given back in full, the new one is
    // not applied.
    EXPECT_EQ(5u, core.SetHotkeyRows({Row(65, 2, 1005)}, failed, 1));
    // Every entry was tried; each failure is logged and the entry stays registered.
    EXPECT_EQ(3, registrar.unregisterCalls);
    EXPECT_EQ(2u, LogLinesWith("ERR:Failed to Unreg Hotkey,errCode:5;"));
    EXPECT_NE(std::string::npos, Log().back().find("ERR:Failed to Unreg Hotkey,errCode:5;Key=189,Shift=1,ActCode=1001"));
    int registered = 0;
    EXPECT_EQ(kOk, core.QueryHotkey(189, 1, registered));
    EXPECT_EQ(1, registered);
    EXPECT_EQ(kOk, core.QueryHotkey(90, 1, registered));
    EXPECT_EQ(0, registered);
    registrar.failUnregisterAfter = -1;
}

TEST_F(HotkeyCore, MoreEntriesThanIdsFailWith3050) {
    StartWithDefaults();
    HotkeyRows rows;
    // The ids run from 0xC000 to 0xFFFF, which is 16384 of them, so the last two of these 16386
    // rows get none. The keys rise from 1000, so those are 17384 and 17385.
    for (uint32_t i = 0; i < 16386; ++i) rows.push_back(Row(1000 + i, 1, 1000));
    HotkeyFailRows failed;
    EXPECT_EQ(kHotkeyNoIdLeft, core.SetHotkeyRows(rows, failed, 0));
    ASSERT_EQ(2u, failed.size());
    EXPECT_EQ(1000u + 16384, failed[0].row.virtualKey);
    EXPECT_EQ(kHotkeyNoIdLeft, failed[1].status);
    // The ids taken by the oversized set were given back first, so the defaults start at 0xC000
    // again.
    EXPECT_EQ("0:90/1;1:187/1;2:189/1;", Held());
}

TEST_F(HotkeyCore, TheManagerOutsideItsLifetime) {
    HotkeyRows rows;
    HotkeyFailRows failed;
    int registered = 0;
    // SetUp does not start the core, so the manager must refuse these calls and not touch the
    // registrar or a file.
    EXPECT_EQ(kHotkeyManagerNotStarted, manager.SetRows(rows, failed, 0));
    EXPECT_EQ(kHotkeyManagerNotStarted, manager.Reapply(failed, 0));
    EXPECT_EQ(kHotkeyManagerNotStarted, manager.UnregisterAll());
    EXPECT_EQ(kHotkeyManagerNotStarted, manager.GetRows(rows, 0));
    EXPECT_EQ(kHotkeyManagerNotStarted, manager.QueryRegistered(90, 1, registered));
    EXPECT_EQ(kHotkeyManagerNotStarted, manager.OnHotkey(0xC000, HotkeyLParam(90, 1)));
    EXPECT_EQ(kNoCoreObject, manager.Init(nullptr));

    // Finalize gives every hotkey back and writes nothing.
    StartWithDefaults();
    TestSupport::WriteFileText(folder / "User/Hotkeys.xml", "kept");
    core.Finalize();
    EXPECT_TRUE(registrar.held.empty());
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ("kept", UserFile());
}

TEST_F(HotkeyCore, TheHotkeyActionsOnTheWire) {
    StartWithDefaults();
    registrar.takenByOthers[{66, 2}] = kHotkeyAlreadyRegistered;
    CByteStream in, out;
    // The request is a mode byte and a row count, then for each row the key, modifiers and action
    // as longs and the parameters as text.
    in.PutByte(7).PutLong(2);  // any non-zero mode keeps going
    in.PutLong(65).PutLong(2).PutLong(1005).PutString("");
    in.PutLong(66).PutLong(2).PutLong(1006).PutString("p");
    EXPECT_EQ(1409u, core.Action(SetHotkeyList, in, out));
    uint32_t count = 0, key = 0, shift = 0, action = 0, status = 0;
    std::string params;
    // The answer is the number of refused rows, then each row in the request's layout followed by
    // its status.
    out.GetLong(count).GetLong(key).GetLong(shift).GetLong(action).GetString(params).GetLong(status);
    EXPECT_EQ(1u, count);
    EXPECT_EQ(66u, key);
    EXPECT_EQ("p", params);
    EXPECT_EQ(1409u, status);
    // Nothing follows the one refused row, so the row for key 65 that did register is not listed.
    EXPECT_EQ(0u, out.Remaining());

    CByteStream query, answer;
    query.PutLong(65).PutLong(2);
    ASSERT_EQ(kOk, core.Action(IsHotkeyRegistered, query, answer));
    // Key 65 is still registered because the mode 7 kept it when 66 was refused.
    EXPECT_EQ(ByteArray{1}, answer.Bytes());
}

TEST_F(HotkeyCore, TheFailListsAreAnsweredOnFailureToo) {
    StartWithDefaults();
    // Another program took Alt+Z (TempUnlock, no parameters) in the meantime.
    registrar.takenByOthers[{90, 1}] = kHotkeyAlreadyRegistered;
    CByteStream in, out;
    in.PutByte(1);  // keep what registers
    EXPECT_EQ(1409u, core.Action(ReapplyHotkeys, in, out));
    // Longs go low byte first: one row, key 90, modifiers 1, then 0xE8, 3 for action 1000, a
    // single 0 for the empty text, and 0x81, 5 for status 1409.
    EXPECT_EQ((ByteArray{1, 0, 0, 0, 90, 0, 0, 0, 1, 0, 0, 0, 0xE8, 3, 0, 0, 0, 0x81, 5, 0, 0}), out.Bytes());

    // A count the request cannot hold is refused before anything is asked, with an empty list.
    CByteStream huge, none;
    // Announces 0x40000000 rows and sends none, so the count has to be checked against the bytes
    // that are left before any row is read. The answer still carries a count of 0, so a caller can
    // read it like any other.
    huge.PutByte(0).PutLong(0x40000000);
    EXPECT_EQ(kBadRequestCount, core.Action(SetHotkeyList, huge, none));
    EXPECT_EQ((ByteArray{0, 0, 0, 0}), none.Bytes());
}
#endif
