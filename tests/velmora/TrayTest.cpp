// The tray icon and the background window of Velmora.exe, with the stand-in taskbar of
// fake-shell.exe: what the shell is sent (read back from the stand-in's log, pixels included),
// the waits of a start whose shell refuses the icon, the icon's callbacks, and the calendar's
// return after the shell restarted.
#include <gtest/gtest.h>

#include <cstdio>

#include "DriverMouse.h"
#include "OverlayFixture.h"
#include "PopupMenus.h"
#include "StandInShell.h"
#include "WindowClasses.h"
#include "common/WindowMessages.h"

using namespace VelmoraTest;

namespace {

int Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wDay;
}

const char kNoHotkeys[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n    <m_mapHotkeyInfos>\r\n"
    "    </m_mapHotkeyInfos>\r\n</root>\r\n";

class TrayIcon : public OverlayTest {
protected:
    void TearDown() override {
        EndRestartedCopy();
        EndStandIn(shell);
        EndStandIn(secondShell);
        EndDesktop();
        OverlayTest::TearDown();
    }

    // A copy that a restart started: found by the mapping and its process, ended by the exit
    // request and a wait on that process (terminated only after a time-out, which fails).
    void EndRestartedCopy() {
        HWND mapped = Driver::MappedWindow();
        if (!mapped || mapped == main) return;
        DWORD pid = 0;
        GetWindowThreadProcessId(mapped, &pid);
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
        if (!process) return;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(mapped, Calendar::WM_APP_EXIT_REQUEST, 0, 0, SMTO_NORMAL, kEndTimeoutMs, &ignored);
        if (WaitForSingleObject(process, kEndTimeoutMs) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the restarted copy did not end by 2025";
            TerminateProcess(process, 1);
        }
        CloseHandle(process);
    }

    // The stand-in desktop ("Progman" with its list window) for the desktop placement.
    bool StartDesktop() { return StartStandInDesktop(desktop); }

    void EndDesktop() { VelmoraTest::EndStandIn(desktop, L"Progman"); }

    // Sets one element's text in User\Display.xml; without the file a run of the calendar
    // (ended by its close, which keeps the registrations also before Vista) writes it first.
    void SetSavedDisplayValue(const std::string& element, const std::string& value) {
        if (!folder->Exists(L"User\\Display.xml")) {
            ASSERT_TRUE(StartMonthWindow());
            WaitResponsive();
            PostMessageW(main, WM_CLOSE, 0, 0);
            ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs));
        }
        std::string display;
        ASSERT_TRUE(folder->ReadFile(L"User\\Display.xml", display));
        const std::string open = "<" + element + ">", close = "</" + element + ">";
        const size_t from = display.find(open), to = display.find(close);
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << element;
        display.replace(from + open.size(), to - from - open.size(), value);
        ASSERT_TRUE(folder->WriteFile(L"User\\Display.xml", display));
    }

    std::wstring LogPath(const wchar_t* name) const { return folder->PathOf(name); }

    // Starts a stand-in taskbar ("chain", "refuse=a", "broadcast") logging to `log`; waits for
    // its window.
    bool StartStandIn(Driver::Program& standIn, const std::wstring& options, const std::wstring& log) {
        return StartStandInTaskbar(standIn, options, log);
    }

    void EndStandIn(Driver::Program& standIn) { VelmoraTest::EndStandIn(standIn, L"Shell_TrayWnd"); }

    // Waits until the log holds `count` calls.
    std::vector<TrayCall> WaitForCalls(const std::wstring& log, size_t count, DWORD timeoutMs = 15000) {
        return WaitForTrayCalls(log, count, timeoutMs);
    }

    // The day icon of the program folder's Dates.rsc, loaded as the program loads it.
    std::vector<uint8_t> DayIcon(int id) const { return DayIconBits(folder->PathOf(L"Images\\Dates.rsc"), id); }

    std::vector<uint8_t> FileIcon(const wchar_t* name) const {
        return IconBits(static_cast<HICON>(LoadImageW(nullptr, folder->PathOf(name).c_str(), IMAGE_ICON, 16, 16,
                                                      LR_LOADFROMFILE | LR_LOADMAP3DCOLORS)));
    }

    std::string CoreLog() const {
        std::string text;
        folder->ReadFile(L"AlmCore.log", text);
        return text;
    }

    // The saved lock state set to locked, so that a start shows whether the lock was available
    // (then the overlay stays hidden) or not (the start unlocks). Ends the calendar it ran.
    void SaveLockedState() {
        folder->Remove(L"User\\Display.xml");
        SetSavedDisplayValue("m_blLocked", "1");
    }

    // Starts the calendar and waits only for its month window (a locked overlay stays hidden).
    // Its start-up is over once it serves messages (the month shows just before the last step).
    bool StartMonthWindow() {
        main = StartAndFind();
        if (!main) return false;
        WaitResponsive();
        overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass);
        return true;
    }

    // Waits until the program serves its messages again (after a start that waited, the system
    // counts it as hung for a while and would drop a request sent with SMTO_ABORTIFHUNG).
    void WaitResponsive() {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kStartTimeoutMs, &ignored);
    }

    // Where the tests put the icon: the screen's bottom right, as a taskbar's, away from the
    // month window (whose overlay would take the hover for its own tip).
    static POINT IconPoint() { return {GetSystemMetrics(SM_CXSCREEN) - 120, GetSystemMetrics(SM_CYSCREEN) - 20}; }

    // A callback of the icon as the shell posts it.
    void PostTrayEvent(UINT mouseEvent) { PostMessageW(main, Calendar::WM_TRAY_CALLBACK, 1, mouseEvent); }

    Driver::Program shell, secondShell, desktop;
};

