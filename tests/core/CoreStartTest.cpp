// The core's start and stop against a real program folder, and the start-up and settings
// actions that need the started core (native: the fake host window of the platform seam).
#include <gtest/gtest.h>

#include <filesystem>

#include "common/ActionCodes.h"
#include "ActiveDesktop.h"
#include "BottomWindowHook.h"
#include "CAlmacore.h"
#include "CDisplayStatus.h"
#include "CFestaManager.h"
#include "CLunarTable.h"
#include "DesktopPlacement.h"
#include "FakeDesktopWindows.h"
#include "Log.h"
#include "StartedServices.h"
#include "TestSupport.h"
#include "platform/Platform.h"

#ifndef _WIN32
using namespace Calendar;

namespace {
uint32_t QuietSink(int32_t, CByteStream&) { return 0; }

struct CoreStart : ::testing::Test {
    void SetUp() override {
        Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
        TestSupport::InstallShippedData(folder.path());
        Platform::TakePostedMessages();
        TestSupport::ResetStartedServices();
    }
    void TearDown() override {
        core.Finalize();
        UseDesktopWindowsForTesting(nullptr);
        TestSupport::ResetStartedServices();
        Platform::OverrideExecutablePathForTesting("");
        SetCoreLogPath(".\\AlmCore.log");
        CLogManager::Instance().Reset();
    }
    Status Start() { return core.Initialize(kWindow, "Velmora", &QuietSink); }
    bool UserFileExists(const char* name) { return std::filesystem::exists(folder / (std::string("User/") + name)); }
    Status Ask(int32_t code, const ByteArray& request, ByteArray* answer = nullptr) {
        CByteStream in, out;
        in.Bytes() = request;
        Status status = core.Action(code, in, out);
        if (answer) *answer = out.Bytes();
        return status;
    }
    ByteArray DisplayRequest(const CDisplayStatus& record, bool withPosition) {
        CByteStream wire;
        record.PutWire(wire);
        ByteArray bytes = wire.Bytes();
        if (!withPosition) bytes.erase(bytes.begin(), bytes.begin() + 8);
        return bytes;
    }
    CDisplayStatus StoredDisplay() {
        CDisplayStatus stored(core);
        EXPECT_EQ(kOk, stored.LoadFromStorage());
        return stored;
    }

    static constexpr Platform::WindowHandle kWindow = 0x1234;
    TestSupport::ScratchFolder folder;
    CAlmacore& core = CAlmacore::Instance();
};
}  // namespace

TEST_F(CoreStart, FirstStartMakesTheUserFilesAndPlacesTheWindow) {
    ASSERT_FALSE(UserFileExists("Festivals.dat"));
    ASSERT_EQ(kOk, Start());
    for (const char* name : {"Festivals.dat", "RelayFestivals.dat", "Hotkeys.xml"}) EXPECT_TRUE(UserFileExists(name)) << name;
    EXPECT_TRUE(CLunarTable::Instance().IsInitialized());
    EXPECT_TRUE(BottomWindowHook().IsBound());
    // The defaults centre the 200 x 160 window on the 1024 x 768 screen.
    int32_t x = 0, y = 0;
    ASSERT_EQ(kOk, core.GetHostWindowRect(&x, &y, nullptr, nullptr));
    EXPECT_EQ(412, x);
    EXPECT_EQ(304, y);

    core.Finalize();
    EXPECT_FALSE(BottomWindowHook().IsBound());
    EXPECT_EQ(0u, SharedBottomWindowHookValues().notify);
    EXPECT_FALSE(Platform::IsSubclassedForTesting(kWindow));
    // A second start in the same process finds the tables and the store ready.
    EXPECT_EQ(kOk, Start());
    EXPECT_EQ(kAlreadyInitialized, Start());
}

TEST_F(CoreStart, AFailedStartUndoesEverythingAndLeavesItsReasonOnDisk) {
    TestSupport::FakeDesktopWindows windows;
    windows.AddShell(true);
    UseDesktopWindowsForTesting(&windows);
    const std::string table = folder / "Data/LunarTable.dat";
    const std::string kept = folder / "LunarTable.kept";
    std::filesystem::rename(table, kept);

    // The default z-order puts the window onto the desktop before the table is missed.
    Status status = Start();
    EXPECT_NE(kOk, status);
    EXPECT_FALSE(core.IsInitialized());
    EXPECT_FALSE(Platform::IsSubclassedForTesting(kWindow));
    EXPECT_FALSE(BottomWindowHook().IsBound());
    EXPECT_FALSE(CDesktopPlacement::Instance().IsOnDesktop());
    EXPECT_EQ(0u, windows.windows[kWindow].owner);
    std::string log = TestSupport::ReadFileText(folder / "AlmCore.log");
    EXPECT_NE(std::string::npos, log.find("ERR: Action SysInitialize Failed,errCode = 0x")) << log;

    std::filesystem::rename(kept, table);
    EXPECT_EQ(kOk, Start());
    EXPECT_TRUE(CDesktopPlacement::Instance().IsOnDesktop());
}

