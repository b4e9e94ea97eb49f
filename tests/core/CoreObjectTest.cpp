/*
 * Drives the core object before and after it is started. The first tests rely on the shared
 * instance not being initialized, so the StartedCore fixture starts it before a test and finalizes
 * it afterwards. Events take two steps: PostEvent keeps the bytes and posts a message, then Pump
 * hands that message to the subclassed window, and the core passes the bytes to RecordingSink. The
 * fixture and the auto-run test use replaceable platform functions and are built for targets other
 * than Windows.
 */
#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "common/WindowMessages.h"
#include "CAlmacore.h"
#include "Log.h"
#include "TestSupport.h"
#include "platform/Platform.h"

using namespace Calendar;

TEST(DispatchAction, StatusesOfCodesWithoutAHandler) {
    CAlmacore& core = CAlmacore::Instance();
    struct Case {
        int32_t code;
        // Code 0 has a status of its own; the negative codes and those above the known range share
        // another. INT32_MIN is there because it has no positive counterpart, so negating it would
        // overflow.
        Status status;
    } cases[] = {{0, kInvalidAction}, {61, kUnknownAction}, {-2, kUnknownAction}, {1000, kUnknownAction},
                 {INT32_MIN, kUnknownAction}};
    for (const auto& c : cases) {
        CByteStream in, out;
        EXPECT_EQ(c.status, DispatchAction(core, c.code, in, out)) << c.code;
        EXPECT_EQ(1, out.Empty());
    }
}

TEST(CoreObject, OperationsThatNeedTheStartedCoreAnswer2003) {
    CAlmacore& core = CAlmacore::Instance();
    // A core left running by another test would make the checks below meaningless, so stop here in
    // that case.
    ASSERT_FALSE(core.IsInitialized());
    CByteStream in, out;
    in.PutLong(5);
    EXPECT_EQ(kNotInitialized, core.Action(SolarToLunar, in, out));
    // The refusal comes before the argument is read: the offset is still 0 and the answer stays
    // empty.
    EXPECT_EQ(0u, in.GetOffset());
    EXPECT_EQ(1, out.Empty());
    EXPECT_EQ(kNotInitialized, core.PostEvent(DateChanged, in));
    uint32_t major = 0, minor = 0;
    EXPECT_EQ(kNotInitialized, core.GetOSVersion(major, minor));
    HotkeyFailRows failed;
    EXPECT_EQ(kNotInitialized, core.ReapplyHotkeySet(failed, 0));
    EXPECT_EQ(kNotInitialized, core.RegisterLooperTask(1, nullptr, nullptr));
}

TEST(CoreObject, ModulePathFolderEndsInASeparator) {
    CAlmacore& core = CAlmacore::Instance();
    std::string full = core.GetModulePath(1);
    std::string folder = core.GetModulePath(0);
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.back() == '\\' || folder.back() == '/');
    // Finding the folder at position 0 means it is a prefix of the full path, so a file name can
    // be appended to it directly.
    EXPECT_EQ(0u, full.find(folder));
    EXPECT_EQ(kEmptyHelpPath, core.OpenHelpFile("", nullptr));
}

#ifndef _WIN32
namespace {
// The core takes a plain function as its callback, so the deliveries have to be kept outside the
// fixture, and SetUp must empty the list between tests.
std::vector<std::pair<int32_t, ByteArray>> g_delivered;
uint32_t RecordingSink(int32_t code, CByteStream& stream) {
    g_delivered.push_back({code, stream.Bytes()});
    return 0;
}

// Runs the core in a scratch folder. The executable path is replaced before Initialize because the
// core places its log file relative to that folder, and messages left by earlier tests are thrown
// away first.
struct StartedCore : ::testing::Test {
    void SetUp() override {
        Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
        TestSupport::InstallShippedData(folder.path());
        Platform::TakePostedMessages();
        g_delivered.clear();
        ASSERT_EQ(kOk, CAlmacore::Instance().Initialize(kWindow, "Velmora", &RecordingSink));
    }
    void TearDown() override {
        // Some tests have already finalized the core themselves, so this call must also work on a
        // stopped one.
        CAlmacore::Instance().Finalize();
        Platform::OverrideExecutablePathForTesting("");
        Platform::FailPostsForTesting(0);
        // Starting the core moved the log path into the scratch folder; put the default back
        // before that folder goes away.
        SetCoreLogPath(".\\AlmCore.log");
        CLogManager::Instance().Reset();
    }
    // Runs every message "posted" so far through the host window procedure.
    void Pump() {
        for (const auto& m : Platform::TakePostedMessages())
            Platform::DeliverToSubclassedWindow(m.message, m.wParam, m.lParam, nullptr);
    }
    static const Platform::WindowHandle kWindow = 0x1234;
    TestSupport::ScratchFolder folder;
};
}  // namespace

