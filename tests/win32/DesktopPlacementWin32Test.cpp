// Desktop placement against real windows: a stand-in shell in another process, the host
// window in this one, and the repaint hook running inside the stand-in.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "common/WindowMessages.h"
#include "ActiveDesktop.h"
#include "BottomWindowHook.h"
#include "CDisplayStatus.h"
#include "DesktopPlacement.h"
#include "FakeCore.h"
#include "CoreLogCapture.h"
#include "TestSupport.h"
#include "Win32TestSupport.h"

using namespace Calendar;

namespace {
// Checks how the host window is tied to the desktop, using real windows and a FakeCore that
// supplies the host handle, its size and the Windows version. FakeShell runs a helper process that
// owns the "Progman" and "SHELLDLL_DefView" windows, and a named mutex lets only one test process
// at a time have it. Owner mode is driven through this program's own CDesktopPlacement, while
// child mode goes through the probe library, since its hook has to run inside the shell's process.
// The fixture resets the placement and hook state around the tests because both outlive a single
// test.
typedef Platform::WindowHandle WindowHandle;

using Win32TestSupport::BinFolder;
using Win32TestSupport::RunAndWait;

int g_repaintNotices = 0;
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESKTOP_REPAINT) ++g_repaintNotices;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHost(HWND owner = nullptr) {
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AlmPlacementTestHost";
    RegisterClassA(&wc);
    // The host starts with WS_EX_APPWINDOW so that the tests can see desktop mode take the style
    // away and the other modes bring it back.
    return CreateWindowExA(WS_EX_APPWINDOW, wc.lpszClassName, "host", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80, owner,
                           nullptr, wc.hInstance, nullptr);
}

// Pumps this thread's messages until `done` holds or the time is up.
template <class Done>
bool PumpUntil(Done done, DWORD limitMs = 5000) {
    DWORD start = GetTickCount();
    // The condition is asked before any message is taken, so one that already holds returns at
    // once and leaves the queue as it was.
    while (!done()) {
        if (GetTickCount() - start > limitMs) return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(5);
    }
    return true;
}

