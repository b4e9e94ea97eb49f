/*
 * Checks how CDesktopPlacement moves the host window between the normal, topmost and desktop
 * modes, and how CBottomWindowHook keeps its shared values. The Placement tests run against a fake
 * window system and a fake core: a test picks a Windows version, applies a mode, then reads the
 * window's parent or owner, the log of calls and the returned status. The version decides whether
 * the desktop mode sets an owner or sets a parent together with a repaint hook. The placement and
 * the hook are process-wide objects, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "BottomWindowHook.h"
#include "DesktopPlacement.h"
#include "FakeCore.h"
#include "FakeDesktopWindows.h"
#include "CoreLogCapture.h"
#include "TestSupport.h"
#include "WinVersion.h"

using namespace Calendar;
using TestSupport::FakeCore;
using TestSupport::FakeDesktopWindows;

namespace {
typedef Platform::WindowHandle WindowHandle;
const CWinVersion kOwnerModeVersion = kWindows7;
const CWinVersion kChildModeVersion = kWindowsXP;

struct Placement : ::testing::Test {
    FakeDesktopWindows shell;
    FakeCore core;
    WindowHandle host = 0, progman = 0, defView = 0;
    TestSupport::CoreLogCapture log;

    void SetUp() override {
        // The fake has to be in place before anything is reset or applied, because the placement
        // and the hook reach windows through it.
        UseDesktopWindowsForTesting(&shell);
        ResetBottomWindowHookForTesting();
        CDesktopPlacement::Instance().ResetForTesting();
        host = shell.Add("VelmoraMain", "Velmora");
        core.host = host;
    }
    // The fake is withdrawn last: the resets still run against it, and no pointer to it may remain
    // once the fixture destroys it.
    void TearDown() override {
        ResetBottomWindowHookForTesting();
        CDesktopPlacement::Instance().ResetForTesting();
        UseDesktopWindowsForTesting(nullptr);
    }
    // Keeps the handles for the assertions. The lookup here also raises shell.childLookups, so
    // tests compare that counter with an earlier reading and not with a fixed number.
    void AddShell(bool withDefView) {
        progman = shell.AddShell(withDefView);
        defView = withDefView ? shell.FindChildWindow(progman, "SHELLDLL_DefView") : 0;
    }
    Status Apply(uint8_t mode) { return CDesktopPlacement::Instance().ApplyZOrder(mode, core); }
    // Uses the same format as the fake's log, so a handle of 0x100 gives "100" and can be pasted
    // into an expected call.
    std::string Hex(uintptr_t value) {
        char text[32];
        std::snprintf(text, sizeof text, "%zx", static_cast<size_t>(value));
        return text;
    }
    bool Logged(const std::string& text) { return log.LinesWith(text) > 0; }
    // Gives calls.size() when the call is absent, so "less than size" proves presence and a
    // missing call can never pass as an earlier one.
    static size_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return i;
        return calls.size();
    }
};
}  // namespace

TEST(WinVersion, ComparesMajorFirstAndChoosesTheEmbeddingMode) {
    EXPECT_TRUE(kWindowsXP < kWindowsVista);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    EXPECT_TRUE((CWinVersion{5, 2}) > kWindowsXP);
    // The minor number 90 is far above 0, yet 4.90 ranks lower because the major number decides
    // first.
    EXPECT_TRUE((CWinVersion{4, 90}) < kWindows2000);
    EXPECT_TRUE(kWindows8 >= kWindows8 && kWindows8 <= kWindows8 && kWindows8 == kWindows8);
    EXPECT_TRUE(kWindows7 != kWindows8);
    // The choice is not one threshold: 5.0 uses owner mode, 5.1 and 5.2 do not, and from 6.0 on it
    // is owner mode again.
    struct Case {
        CWinVersion version;
        bool owner;
    } cases[] = {{{4, 0}, true},  {{5, 0}, true},  {{5, 1}, false}, {{5, 2}, false},
                 {{6, 0}, true},  {{6, 1}, true},  {{6, 2}, true},  {{10, 0}, true}};
    for (const auto& c : cases) EXPECT_EQ(c.owner, UsesOwnerMode(c.version)) << c.version.major << "." << c.version.minor;
}

TEST_F(Placement, AModeAboveTwoIsRefusedAndTouchesNothing) {
    AddShell(true);
    EXPECT_EQ(kBadZOrder, Apply(3));
    // 255 is the largest value the uint8_t parameter can carry, so both ends of the refused range
    // are tried.
    EXPECT_EQ(kBadZOrder, Apply(255));
    EXPECT_TRUE(shell.TakeCalls().empty());
    EXPECT_TRUE(core.exStyleCalls.empty());
}

TEST_F(Placement, OwnerModeOwnsTheWindowByTheListWindowAndTwoToOneRestoresItBeforeTopmost) {
    core.version = kOwnerModeVersion;
    AddShell(true);
    // A non-zero owner from before lets the test tell a real restore from a plain reset to 0.
    WindowHandle previousOwner = shell.Add("Owner", "previous");
    shell.windows[host].owner = previousOwner;

    ASSERT_EQ(kOk, Apply(kZOrderDesktop));
    EXPECT_EQ(defView, shell.windows[host].owner);
    EXPECT_EQ(0u, shell.windows[host].parent);
    EXPECT_FALSE(BottomWindowHook().IsInstalled());
    // The window leaves the taskbar while hidden.
    std::vector<std::string> calls = shell.TakeCalls();
    // With the fixture's handles this is "owner 100=120": host 0x100, Progman 0x110, list window
    // 0x120. The owner is written last, after the style changes and the hiding.
    EXPECT_EQ("owner " + Hex(host) + "=" + Hex(defView), calls.back());
    // The first two entries are the pair that leaving the desktop mode yields further down, so the
    // mode is undone first even when it was not in force. The last two belong to the desktop mode
    // itself.
    EXPECT_EQ((std::vector<std::string>{"-80", "+40000", "-40000", "+80"}), core.exStyleCalls);
    core.exStyleCalls.clear();

    ASSERT_EQ(kOk, Apply(kZOrderTopmost));
    calls = shell.TakeCalls();
    size_t restored = IndexOf(calls, "owner " + Hex(host) + "=" + Hex(previousOwner));
    size_t topmost = IndexOf(calls, "topmost " + Hex(host));
    ASSERT_LT(restored, calls.size());
    ASSERT_LT(topmost, calls.size());
    EXPECT_LT(restored, topmost);
    // Were "notopmost" missing, its index would be calls.size(), which is above the index of
    // "topmost", and the check would fail.
    EXPECT_LT(IndexOf(calls, "notopmost " + Hex(host)), topmost);
    EXPECT_EQ((std::vector<std::string>{"-80", "+40000"}), core.exStyleCalls);
    EXPECT_EQ(previousOwner, shell.windows[host].owner);
}

// Zero is a valid former owner, so the placement must remember separately that something was saved
// and cannot take 0 to mean "nothing to restore".
TEST_F(Placement, AnOwnerOfZeroIsRestoredToo) {
    core.version = kOwnerModeVersion;
    AddShell(true);
    ASSERT_EQ(kOk, Apply(kZOrderDesktop));
    ASSERT_EQ(defView, shell.windows[host].owner);
    ASSERT_EQ(kOk, Apply(kZOrderNormal));
    EXPECT_EQ(0u, shell.windows[host].owner);
    shell.TakeCalls();
    // Restored once: a second normal apply has nothing to give back.
    ASSERT_EQ(kOk, Apply(kZOrderNormal));
    // Not found equals the size of the same list, so this asserts that no owner write to 0 was
    // logged.
    EXPECT_EQ(shell.calls.size(), IndexOf(shell.calls, "owner " + Hex(host) + "=0"));
}

TEST_F(Placement, ChildModeParentsTheWindowAndHooksTheListWindowsThread) {
    core.version = kChildModeVersion;
    AddShell(true);
    // Binding comes first, since the desktop mode in child mode installs the hook and an unbound
    // hook refuses.
    ASSERT_EQ(kOk, BottomWindowHook().BindHost(host));

    ASSERT_EQ(kOk, Apply(kZOrderDesktop));
    EXPECT_EQ(defView, shell.windows[host].parent);
    EXPECT_EQ(0u, shell.windows[host].owner);
    SharedHookValues& shared = SharedBottomWindowHookValues();
    EXPECT_NE(0u, shared.hook);
    EXPECT_EQ(defView, shared.watched);
    EXPECT_EQ(host, shared.notify);

    // Applying the same mode again first brings the window back, so the hook is set anew.
    ASSERT_EQ(kOk, Apply(kZOrderDesktop));
    EXPECT_EQ(defView, shell.windows[host].parent);

    // Leaving the mode clears the hook and the watched window but keeps the notify window, as the
    // host stays bound for the next install.
    ASSERT_EQ(kOk, Apply(kZOrderNormal));
    EXPECT_EQ(0u, shell.windows[host].parent);
    EXPECT_EQ(0u, shared.hook);
    EXPECT_EQ(0u, shared.watched);
    EXPECT_EQ(host, shared.notify);
}

TEST_F(Placement, AFailedHookIsLoggedAndReported) {
    core.version = kChildModeVersion;
    AddShell(true);
    // Not bound: the hook refuses.
    EXPECT_EQ(kHookNotBound, Apply(kZOrderDesktop));
    // The parent is set before the hook is tried, and a hook failure does not take it back.
    EXPECT_EQ(defView, shell.windows[host].parent);
    EXPECT_TRUE(Logged("ERR: Set Bottom Window Hook Failed,errCode = 0x1195"));

    ASSERT_EQ(kOk, BottomWindowHook().BindHost(host));
    shell.failHook = 1428;  // ERROR_HOOK_NEEDS_HMOD
    EXPECT_EQ(1428u, Apply(kZOrderDesktop));
    // A hook that could not be set must not leave a watched window behind in the shared values.
    EXPECT_EQ(0u, SharedBottomWindowHookValues().watched);
}

TEST_F(Placement, FailuresOfTheWindowCallsArePassedOn) {
    AddShell(true);
    // The version is read before any window is touched, even for the normal mode, so a failure
    // there leaves the call log empty.
    core.versionStatus = kNotInitialized;
    EXPECT_EQ(kNotInitialized, Apply(kZOrderDesktop));
    EXPECT_EQ(kNotInitialized, Apply(kZOrderNormal));
    EXPECT_TRUE(shell.TakeCalls().empty());
    core.versionStatus = 0;

    core.version = kChildModeVersion;
    shell.failParent = 1400;
    // In child mode the normal mode also writes the parent, to detach the window, and so can fail
    // there.
    EXPECT_EQ(1400u, Apply(kZOrderNormal));
    shell.failParent = 0;

    core.version = kOwnerModeVersion;
    shell.failTopmost = 5;
    EXPECT_EQ(5u, Apply(kZOrderTopmost));
    // Each failure is cleared before the next one is set, so the status can come from one call
    // only.
    shell.failTopmost = 0;
    shell.failOwner = 1400;
    EXPECT_EQ(1400u, Apply(kZOrderDesktop));
}

TEST_F(Placement, WithoutProgmanThereIsNoDesktopMode) {
    core.version = kOwnerModeVersion;
    EXPECT_EQ(kNoProgmanWindow, Apply(kZOrderDesktop));
    // The returned status is the placement's own, while the log carries the system error: the fake
    // fails this search with 1400, which is 0x578.
    EXPECT_TRUE(Logged("ERR: Find \"Progman\" Win Failed,errCode = 0x578"));
    EXPECT_EQ(0u, shell.windows[host].owner);
}

TEST_F(Placement, WithoutDefViewTheSearchWaitsAboutHalfASecondThenAnswersProgmanFromTheCache) {
    AddShell(false);
    // Starting from a handle that does not exist shows that the search really writes its result.
    WindowHandle window = 1;
    ASSERT_EQ(kOk, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0));
    EXPECT_EQ(progman, window);
    EXPECT_GE(shell.sleptMs, CDesktopPlacement::kDefViewWaitMs);
    EXPECT_LE(shell.sleptMs, CDesktopPlacement::kDefViewWaitMs + 1);
    // The error is 0x0 because the fake's child search sets the last error to 0 when it finds
    // nothing.
    EXPECT_TRUE(Logged("ERR: Find \"SHELLDLL_DefView\" Win Failed,Retry=500, errCode = 0x0"));
    EXPECT_EQ("showna " + Hex(host), shell.TakeCalls().front());

    // The fallback to Progman is cached too. Without that, each later search would wait the half
    // second again.
    uint32_t slept = shell.sleptMs;
    int lookups = shell.childLookups;
    ASSERT_EQ(kOk, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0));
    EXPECT_EQ(progman, window);
    EXPECT_EQ(slept, shell.sleptMs);
    EXPECT_EQ(lookups, shell.childLookups);
}

TEST_F(Placement, TheWaitEndsWhenTheListWindowArrivesAndAGoneOrRefreshedCacheIsLookedUpAgain) {
    AddShell(false);
    shell.defViewArrivesUnder = progman;
    shell.defViewArrivesAfterMs = 120;
    WindowHandle window = 0;
    ASSERT_EQ(kOk, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0));
    WindowHandle arrived = shell.FindChildWindow(progman, "SHELLDLL_DefView");
    EXPECT_EQ(arrived, window);
    // Exactly 120 needs a polling step that lands on 120: steps of 50 would end at 150.
    EXPECT_EQ(120u, shell.sleptMs);

    // The shell restarted: its old windows are gone, new ones stand.
    shell.windows.erase(arrived);
    shell.windows.erase(progman);
    // The fixture's progman and defView now name the new shell. The cached handle no longer
    // exists, so the search must notice that and look again.
    AddShell(true);
    ASSERT_EQ(kOk, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0));
    EXPECT_EQ(defView, window);

    WindowHandle other = shell.Add("SHELLDLL_DefView", "", progman);
    // The fake returns the lowest matching handle, so the older list window has to go before
    // `other` can be found.
    shell.windows.erase(defView);
    ASSERT_EQ(kOk, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 1));
    EXPECT_EQ(other, window);
}

// The order of the checks matters: an unbound hook is refused before its argument is considered,
// and the failed bind to 0 leaves the hook free for a real one. Remove ends the hook but not the
// binding, so the last install succeeds without a new bind.
TEST_F(Placement, HookStatuses) {
    CBottomWindowHook& hook = BottomWindowHook();
    EXPECT_EQ(kHookNotBound, hook.Install(0x500));
    EXPECT_EQ(kHookNoWindow, hook.BindHost(0));
    ASSERT_EQ(kOk, hook.BindHost(host));
    EXPECT_EQ(kHookAlreadyBound, hook.BindHost(host));
    EXPECT_EQ(kHookNoWindow, hook.Install(0));
    ASSERT_EQ(kOk, hook.Install(0x500));
    EXPECT_EQ(kHookAlreadySet, hook.Install(0x500));
    hook.Remove();
    EXPECT_FALSE(hook.IsInstalled());
    EXPECT_EQ(kOk, hook.Install(0x600));
}

TEST_F(Placement, OnlyTheProcessThatInstalledTheHookClearsTheSharedValues) {
    SharedHookValues& shared = SharedBottomWindowHookValues();
    // Two objects over one set of shared values stand for two processes that have loaded the same
    // library. Only `calendar` binds and installs.
    CBottomWindowHook calendar(shared), setup(shared);
    ASSERT_EQ(kOk, calendar.BindHost(host));
    ASSERT_EQ(kOk, calendar.Install(0x500));
    SharedHookValues before = shared;

    // The setup program loads and unloads the library; it may even try to remove the hook.
    setup.Remove();
    setup.OnLibraryUnload();
    EXPECT_EQ(before.hook, shared.hook);
    EXPECT_EQ(before.watched, shared.watched);
    EXPECT_EQ(before.notify, shared.notify);

    shell.TakeCalls();
    calendar.OnLibraryUnload();
    // Unloading in the owning process removes the hook, here "unhook 7000", and also clears the
    // notify window, which a mere change of mode keeps.
    EXPECT_EQ((std::vector<std::string>{"unhook " + Hex(before.hook)}), shell.TakeCalls());
    EXPECT_EQ(0u, shared.hook);
    EXPECT_EQ(0u, shared.watched);
    EXPECT_EQ(0u, shared.notify);
    EXPECT_FALSE(calendar.IsBound());
}