TEST_F(StartedCore, StartsOnceAndBindsTheWindow) {
    CAlmacore& core = CAlmacore::Instance();
    EXPECT_TRUE(core.IsInitialized());
    EXPECT_EQ("Velmora", core.GetProductName());
    EXPECT_TRUE(Platform::IsSubclassedForTesting(kWindow));
    EXPECT_EQ(kAlreadyInitialized, core.Initialize(kWindow, "Velmora", &RecordingSink));
    EXPECT_EQ(folder.path() + ".\\AlmCore.log", CoreLogPath());
    core.Finalize();
    EXPECT_FALSE(Platform::IsSubclassedForTesting(kWindow));
    // Finalize has to come first, or both calls would answer that the core is already initialized.
    // An empty product name and a missing callback have separate statuses, and neither attempt
    // leaves the core started.
    EXPECT_EQ(2010u, core.Initialize(kWindow, "", &RecordingSink));
    EXPECT_EQ(2006u, core.Initialize(kWindow, "Velmora", nullptr));
    EXPECT_FALSE(core.IsInitialized());
}

TEST_F(StartedCore, AnEventCarriesAllItsBytesWhateverTheReadOffset) {
    CByteStream event;
    event.PutLong(7).PutString("x");
    uint32_t ignored;
    // Reads 4 of the 6 bytes. The event must still arrive with all 6, and the caller's offset must
    // stay at 4.
    event.GetLong(ignored);
    ASSERT_EQ(kOk, CAlmacore::Instance().PostEvent(DateChanged, event));
    EXPECT_EQ(4u, event.GetOffset());
    Pump();
    ASSERT_EQ(1u, g_delivered.size());
    EXPECT_EQ(DateChanged, g_delivered[0].first);
    EXPECT_EQ(event.Bytes(), g_delivered[0].second);
    EXPECT_EQ(0u, CAlmacore::Instance().PendingEventCount());
}

TEST_F(StartedCore, AForgedNotifyFindsNoEventAndDoesNothing) {
    // Starts as true so that the false below must come from the delivery: the unmatched
    // notification is swallowed and does not reach the window's own procedure.
    bool reachedOwn = true;
    Platform::DeliverToSubclassedWindow(WM_CORE_NOTIFY, DateChanged, 0x7FFF1234, &reachedOwn);
    EXPECT_FALSE(reachedOwn);
    EXPECT_TRUE(g_delivered.empty());
    // lParam 0 is the main program's own use of the message.
    Platform::DeliverToSubclassedWindow(WM_CORE_NOTIFY, DateChanged, 0, &reachedOwn);
    EXPECT_TRUE(reachedOwn);
    EXPECT_TRUE(g_delivered.empty());
}

TEST_F(StartedCore, AFailedPostLeavesNoEventBehind) {
    Platform::FailPostsForTesting(1816);  // ERROR_NOT_ENOUGH_QUOTA
    CByteStream event;
    EXPECT_EQ(1816u, CAlmacore::Instance().PostEvent(DateChanged, event));
    // No message will ever arrive to collect the event, so PostEvent has to remove it again before
    // returning the platform's error code.
    EXPECT_EQ(0u, CAlmacore::Instance().PendingEventCount());
}

TEST_F(StartedCore, OtherMessagesReachTheCallbackAsWindowMessage) {
    bool reachedOwn = false;
    Platform::DeliverToSubclassedWindow(0x0201, 0x11, 0x22, &reachedOwn);
    EXPECT_TRUE(reachedOwn);  // the callback left the handled byte at 0
    ASSERT_EQ(1u, g_delivered.size());
    EXPECT_EQ(WindowMessage, g_delivered[0].first);
    CByteStream s;
    s.Bytes() = g_delivered[0].second;
    uint32_t message = 0, wParam = 0, lParam = 0;
    s.GetLong(message).GetLong(wParam).GetLong(lParam);
    EXPECT_EQ(0x0201u, message);
    EXPECT_EQ(0x11u, wParam);
    EXPECT_EQ(0x22u, lParam);
    // The three values take 12 bytes; 4 more follow them, among them the handled byte, which the
    // callback could set to keep the message from the window.
    EXPECT_EQ(16u, s.Size());
}

TEST(AutoRun, WritesTheQuotedPathOnceAndDeletesIt) {
    Platform::ResetRegistryForTesting();
    // The path contains a space, so the stored command needs quotes; without them it could be
    // split after "/opt/My".
    Platform::OverrideExecutablePathForTesting("/opt/My Programs/Velmora.exe");
    CAlmacore& core = CAlmacore::Instance();
    // The first call finds no Run key and must not create a value in a key it just made.
    EXPECT_EQ(kGenericFailure, core.SetAutoRun(1, 1));
    EXPECT_EQ(kOk, core.SetAutoRun(1, 1));
    // Repeating the call with the value already in place also succeeds.
    EXPECT_EQ(kOk, core.SetAutoRun(1, 1));
    Platform::RegistryKey key;
    bool created;
    ASSERT_EQ(0u, Platform::RegistryOpenOrCreate(Platform::kCurrentUser,
                                                 "Software\\Microsoft\\windows\\currentVersion\\Run\\", key, created));
    std::string data;
    EXPECT_EQ(0u, Platform::RegistryReadString(key, core.GetProductName(), data));
    EXPECT_EQ("\"/opt/My Programs/Velmora.exe\"", data);
    EXPECT_EQ(kOk, core.SetAutoRun(0, 1));
    EXPECT_FALSE(Platform::RegistryValueExists(key, core.GetProductName()));
    // Switching auto-run off when the value is already gone counts as success too.
    EXPECT_EQ(kOk, core.SetAutoRun(0, 1));
    Platform::RegistryClose(key);
    Platform::OverrideExecutablePathForTesting("");
}
#endif
