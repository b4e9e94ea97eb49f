// The core as the main program hosts it: a top-level window with its own procedure and a
// message loop, in a scratch program folder holding the Data\ folder of dist/.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ActionCodes.h"
#include "common/WindowMessages.h"
#include "BottomWindowHook.h"
#include "CAlmacore.h"
#include "CFestaManager.h"
#include "CHotkeyInfo.h"
#include "CLunarTable.h"
#include "DesktopPlacement.h"
#include "Log.h"
#include "StartedServices.h"
#include "TestSupport.h"
#include "Win32TestSupport.h"
#include "TodayCache.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {

// Drives the real CAlmacore singleton the way a main program does, from a top-level window whose
// messages the test itself pumps. The fixture copies the Data folder into a scratch folder, names
// an executable there and creates the window, and Start then hands window and RecordingSink to the
// core. Events of the core end up in g_sunk, and messages that the core lets through to the
// window's own procedure in g_ownMessages. Posted work moves only while PumpUntil dispatches, so a
// test acts, pumps and then looks at the two lists.
std::vector<std::pair<int32_t, ByteArray>> g_sunk;  // what reached the sink, window messages aside
std::vector<UINT> g_ownMessages;                     // what reached the window's own procedure

uint32_t RecordingSink(int32_t code, CByteStream& stream) {
    // Codes of WindowMessage are dropped, otherwise the messages that pumping brings would fill
    // g_sunk and the checks for an empty list would mean nothing.
    if (code != WindowMessage) g_sunk.push_back({code, stream.Bytes()});
    return 0;
}

LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_ownMessages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateMainWindow() {
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = OwnProcedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AlmCoreHostTestMain";
    // The result is not looked at: from the second test in a process on, the class is already
    // registered and CreateWindowExA simply uses it.
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW, 10, 10, 240, 180, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

using Win32TestSupport::BinFolder;
using Win32TestSupport::RunAndWait;

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    // Wine maps drive Z: to the Unix root, so "/a/b" becomes "Z:\a\b".
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Empties the message queue before it asks `done`, so the condition is checked at least once even
// with a limit of 0, and always on the state after dispatching.
template <class Done>
bool PumpUntil(Done done, DWORD limitMs) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        if (done()) return true;
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (GetTickCount() - start > limitMs) return false;
        // With no handles this sleeps at most 20 ms and wakes early for new input, so conditions
        // that change without a message are still polled.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

bool Sunk(int32_t code) {
    for (const auto& event : g_sunk)
        if (event.first == code) return true;
    return false;
}

struct CoreHost : ::testing::Test {
    void SetUp() override {
        std::filesystem::path data = WindowsPath(ALM_DIST_DIR "/Data");
        ASSERT_TRUE(std::filesystem::exists(data / "LunarTable.dat")) << "dist/ is staged by the win32 build";
        std::filesystem::copy(data, std::filesystem::path(folder.path()) / "Data");
        // Must come before Start: the User files that the first test looks for are expected beside
        // this path, inside the scratch folder.
        Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
        TestSupport::ResetStartedServices();
        g_sunk.clear();
        g_ownMessages.clear();
        window = CreateMainWindow();
        ASSERT_NE(nullptr, window);
        // Taken before the core subclasses the window, as the value that Finalize has to put back.
        ownProcedure = GetWindowLongPtrA(window, GWLP_WNDPROC);
    }
    void TearDown() override {
        // The core is one object for the whole process: left running, it would answer the next
        // test's Start with kAlreadyInitialized. It goes before the window, whose procedure it
        // still has to give back.
        core.Finalize();
        // A failed ASSERT in SetUp skips the test body but not TearDown, so there may be no window
        // yet.
        if (window) DestroyWindow(window);
        TestSupport::ResetStartedServices();
        Platform::OverrideExecutablePathForTesting("");
        // The fixture's folder member is destroyed only after TearDown, so process-wide paths are
        // turned away from it first.
        SetCoreLogPath(".\\AlmCore.log");
        CLogManager::Instance().Reset();
    }
    Status Start(const char* product = "Velmora") {
        return core.Initialize(reinterpret_cast<Platform::WindowHandle>(window), product, &RecordingSink);
    }
    bool UserFileExists(const char* name) {
        return std::filesystem::exists(std::filesystem::path(folder.path()) / "User" / name);
    }

    TestSupport::ScratchFolder folder;
    CAlmacore& core = CAlmacore::Instance();
    HWND window = nullptr;
    LONG_PTR ownProcedure = 0;
};

}  // namespace