TEST_F(CoreStart, SettingsActionsOnTheWire) {
    TestSupport::FakeDesktopWindows windows;  // the z-order of a save is applied for real
    windows.AddShell(true);
    UseDesktopWindowsForTesting(&windows);
    ASSERT_EQ(kOk, Start());
    ByteArray answer;
    EXPECT_EQ(kOk, Ask(GetAppConfig, {1}, &answer));
    EXPECT_EQ((ByteArray{0, 1, 1, 0, 4, 1, 0, 0}), answer);

    CDisplayStatus defaults(core);
    defaults.SetDefaults();
    EXPECT_EQ(kOk, Ask(GetDisplayStatus, {1}, &answer));
    EXPECT_EQ(DisplayRequest(defaults, true), answer);
    EXPECT_EQ(kOk, Ask(GetDisplayStatus, {0}, &answer)) << "no file yet: the defaults";
    EXPECT_EQ(DisplayRequest(defaults, true), answer);

    // A preview applies without saving.
    CDisplayStatus changed = defaults;
    changed.m_byZOrder = kZOrderNormal;
    changed.m_blRelayFestivalFirst = 1;
    ByteArray request{1};
    ByteArray fields = DisplayRequest(changed, false);
    request.insert(request.end(), fields.begin(), fields.end());
    EXPECT_EQ(kOk, Ask(SetDisplayStatus, request));
    EXPECT_FALSE(UserFileExists("Display.xml"));
    EXPECT_TRUE(CFestaManager::Instance().RelayFestivalFirst());

    // Saved for real, with the window's own position whatever the request says.
    ASSERT_TRUE(Platform::MoveSubclassedWindowForTesting(kWindow, 33, 44, 200, 160));
    request[0] = 0;
    EXPECT_EQ(kOk, Ask(SetDisplayStatus, request));
    CDisplayStatus stored = StoredDisplay();
    EXPECT_EQ(33, stored.m_iPosX);
    EXPECT_EQ(44, stored.m_iPosY);
    EXPECT_EQ(kZOrderNormal, stored.m_byZOrder);

    // Saved at exit with the given position, and nothing moves.
    changed.m_iPosX = 5;
    changed.m_iPosY = 6;
    EXPECT_EQ(kOk, Ask(SaveDisplayStatus, DisplayRequest(changed, true)));
    stored = StoredDisplay();
    EXPECT_EQ(5, stored.m_iPosX);
    EXPECT_EQ(6, stored.m_iPosY);
    int32_t x = 0;
    core.GetHostWindowRect(&x, nullptr, nullptr, nullptr);
    EXPECT_EQ(33, x);
}

TEST_F(CoreStart, EveryCodeHasAHandlerOfItsOwn) {
    ASSERT_EQ(kOk, Start());
    // An empty rule text is the splitter's generic failure by design: these get a real request.
    CDisplayStatus defaults(core);
    defaults.SetDefaults();
    ByteArray preview{1};
    ByteArray fields = DisplayRequest(defaults, false);
    preview.insert(preview.end(), fields.begin(), fields.end());
    CByteStream rule;
    rule.PutString(defaults.m_strFestaRestrainRule);
    for (int32_t code = kFirstActionCode; code <= kLastActionCode; ++code) {
        // 0 is no code; SetAutoStart answers the generic failure for a Run key it had to create.
        if (code == 0 || code == SetAutoStart) continue;
        CByteStream in, out;
        if (code == SetDisplayStatus) in.Bytes() = preview;
        if (code == ParseFestaRestrainRule) in = rule;
        EXPECT_NE(kGenericFailure, DispatchAction(core, code, in, out)) << code;
    }
}

TEST_F(CoreStart, DesktopQuestionsOnTheWire) {
    TestSupport::FakeDesktopWindows windows;
    Platform::WindowHandle progman = windows.AddShell(true);
    UseDesktopWindowsForTesting(&windows);
    ASSERT_EQ(kOk, Start());
    ByteArray answer;
    EXPECT_EQ(kRequestNotEmpty, Ask(GetEmbedParent, {0}, &answer));
    EXPECT_TRUE(answer.empty());

    // The default z-order is the desktop: the shell's list window, desktop mode.
    Platform::WindowHandle defView = windows.FindChildWindow(progman, "SHELLDLL_DefView");
    EXPECT_EQ(kOk, Ask(GetEmbedParent, {}, &answer));
    EXPECT_EQ((ByteArray{static_cast<uint8_t>(defView), static_cast<uint8_t>(defView >> 8), 0, 0, 1}), answer);
    EXPECT_EQ(kOk, Ask(RefreshDesktopWindow, {}));

    // Any other z-order: the desktop window itself.
    CDisplayStatus normal(core);
    normal.SetDefaults();
    normal.m_byZOrder = kZOrderNormal;
    ASSERT_EQ(kOk, normal.SaveOrApply(kConfigSaveOnly));
    EXPECT_EQ(kOk, Ask(GetEmbedParent, {}, &answer));
    EXPECT_EQ((ByteArray{0x10, 0, 0, 0, 0}), answer);

    // Natively there is no Active Desktop object.
    EXPECT_EQ(kNoActiveDesktopObject, Ask(IsActiveDesktopOn, {}, &answer));
    EXPECT_TRUE(answer.empty());
    UseDesktopWindowsForTesting(nullptr);
    EXPECT_EQ(kNoProgmanWindow, Ask(RefreshDesktopWindow, {}));
}
#endif