TEST_F(TrayIcon, TheStartAddsTodaysIconWithTheRecordTheShellExpects) {
    WriteSettings(true, true, true);
    const std::wstring log = LogPath(L"tray.log");
    ASSERT_TRUE(StartStandIn(shell, L"chain", log));
    ASSERT_TRUE(StartCalendar());
    std::vector<TrayCall> calls = WaitForCalls(log, 1);
    ASSERT_EQ(1u, calls.size());
    const TrayCall& add = calls[0];
    EXPECT_EQ(0u, add.call) << "NIM_ADD";
    EXPECT_TRUE(add.accepted);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(main), add.window);
    EXPECT_EQ(1u, add.id);
    EXPECT_EQ(3u, add.flags) << "NIF_MESSAGE | NIF_ICON";
    EXPECT_EQ(2026u, add.message);
    // Wine's record: a Wine upgrade that moves these fields shows here first.
    EXPECT_EQ(16u, add.width);
    EXPECT_EQ(16u, add.height);
    EXPECT_EQ(32u, add.bpp);
    const std::vector<uint8_t> expected = DayIcon(Today() + 100);
    ASSERT_EQ(1024u, expected.size());
    EXPECT_TRUE(expected == add.pixels) << "not the icon of today + 100";
    EXPECT_FALSE(DayIcon(Today() + 133) == add.pixels) << "the flat icon";
    EndCalendar();
    // The exit removes the icon.
    calls = ReadTrayCalls(log);
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(2u, calls[1].call) << "NIM_DELETE";
}

// The flat set by the option, and always on Windows 2000.
TEST_F(TrayIcon, TheFlatSetByTheOptionOrOnWindows2000) {
    struct Case {
        bool flatOption;
        const wchar_t* version;
        int offset;
    } cases[] = {{true, L"", 133}, {false, L"win2k", 133}, {false, L"winxp", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version, c.version + wcslen(c.version)) + (c.flatOption ? " flat" : ""));
        WriteSettings(true, true, true, c.flatOption);
        ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", c.version));
        const std::wstring log = LogPath(L"tray-flat.log");
        DeleteFileW(log.c_str());
        ASSERT_TRUE(StartStandIn(shell, L"chain", log));
        ASSERT_TRUE(StartMonthWindow());
        std::vector<TrayCall> calls = WaitForCalls(log, 1);
        ASSERT_FALSE(calls.empty());
        EXPECT_TRUE(DayIcon(Today() + c.offset) == calls[0].pixels) << "not today + " << c.offset;
        // The close (the unload) keeps the libraries registered also before Vista.
        PostMessageW(main, WM_CLOSE, 0, 0);
        ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs));
        EndStandIn(shell);
    }
}