TEST_F(CoreHost, StartsOnceMakesTheUserFilesAndGivesTheWindowBack) {
    CByteStream in, out;
    EXPECT_EQ(kNotInitialized, core.Action(TestTrigger, in, out));
    EXPECT_EQ(2010u, Start(""));
    EXPECT_EQ(ownProcedure, GetWindowLongPtrA(window, GWLP_WNDPROC)) << "an empty product name touches no window";

    ASSERT_EQ(kOk, Start());
    EXPECT_NE(ownProcedure, GetWindowLongPtrA(window, GWLP_WNDPROC));
    for (const char* name : {"Festivals.dat", "RelayFestivals.dat", "Hotkeys.xml"}) EXPECT_TRUE(UserFileExists(name)) << name;
    // The second start is refused without disturbing the first: the next Action still answers kOk.
    EXPECT_EQ(kAlreadyInitialized, Start());
    EXPECT_EQ(kOk, core.Action(TestTrigger, in, out));

    core.Finalize();
    EXPECT_EQ(ownProcedure, GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_FALSE(BottomWindowHook().IsBound());
    EXPECT_EQ(kNotInitialized, core.Action(TestTrigger, in, out));
}

TEST_F(CoreHost, AForgedNotifyFromAnotherProcessDoesNothing) {
    ASSERT_EQ(kOk, Start());
    // The condition never holds, so this pumps for the whole 200 ms; the lists are cleared
    // afterwards to leave only what the posted messages cause.
    PumpUntil([] { return false; }, 200);  // what the start-up posted
    g_sunk.clear();
    g_ownMessages.clear();

    char line[512];
    // The window travels as a 32-bit number, which is enough because Windows keeps handles
    // meaningful in their low 32 bits even for 64-bit programs.
    snprintf(line, sizeof line, "\"%spost-message.exe\" 0x%lx %u %d 0x12345678", BinFolder().c_str(),
             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)), WM_CORE_NOTIFY, DateChanged);
    ASSERT_EQ(0u, RunAndWait(line));
    // Here the time limit is the expected ending, so it is short; the wait for the lParam 0
    // message below may be long because it ends as soon as the message arrives.
    bool arrived = PumpUntil([] {
        for (UINT m : g_ownMessages)
            if (m == WM_CORE_NOTIFY) return true;
        return false;
    }, 500);
    EXPECT_FALSE(arrived) << "the forged message is consumed";
    EXPECT_TRUE(g_sunk.empty());

    // The main program's own use of the message (lParam 0) reaches its procedure.
    snprintf(line, sizeof line, "\"%spost-message.exe\" 0x%lx %u 7 0", BinFolder().c_str(),
             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)), WM_CORE_NOTIFY);
    ASSERT_EQ(0u, RunAndWait(line));
    EXPECT_TRUE(PumpUntil([] {
        for (UINT m : g_ownMessages)
            if (m == WM_CORE_NOTIFY) return true;
        return false;
    }, 5000));
    EXPECT_TRUE(g_sunk.empty());
}

TEST_F(CoreHost, AHotkeyAndTheDateChangeArriveAtTheSink) {
    // Yesterday as far as the date-change task knows: its first check finds the date moved.
    CTodayCache& today = CTodayCache::Instance();
    // Moving only the year back makes the stored date differ from the real one on whatever day the
    // test runs.
    today.SetForTesting(today.YearSince1900() - 1, today.Month0(), today.Day());
    ASSERT_EQ(kOk, Start());

    // A combination no other test takes, so that test processes side by side do not collide.
    HotkeyRow row;
    row.virtualKey = VK_F9;
    row.modifiers = kHotkeyAlt | kHotkeyCtrl | kHotkeyShift;
    row.action = NextMonth;
    row.parameters = "p";
    HotkeyFailRows failed;
    ASSERT_EQ(kOk, core.SetHotkeyRows({row}, failed, 1));
    // No key is pressed: the message is built as the system would, with the hotkey id in wParam,
    // the modifiers in the low word of lParam and the key in the high word.
    PostMessageA(window, WM_HOTKEY, 0xC000, MAKELPARAM(MOD_ALT | MOD_CONTROL | MOD_SHIFT, VK_F9));

    EXPECT_TRUE(PumpUntil([] { return Sunk(NextMonth) && Sunk(DateChanged); }, 10000));
    // The parameter text reaches the sink with its closing zero, so "p" is two bytes.
    for (const auto& event : g_sunk)
        if (event.first == NextMonth) EXPECT_EQ((ByteArray{'p', 0}), event.second);
    for (UINT m : g_ownMessages) EXPECT_NE(static_cast<UINT>(WM_HOTKEY), m) << "the core consumed the hotkey";
    EXPECT_EQ(0u, core.PendingEventCount());
}