// The stand-in shell. Only one may exist in the prefix at a time, and tests of other
// processes run in parallel: a named mutex takes turns.
class FakeShell {
public:
    FakeShell() : m_turn(CreateMutexA(nullptr, FALSE, "AlmFakeShellTurn")) {
        // The wait also ends when the holder's process died without releasing the mutex, so a
        // crashed test does not block the others; the shell it may have left is dealt with next.
        WaitForSingleObject(m_turn, 120000);
        // Only after the turn is taken can a "Progman" window be called a stray; before that it
        // may be the shell of another running test.
        CloseStrayShell();
    }
    ~FakeShell() {
        // The shell has to be gone before the mutex is released, or the next process would find
        // this one's "Progman" window.
        Stop();
        ReleaseMutex(m_turn);
        CloseHandle(m_turn);
    }
    bool Start(bool withDefView) {
        STARTUPINFOA startup;
        ZeroMemory(&startup, sizeof startup);
        startup.cb = sizeof startup;
        // With parent= the helper watches this process and ends with it, even if the destructor
        // never runs.
        std::string line = "\"" + BinFolder() + "fake-shell.exe\" progman" + (withDefView ? " defview" : "") +
                           " parent=" + std::to_string(GetCurrentProcessId());
        if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
            return false;
        // Set before the wait, so that Stop ends the process even when its windows never show up.
        m_started = true;
        // The helper creates its windows some time after CreateProcessA returns, the child after
        // its parent, so both are looked up again on each round until they are there.
        return PumpUntil([&] {
            progman = FindWindowA("Progman", "Program Manager");
            if (progman && withDefView) defView = FindWindowExA(progman, nullptr, "SHELLDLL_DefView", nullptr);
            return progman && (!withDefView || defView);
        }, 20000);
    }
    // Asks the shell to close by message and ends it by force only after 10 seconds. The m_started
    // flag makes a further call, or one without a started shell, do nothing.
    void Stop() {
        if (!m_started) return;
        if (progman) PostMessageA(progman, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
        m_started = false;
    }
    HWND progman = nullptr, defView = nullptr;

private:
    static void CloseStrayShell() {
        HWND stray = FindWindowA("Progman", "Program Manager");
        if (!stray) return;
        PostMessageA(stray, WM_CLOSE, 0, 0);
        PumpUntil([] { return FindWindowA("Progman", "Program Manager") == nullptr; });
    }
    HANDLE m_turn;
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

struct PlacementOnWine : ::testing::Test {
    TestSupport::FakeCore core;
    TestSupport::CoreLogCapture log;
    HWND host = nullptr;

    void SetUp() override {
        // The probe library has its own copy of this state, which these resets do not reach.
        ResetBottomWindowHookForTesting();
        CDesktopPlacement::Instance().ResetForTesting();
        g_repaintNotices = 0;
    }
    void TearDown() override {
        if (host) DestroyWindow(host);
        CDesktopPlacement::Instance().ResetForTesting();
    }
    // Gives the same window to the fixture, which destroys it in TearDown, and to the fake core,
    // from which the placement code reads it.
    void UseHost(HWND window) {
        host = window;
        core.host = reinterpret_cast<WindowHandle>(window);
    }
    LONG ExStyle() { return GetWindowLongA(host, GWL_EXSTYLE); }
};
}  // namespace

TEST_F(PlacementOnWine, OwnerModeLeavesTheTaskbarAndComesBackToTheFormerOwnerBeforeTopmost) {
    FakeShell shell;
    ASSERT_TRUE(shell.Start(true));
    HWND someOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    core.version = kWindows7;
    CDesktopPlacement& placement = CDesktopPlacement::Instance();
    // The second round runs on the same placement object with an unowned host, so an owner
    // remembered from the first round would show up as a wrong GW_OWNER.
    for (HWND formerOwner : {someOwner, static_cast<HWND>(nullptr)}) {
        SCOPED_TRACE(formerOwner ? "owned" : "no owner");
        UseHost(CreateHost(formerOwner));

        // An unknown mode must be refused before anything is touched: owner and styles are still
        // those of CreateHost.
        EXPECT_EQ(kBadZOrder, placement.ApplyZOrder(3, core));
        EXPECT_EQ(formerOwner, GetWindow(host, GW_OWNER));
        EXPECT_TRUE(ExStyle() & WS_EX_APPWINDOW);

        ASSERT_EQ(kOk, placement.ApplyZOrder(kZOrderDesktop, core));
        EXPECT_EQ(shell.defView, GetWindow(host, GW_OWNER));
        // For a top-level window GA_PARENT is the desktop window, so this tells being owned by the
        // DefView from being its child.
        EXPECT_EQ(GetDesktopWindow(), GetAncestor(host, GA_PARENT));
        EXPECT_TRUE(ExStyle() & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(ExStyle() & WS_EX_APPWINDOW);
        EXPECT_TRUE(IsWindowVisible(host));
        // Owner mode works without the repaint hook.
        EXPECT_EQ(0u, SharedBottomWindowHookValues().hook);

        ASSERT_EQ(kOk, placement.ApplyZOrder(kZOrderTopmost, core));
        EXPECT_EQ(formerOwner, GetWindow(host, GW_OWNER));
        EXPECT_TRUE(ExStyle() & WS_EX_APPWINDOW);
        EXPECT_FALSE(ExStyle() & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(ExStyle() & WS_EX_TOPMOST);

        ASSERT_EQ(kOk, placement.ApplyZOrder(kZOrderNormal, core));
        // Wine keeps an owned popup topmost once it was (HWND_NOTOPMOST does not clear it).
        if (!formerOwner) EXPECT_FALSE(ExStyle() & WS_EX_TOPMOST);
        DestroyWindow(host);
        // Cleared so that TearDown does not destroy the same window again.
        host = nullptr;
    }
    DestroyWindow(someOwner);
}

TEST_F(PlacementOnWine, WithoutDefViewTheSearchAnswersProgmanAfterItsWaitAndThenFromTheCache) {
    FakeShell shell;
    ASSERT_TRUE(shell.Start(false));
    UseHost(CreateHost());
    WindowHandle window = 0;
    DWORD start = GetTickCount();
    ASSERT_EQ(kOk, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(reinterpret_cast<WindowHandle>(shell.progman), window);
    // Only a lower limit is checked, since a busy machine may take longer.
    EXPECT_GE(elapsed, 450u);  // bounded by time, not by a count of short sleeps
    ASSERT_EQ(kOk, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0));
    EXPECT_EQ(reinterpret_cast<WindowHandle>(shell.progman), window);
    // One line after two calls shows that the second call did not repeat the failed search.
    EXPECT_EQ(1, log.LinesWith("ERR: Find \"SHELLDLL_DefView\" Win Failed"));
}

TEST_F(PlacementOnWine, WithoutAShellThereIsNoDesktopListWindow) {
    FakeShell shell;  // not started: it only takes its turn
    UseHost(CreateHost());
    // Starts at 1 so that the 0 checked below must have been written by the call.
    WindowHandle window = 1;
    EXPECT_EQ(kNoProgmanWindow, CDesktopPlacement::Instance().FindDesktopListWindow(core, window, 0));
    EXPECT_EQ(0u, window);
    EXPECT_EQ(1, log.LinesWith("ERR: Find \"Progman\" Win Failed,errCode = 0x"));
}

TEST_F(PlacementOnWine, ChildModeHookPostsTheRepaintNoticeFromTheShellsProcess) {
    FakeShell shell;
    ASSERT_TRUE(shell.Start(true));
    UseHost(CreateHost());
    std::string probePath = BinFolder() + "AlmPlacementProbe.dll";
    // Windows can run a hook procedure in another process only from a library it can load there,
    // which this test program is not.
    HMODULE probe = LoadLibraryA(probePath.c_str());
    ASSERT_NE(nullptr, probe);
    auto bindHost = reinterpret_cast<unsigned (*)(HWND)>(GetProcAddress(probe, "ProbeBindHost"));
    // GetProcAddress knows no types: these signatures have to match the exports in
    // PlacementProbe.cpp by hand.
    auto applyZOrder =
        reinterpret_cast<unsigned (*)(HWND, unsigned, unsigned, unsigned)>(GetProcAddress(probe, "ProbeApplyZOrder"));
    auto sharedValues = reinterpret_cast<void (*)(unsigned*)>(GetProcAddress(probe, "ProbeSharedValues"));
    ASSERT_TRUE(bindHost && applyZOrder && sharedValues);

    ASSERT_EQ(0u, bindHost(host));
    EXPECT_EQ(kHookAlreadyBound, bindHost(host));
    // Version 5.1 selects child mode, where the DefView becomes the host's parent; under Windows 7
    // above it became the owner.
    ASSERT_EQ(0u, applyZOrder(host, kZOrderDesktop, 5, 1));
    EXPECT_EQ(shell.defView, GetAncestor(host, GA_PARENT));
    unsigned shared[3] = {0, 0, 0};
    sharedValues(shared);
    // The order is that of ProbeSharedValues: hook, watched window, window to notify.
    EXPECT_NE(0u, shared[0]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(shell.defView), shared[1]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(host), shared[2]);

    // The shell erases its background: the notice comes to our window from its process.
    RedrawWindow(shell.defView, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    EXPECT_TRUE(PumpUntil([] { return g_repaintNotices > 0; }));

    // A setup program loads and frees the library: the running calendar keeps its hook.
    EXPECT_EQ(0u, RunAndWait("\"" + BinFolder() + "fake-shell.exe\" loadfree " + probePath));
    unsigned after[3] = {0, 0, 0};
    // The helper process attached to and detached from the same shared section, so a library that
    // cleared it on unloading would show here as changed values.
    sharedValues(after);
    EXPECT_EQ(shared[0], after[0]);
    EXPECT_EQ(shared[1], after[1]);
    EXPECT_EQ(shared[2], after[2]);
    // Back to zero, so that the next wait needs a notice sent after the other process freed the
    // library.
    g_repaintNotices = 0;
    RedrawWindow(shell.defView, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    EXPECT_TRUE(PumpUntil([] { return g_repaintNotices > 0; }));

    // Takes the hook off while its code is still loaded, and makes the host top-level again before
    // the shell ends, since destroying a parent window destroys its children too.
    ASSERT_EQ(0u, applyZOrder(host, kZOrderNormal, 5, 1));
    EXPECT_EQ(GetDesktopWindow(), GetAncestor(host, GA_PARENT));
    sharedValues(after);
    EXPECT_EQ(0u, after[0]);
    EXPECT_EQ(0u, after[1]);
    FreeLibrary(probe);
}

TEST(ActiveDesktopOnWine, TheQueryFailsWhereTheShellDoesNotAnswerIt) {
    CoInitialize(nullptr);
    // Any value but 0 will do: it shows that the failing query sets its output to 0.
    int on = 7;
    // Wine creates the object but does not implement GetDesktopItemOptions.
    EXPECT_EQ(kActiveDesktopQueryFailed, QueryActiveDesktopOn(on));
    EXPECT_EQ(0, on);
    int field = 0;
    EXPECT_EQ(kActiveDesktopNotHeld, QueryActiveDesktop(field));
    CoUninitialize();
}

// Reads the library as a file, without loading it, and walks from the DOS header over e_lfanew to
// the section table.
TEST(AlmacoreLibrary, CarriesTheTwelveByteSharedHookSection) {
    std::vector<unsigned char> image = TestSupport::ReadFileBytes(BinFolder() + "Almacore.dll");
    ASSERT_GT(image.size(), 0x200u);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + dos->e_lfanew);
    auto section = IMAGE_FIRST_SECTION(nt);
    bool found = false;
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // A section name fills 8 bytes and has no closing zero when it uses them all, as
        // "sharedda" does; c_str() cuts the zero padding of shorter names.
        if (std::string(reinterpret_cast<const char*>(section->Name), 8).c_str() != std::string("sharedda")) continue;
        found = true;
        // Three 32-bit values, 3 x 4 = 12 bytes. Without the shared flag each process would get
        // its own copy, and the hook in the shell would not see the window to notify.
        EXPECT_EQ(12u, section->Misc.VirtualSize);
        EXPECT_TRUE(section->Characteristics & IMAGE_SCN_MEM_SHARED);
    }
    EXPECT_TRUE(found);
}

TEST_F(PlacementOnWine, StartUpMovesTheRealWindowAndBringsItBackOnScreen) {
    UseHost(CreateHost());
    RECT rect;
    GetWindowRect(host, &rect);
    // The fake core does not measure the window, so it is told the real size, on which centring
    // and clamping depend.
    core.hostWidth = rect.right - rect.left;
    core.hostHeight = rect.bottom - rect.top;
    CDisplayStatus status(core);
    status.SetDefaults();
    // The default is centred: on a screen 1024 wide, the 120 wide host gets 512 - 60 = 452.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) / 2 - core.hostWidth / 2, status.m_iPosX);
    // Normal mode needs no shell, and this test starts none.
    status.m_byZOrder = kZOrderNormal;
    status.m_iPosX = 30;
    status.m_iPosY = 40;
    ASSERT_EQ(kOk, status.ApplyAtStartup());
    GetWindowRect(host, &rect);
    EXPECT_EQ(30, rect.left);
    EXPECT_EQ(40, rect.top);
    EXPECT_EQ(core.hostWidth, rect.right - rect.left);

    // Positions far outside are pulled back until the window just touches the edge: with a virtual
    // screen from 0 to 1024, the left side becomes 1024 - 120 = 904, and the top becomes the upper
    // edge.
    status.m_iPosX = 100000;
    status.m_iPosY = -100000;
    ASSERT_EQ(kOk, status.ApplyAtStartup());
    GetWindowRect(host, &rect);
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN), rect.right);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), rect.top);
}