TEST_F(TrayIcon, WithoutDatesRscTheLostIconAndWithoutThatTooALogLine) {
    WriteSettings(true, true, true);
    ASSERT_TRUE(folder->Remove(L"Images\\Dates.rsc"));
    const std::wstring log = LogPath(L"tray.log");
    ASSERT_TRUE(StartStandIn(shell, L"chain", log));
    ASSERT_TRUE(StartCalendar());
    std::vector<TrayCall> calls = WaitForCalls(log, 1);
    ASSERT_FALSE(calls.empty());
    const std::vector<uint8_t> lost = FileIcon(L"Images\\Lost.ico");
    ASSERT_FALSE(lost.empty());
    EXPECT_TRUE(lost == calls[0].pixels) << "not Lost.ico";
    EndCalendar();
    EndStandIn(shell);

    ASSERT_TRUE(folder->Remove(L"Images\\Lost.ico"));
    DeleteFileW(log.c_str());
    ASSERT_TRUE(StartStandIn(shell, L"chain", log));
    ASSERT_TRUE(StartCalendar());
    EndCalendar();
    EXPECT_TRUE(ReadTrayCalls(log).empty()) << "an icon was sent without one";
    EXPECT_NE(std::string::npos, CoreLog().find("Load Lost Icon Failed"));
}

// Wine's own taskbar has none of the child windows but takes the icon: no wait, and the icon
// is a way back from lock mode.
TEST_F(TrayIcon, AShellThatTakesTheIconAtOnceCostsNoWait) {
    WriteSettings(true, true, true);
    ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", kNoHotkeys));
    SaveLockedState();
    const DWORD start = GetTickCount();
    ASSERT_TRUE(StartMonthWindow());
    const DWORD startMs = GetTickCount() - start;
    EXPECT_LT(startMs, 5000u) << "the start waited for the taskbar's windows";
    const bool overlayShown = IsWindowVisible(overlay) != FALSE;
    EndCalendar();
    EXPECT_FALSE(overlayShown) << "locked: the tray icon is the way back\n" << CoreLog();
    for (const char* line : {"Shell_NotifyIcon", "Find Shell_TrayWnd", "Find TrayNotifyWnd", "Find SysPager"})
        EXPECT_EQ(std::string::npos, CoreLog().find(line)) << CoreLog();
}

// A taskbar without the notification windows that refuses the icon (a logon start before the
// taskbar exists): the start waits about 8 s for them and goes on without the icon.
TEST_F(TrayIcon, ARefusedAddWaitsForTheTaskbarThenGoesOnWithoutTheIcon) {
    struct Case {
        const wchar_t* options;
        const char* logLine;
        DWORD atLeastMs;
    } cases[] = {{L"refuse=a", "Find TrayNotifyWnd Failed", 7000}, {L"chain refuse=a", "Shell_NotifyIcon 0 Failed", 5500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        WriteSettings(true, true, true);
        ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", kNoHotkeys));
        folder->Remove(L"AlmCore.log");
        const std::wstring log = LogPath(L"tray.log");
        DeleteFileW(log.c_str());
        ASSERT_TRUE(StartStandIn(shell, c.options, log));
        SaveLockedState();  // runs once more: the waits below are the second start's
        const DWORD start = GetTickCount();
        ASSERT_TRUE(StartMonthWindow());
        const DWORD startMs = GetTickCount() - start;
        std::cout << c.logLine << ": start " << startMs << " ms" << std::endl;
        EXPECT_GE(startMs, c.atLeastMs);
        EXPECT_TRUE(WaitOverlayVisible(true)) << "locked without a way back";
        WaitResponsive();
        EndCalendar();
        EXPECT_NE(std::string::npos, CoreLog().find(c.logLine));
        for (const TrayCall& call : ReadTrayCalls(log)) EXPECT_FALSE(call.accepted);
        EndStandIn(shell);
    }
}

TEST_F(TrayIcon, HoverShowsTodaysTipAndMovingAwayHidesIt) {
    WriteSettings(true, true, true);
    ASSERT_TRUE(StartStandIn(shell, L"chain", LogPath(L"tray.log")));
    ASSERT_TRUE(StartCalendar());
    const POINT icon = IconPoint();
    Driver::MoveMouseTo(icon);
    Sleep(100);
    PostTrayEvent(WM_MOUSEMOVE);
    const DWORD start = GetTickCount();
    HWND tip = Driver::FindProcessWindow(program.Id(), Velmora::kInfoTipTextClass, 3000);
    ASSERT_NE(nullptr, tip) << "no tip";
    const DWORD shownMs = GetTickCount() - start;
    EXPECT_GE(shownMs, 400u);
    // Along the icon's row the hover lasts.
    Driver::MoveMouseTo({icon.x + 40, icon.y});
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(tip)) << "moving along x hid the tip";
    // Away in both directions it ends.
    Driver::MoveMouseTo({icon.x + 80, icon.y - 60});
    EXPECT_TRUE(Driver::WaitUntilHidden(tip, 1000)) << "the tip stayed";
    EndCalendar();
}

TEST_F(TrayIcon, ARightClickOpensTheMenuAlsoWhileLocked) {
    WriteSettings(true, true, true);
    ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", kNoHotkeys));
    ASSERT_TRUE(StartStandIn(shell, L"chain", LogPath(L"tray.log")));
    SaveLockedState();
    ASSERT_TRUE(StartMonthWindow());
    ASSERT_FALSE(IsWindowVisible(overlay)) << "not locked";
    const POINT icon = IconPoint();
    Driver::MoveMouseTo(icon);
    PostTrayEvent(WM_RBUTTONUP);
    HWND menu = Driver::FindPopupMenu(program.Id(), 3000);
    ASSERT_NE(nullptr, menu) << "no menu from the tray while locked";
    RECT at = {};
    GetWindowRect(menu, &at);
    // At the cursor (moved as far as the screen's edge needs).
    EXPECT_TRUE(at.left - 1 <= icon.x && icon.x <= at.right + 1) << at.left << "-" << at.right;
    EXPECT_TRUE(at.top - 1 <= icon.y && icon.y <= at.bottom + 1) << at.top << "-" << at.bottom;
    Driver::SendKeys({VK_ESCAPE}, true);
    Driver::SendKeys({VK_ESCAPE}, false);
    EXPECT_TRUE(Driver::WaitUntilHidden(menu, 2000));
    EndCalendar();
}

// Explorer restarted in the normal placement: the same process adds its icon at the new
// taskbar and stays a top-level window.
TEST_F(TrayIcon, AfterAShellRestartTheIconComesBackInTheSameProcess) {
    struct Case {
        const char* name;
        const wchar_t* firstShell;
        bool firstAddAccepted;
    } cases[] = {{"shown before", L"chain", true}, {"the first add failed", L"chain refuse=a", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(true, true, true);
        const std::wstring firstLog = LogPath(L"tray-1.log"), secondLog = LogPath(L"tray-2.log");
        DeleteFileW(firstLog.c_str());
        DeleteFileW(secondLog.c_str());
        folder->Remove(L"User\\Display.xml");
        SetSavedDisplayValue("m_byZOrder", "0");  // the normal placement
        ASSERT_TRUE(StartStandIn(shell, c.firstShell, firstLog));
        ASSERT_TRUE(StartCalendar());
        std::vector<TrayCall> first = WaitForCalls(firstLog, 1);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(c.firstAddAccepted, first.back().accepted);
        EndStandIn(shell);
        const DWORD pid = program.Id();
        ASSERT_TRUE(StartStandIn(secondShell, L"chain broadcast", secondLog));
        std::vector<TrayCall> second = WaitForCalls(secondLog, c.firstAddAccepted ? 2 : 1);
        ASSERT_FALSE(second.empty()) << "nothing at the new taskbar";
        if (c.firstAddAccepted) {
            ASSERT_EQ(2u, second.size());
            EXPECT_EQ(2u, second[0].call) << "NIM_DELETE first";
            EXPECT_FALSE(second[0].accepted) << "the new taskbar does not know the old icon";
        }
        EXPECT_EQ(0u, second.back().call) << "NIM_ADD";
        EXPECT_TRUE(second.back().accepted);
        EXPECT_TRUE(program.Running());
        EXPECT_EQ(pid, program.Id());
        EXPECT_EQ(main, Driver::MappedWindow());
        EXPECT_EQ(0, GetWindowLongW(main, GWL_STYLE) & WS_CHILD) << "frmMain not top-level";
        EXPECT_EQ(GetDesktopWindow(), GetAncestor(main, GA_PARENT));
        EndCalendar();
        EndStandIn(secondShell);
    }
}

// Explorer restarted with the calendar on the desktop: a new process takes its place at the same
// position and registers its hotkeys without finding them taken; the old one ends with 0.
TEST_F(TrayIcon, AfterAShellRestartOnTheDesktopANewProcessTakesThePlace) {
    for (const wchar_t* version : {L"", L"winxp"}) {
        SCOPED_TRACE(std::string(version, version + wcslen(version)));
        folder->Remove(L"User\\Display.xml");  // the last round's copy saved the desktop placement
        WriteSettings(true, true, true);
        ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", version));
        ASSERT_TRUE(StartDesktop());
        SetSavedDisplayValue("m_byZOrder", "2");
        ASSERT_TRUE(StartMonthWindow());  // on XP the overlay is a child of the desktop's window
        RECT before = {};
        GetWindowRect(main, &before);
        const DWORD oldPid = program.Id();

        ASSERT_TRUE(StartStandIn(secondShell, L"chain broadcast", LogPath(L"tray-2.log")));
        DWORD code = 0xDEAD;
        ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs, &code)) << "the old process stayed";
        EXPECT_EQ(0u, code);
        HWND restarted = nullptr;
        for (DWORD start = GetTickCount(); GetTickCount() - start < kStartTimeoutMs && !restarted; Sleep(50)) {
            HWND mapped = Driver::MappedWindow();
            if (mapped && mapped != main && Driver::IsStartedMainWindow(mapped)) restarted = mapped;
        }
        ASSERT_NE(nullptr, restarted) << "no new instance";
        DWORD newPid = 0;
        GetWindowThreadProcessId(restarted, &newPid);
        EXPECT_NE(oldPid, newPid);
        Sleep(500);
        EXPECT_TRUE(Driver::MessageBoxes(newPid).empty()) << "the new instance showed a message (hotkeys taken?)";
        RECT after = {};
        GetWindowRect(restarted, &after);
        EXPECT_EQ(before.left, after.left);
        EXPECT_EQ(before.top, after.top);
        EndRestartedCopy();
        main = nullptr;
        EndStandIn(secondShell);
        EndDesktop();
        if (*version) {
            // The XP copy's explicit exit unregistered both libraries: the next round needs them.
            Register(L"Umbrix.ocx");
            Register(L"Almacore.dll");
        }
    }
}

// The desktop's repaint notice (1026, posted by the core's desktop hook): on the third 500 ms
// tick the panel is repainted and the month window and the overlay shown again without
// activation; a second notice within that time counts again. The overlay, hidden from here,
// shows when that happened.
TEST_F(TrayIcon, ADesktopRepaintShowsThePanelAgainAfterOneAndAHalfSeconds) {
    WriteSettings(true, true, false);
    ASSERT_TRUE(StartCalendar());
    struct Case {
        const char* name;
        bool secondNotice;
        DWORD atLeastMs, atMostMs;
    } cases[] = {{"one notice", false, 1300, 2300}, {"a second notice after 1 s", true, 2300, 3300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(overlay, SW_HIDE);
        ASSERT_TRUE(WaitOverlayVisible(false));
        const DWORD start = GetTickCount();
        PostMessageW(main, Calendar::WM_DESKTOP_REPAINT, 0, 0);
        bool secondSent = !c.secondNotice;
        while (!IsWindowVisible(overlay) && GetTickCount() - start < 5000) {
            if (!secondSent && GetTickCount() - start >= 1000) {
                PostMessageW(main, Calendar::WM_DESKTOP_REPAINT, 0, 0);
                secondSent = true;
            }
            Sleep(10);
        }
        const DWORD shownMs = GetTickCount() - start;
        EXPECT_TRUE(IsWindowVisible(overlay));
        EXPECT_GE(shownMs, c.atLeastMs);
        EXPECT_LE(shownMs, c.atMostMs);
    }
    EndCalendar();
}

}  // namespace
