// The fixture of the user's journey with the whole product: a scratch copy of dist/, the
// stand-in shell, the setup program and the calendar driven from this process, and the steps of
// the journey (defined with the test).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AlmacoreIds.h"
#include "DialogDriving.h"
#include "Driver.h"
#include "DriverMouse.h"
#include "KelvarnFixture.h"
#include "MonthHotkeys.h"
#include "PopupMenus.h"
#include "SettingsDialogIds.h"
#include "StandInShell.h"
#include "UmbrixIds.h"
#include "VelmoraFixture.h"
#include "WindowClasses.h"
#include "frmMainIds.h"
#include "frmSetupIds.h"

namespace JourneyTest {

using namespace VelmoraTest;

const DWORD kWaitMs = 5000;
const DWORD kSettleMs = 250;
// The popup menu's items, counted in down-arrow presses from its top.
const int kJumpItem = 2, kLockItem = 3, kSettingsItem = 4;
// The settings dialog's pages in its page list.
const int kColourPage = 1, kPriorityPage = 3, kHotkeyPage = 4;
// The colour list's 阳历节日颜色 (its common items) and the colour the user picks for it.
const int kSolarFestivalColourItem = 6;
const int kPickedRed = 0x12, kPickedGreen = 0x34, kPickedBlue = 0x56;
const uint32_t kPickedColour = (kPickedRed << 16) | (kPickedGreen << 8) | kPickedBlue;
// The month the user jumps to: 21 December 2024 is 冬至 and the first day of 一九.
const int kJumpYear = 2024, kJumpMonth = 12;
const wchar_t kFestivalName[] = L"旅程节";

struct Version {
    const wchar_t* name;      // Wine's Version for both programs
    bool setupInstalls;       // from Vista on; before, the calendar registers itself
    int pictureBeforeInstall;  // the setup's picture at its start
    int trayIconOffset;       // the day icon's id is today + this (the flat set on Windows 2000)
    // Windows XP's desktop placement (the default) makes the month window and the overlay
    // children of the desktop's window, which lies in the (stand-in) shell's process: that
    // desktop then covers the screen, as a real one does, and since Wine draws nothing of such
    // a child window, the month is read there by its texts alone. Elsewhere the calendar is
    // only owned by the desktop's window.
    bool embeddedInDesktop;
};

// Letters, digits and signs as they are; anything else as '?' (for failure messages).
std::string Narrow(const std::wstring& text);
void PrintTo(const Version& version, std::ostream* out);
SYSTEMTIME Today();
// The month view's five steps on Ctrl + Alt + F1 .. F5 and the shipped Alt + Z (TempUnlock): the
// user's own hotkeys file, as a user who has set them up brings it.
std::vector<VelmoraTest::HotkeySpec> UserHotkeys();
// The lunar day names the festival line shows on a day without any other information.
bool IsPlainLunarDay(const std::wstring& text);
int CountColour(const Driver::Pixels& pixels, uint32_t rgb);

class Journey : public ::testing::TestWithParam<Version> {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        version = GetParam();
        folder.reset(new Driver::ScratchProgram(std::wstring(L"journey-") + version.name));
        ASSERT_TRUE(folder->Ready());
        Driver::DeleteRunValue();
        ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", version.name));
        ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Kelvarn.exe", version.name));
        trayLog = folder->PathOf(L"tray.log");
    }
    void TearDown() override {
        for (Driver::Program* left : {&calendar, &setup})
            if (left->Running()) {
                ADD_FAILURE() << "a program still ran at the end of the journey";
                left->Terminate();
            }
        EndStandIn(taskbar, L"Shell_TrayWnd");
        EndStandIn(desktop, L"Progman");
        // What a failed journey left registered goes, for whatever runs in this prefix next.
        if (!NothingRegistered())
            for (const wchar_t* library : {L"Almacore.dll", L"Umbrix.ocx"})
                Driver::RunRegsvr32(folder->PathOf(library), true);
        Driver::SetProgramWindowsVersion(L"Velmora.exe", L"");
        Driver::SetProgramWindowsVersion(L"Kelvarn.exe", L"");
        Driver::DeleteRunValue();
        KelvarnTest::FreeLibrariesNow();
        folder.reset();
        CoUninitialize();
    }

    // Runs one step of the journey unless an earlier one failed fatally: its name in every
    // failure, its duration printed.
    template <class Body>
    void Step(const char* name, Body body) {
        if (HasFatalFailure()) return;
        SCOPED_TRACE(std::string("journey step: ") + name);
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int failuresBefore = result.total_part_count();
        const DWORD start = GetTickCount();
        body();
        std::cout << "journey " << Narrow(version.name) << ", " << name << ": " << GetTickCount() - start << " ms"
                  << (result.total_part_count() > failuresBefore ? " (failed)" : "") << std::endl;
    }

    // ---- registration --------------------------------------------------------------------

    static bool AllCreatable() {
        const bool all = Driver::CanCreate(Umbrix::kProgId) && Driver::CanCreate(AlmacoreIds::kProgIdAlmCore) &&
                         Driver::CanCreate(AlmacoreIds::kProgIdStreamData);
        KelvarnTest::FreeLibrariesNow();
        return all;
    }
    static bool NothingRegistered() {
        const bool any = Driver::CanCreate(Umbrix::kProgId) || Driver::CanCreate(AlmacoreIds::kProgIdAlmCore) ||
                         Driver::CanCreate(AlmacoreIds::kProgIdStreamData);
        KelvarnTest::FreeLibrariesNow();
        const KelvarnTest::Registration left = KelvarnTest::ReadRegistration();
        return !any && left.control.empty() && left.core.empty() && left.streams.empty();
    }

    // ---- the setup program ---------------------------------------------------------------

    HWND StartSetup() {
        if (!setup.Start(folder->PathOf(L"Kelvarn.exe"))) return nullptr;
        return Driver::FindProcessWindow(setup.Id(), Kelvarn::kSetupWindowClass, KelvarnTest::kWindowTimeoutMs);
    }
    void ClickSetup(HWND window, int id) { PostMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0); }
    bool SetupShows(HWND window, int id) { return IsWindowVisible(GetDlgItem(window, id)) != FALSE; }
    // The setup's next message box: its text, once shown; answered with `button`.
    std::wstring AnswerSetup(HWND window, int button) {
        HWND box = Driver::FindMessageBox(setup.Id(), KelvarnTest::kMessageTimeoutMs);
        if (!box) return L"(no message box)";
        for (int i = 0; i < 100 && Driver::MessageBoxText(box).empty(); ++i) Sleep(20);
        const std::wstring text = Driver::MessageBoxText(box);
        Driver::AnswerMessageBox(box, button);
        for (int i = 0; i < 250 && IsWindow(box); ++i) Sleep(20);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
        return text;
    }
    void CloseSetup(HWND window) {
        ClickSetup(window, Kelvarn::kCmdClose);
        DWORD code = 0xDEAD;
        EXPECT_TRUE(setup.WaitForExit(10000, &code)) << "关闭 did not end the setup";
        EXPECT_EQ(0u, code);
        setup.Terminate();
    }

    // ---- the calendar --------------------------------------------------------------------

    // Starts the calendar; its month window once shown and its overlay once it lies on the panel.
    void StartCalendar() {
        ASSERT_TRUE(calendar.Start(folder->Executable()));
        main = Driver::FindMainWindow(kStartTimeoutMs);
        ASSERT_NE(nullptr, main) << "no month window";
        for (DWORD start = GetTickCount(); GetTickCount() - start < kStartTimeoutMs; Sleep(20)) {
            overlay = Driver::FindOverlay(calendar.Id());
            RECT panel = WindowRect(Driver::FindControl(main, Velmora::kPicMainPanel)), over = WindowRect(overlay);
            if (overlay && IsWindowVisible(overlay) && EqualRect(&panel, &over)) break;
        }
        ASSERT_TRUE(overlay && IsWindowVisible(overlay)) << "the overlay does not lie on the month";
        Sleep(kSettleMs);  // the start realigns the overlay more than once
        EXPECT_TRUE(Driver::MessageBoxes(calendar.Id()).empty()) << "the start showed a message";
    }
    void EndCalendar() {
        DWORD code = 0xDEAD;
        ASSERT_TRUE(Driver::EndByExitRequest(calendar, main, kEndTimeoutMs, &code)) << "the exit request";
        EXPECT_EQ(0u, code);
    }

    std::pair<int, int> Shown() const {
        return {_wtoi(Driver::ControlText(main, Velmora::kLblCurYear).c_str()),
                _wtoi(Driver::ControlText(main, Velmora::kLblCurMonth).c_str())};
    }
    bool WaitForMonth(int year, int month, DWORD timeoutMs = kWaitMs) const {
        for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(20))
            if (Shown() == std::make_pair(year, month)) return true;
        return false;
    }
    static std::pair<int, int> Add(std::pair<int, int> month, int months) {
        const int index = month.first * 12 + month.second - 1 + months;
        return {index / 12, index % 12 + 1};
    }
    // Presses a month-view hotkey as the keyboard gives it.
    void PressMonthKey(MonthHotkeys::MonthKey key) {
        Driver::PressCombination({VK_CONTROL, VK_MENU}, static_cast<WORD>(MonthHotkeys::VirtualKeyOf(key)));
    }
    // Steps to a month by the year and month hotkeys, each press awaited.
    bool GoTo(int year, int month) {
        using namespace MonthHotkeys;
        while (Shown().first != year) {
            const std::pair<int, int> from = Shown();
            PressMonthKey(from.first > year ? kPrevYearKey : kNextYearKey);
            if (!WaitForMonth(from.first > year ? from.first - 1 : from.first + 1, from.second)) return false;
        }
        while (Shown().second != month) {
            const std::pair<int, int> to = Add(Shown(), Shown().second > month ? -1 : 1);
            PressMonthKey(Shown().second > month ? kPrevMonthKey : kNextMonthKey);
            if (!WaitForMonth(to.first, to.second)) return false;
        }
        return true;
    }

    int CellOfDay(int day) const {
        for (int cell = 0; cell < Velmora::kMonthCells; ++cell)
            if (Driver::ControlText(main, Velmora::kLblDatesFirst + cell) == std::to_wstring(day)) return cell;
        return -1;
    }
    int CellShowing(const std::wstring& festivalLine) const {
        for (int cell = 0; cell < Velmora::kMonthCells; ++cell)
            if (FestivalLine(cell) == festivalLine) return cell;
        return -1;
    }
    std::wstring FestivalLine(int cell) const { return Driver::ControlText(main, Velmora::kLblFestasFirst + cell); }
    bool WaitForFestivalLine(int cell, const std::wstring& text, DWORD timeoutMs = 3000) const {
        for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(20))
            if (FestivalLine(cell) == text) return true;
        return false;
    }
    // A label's pixels as the screen shows them (the overlay lifted for the moment).
    Driver::Pixels LabelPixels(int id) const {
        Driver::Pixels pixels;
        EXPECT_TRUE(Driver::CaptureScreen(WindowRect(Driver::FindControl(main, id)), pixels));
        return pixels;
    }
    POINT PanelPoint(double fx, double fy) const {
        const RECT panel = WindowRect(Driver::FindControl(main, Velmora::kPicMainPanel));
        return {panel.left + static_cast<LONG>((panel.right - panel.left) * fx),
                panel.top + static_cast<LONG>((panel.bottom - panel.top) * fy)};
    }
    POINT CentreOfLabel(int id) const { return Driver::CentreOf(Driver::FindControl(main, id)); }
    bool WaitOverlayVisible(bool visible, DWORD timeoutMs = 3000) const {
        for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(10))
            if ((IsWindowVisible(overlay) != FALSE) == visible) return true;
        return false;
    }
    void ClickAt(POINT at, bool right = false) {
        Driver::MoveMouseTo(at);
        Sleep(80);  // the overlay takes the zone from the move
        if (right) Driver::ClickAt(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        else Driver::ClickAt(at);
        Sleep(kSettleMs);
    }
    void RestAway() {
        Driver::MoveMouseTo({2, GetSystemMetrics(SM_CYSCREEN) - 2});
        Sleep(100);
    }
    std::string UserFile(const wchar_t* name) const {
        std::string bytes;
        folder->ReadFile(std::wstring(L"User\\") + name, bytes);
        return bytes;
    }

    // ---- the dialogs ---------------------------------------------------------------------

    // A window of the calendar opened from the popup menu's item; a first menu of a fresh start
    // can take its keys late, so the choice is made again.
    HWND OpenFromMenu(int item, const wchar_t* windowClass) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!ChooseMenuItem(calendar.Id(), item)) continue;
            if (HWND window = FindProcessWindow(calendar.Id(), windowClass, 3000)) return window;
        }
        return nullptr;
    }
    // The settings dialog moved where it covers none of the month (the month is read from the
    // screen), on one of its pages.
    HWND OpenSettings(int page) {
        HWND dialog = OpenFromMenu(kSettingsItem, Dialogs::kSettingsClass);
        if (!dialog) return nullptr;
        const RECT month = WindowRect(main), own = WindowRect(dialog);
        const int x = month.right + 10 + (own.right - own.left) <= GetSystemMetrics(SM_CXSCREEN)
                          ? month.right + 10
                          : 0;
        const int y = x == 0 ? month.bottom + 10 : 0;
        SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RestAway();
        Driver::ClickAt(ListItemPoint(Driver::FindControl(dialog, Dialogs::idLstMain), page));
        Sleep(150);
        return dialog;
    }
    void ClickControl(HWND window, int id) {
        HWND control = Driver::FindControl(window, id);
        ASSERT_NE(nullptr, control) << "control " << id;
        ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(control)));
        Sleep(120);
    }
    bool WaitGone(HWND window) { return Driver::WaitUntilHidden(window, kWaitMs); }

    // ---- the steps, in the journey's order ---------------------------------------------

    void Install();
    void FirstStart();
    void StepMonthsAndYears();
    void ReadTodaysTip();
    void JumpToDecember2024();
    void AddFestival();
    void ChangeColourAndPriority();
    // What the month shows of the user's changes in December 2024.
    void ExpectChangesShown();
    // Ctrl + Alt + K for 快速锁定/解锁, added on the hotkey page.
    void SetLockHotkey();
    void FireLockHotkey();
    void LockAndUnlock();
    void EndAndStartAgain();
    void Uninstall();

    Version version = {};
    std::unique_ptr<Driver::ScratchProgram> folder;
    Driver::Program setup, calendar, desktop, taskbar;
    std::wstring trayLog;
    HWND main = nullptr, overlay = nullptr;
    int todayCell = -1, festivalDay = 0, festivalCell = -1, solsticeCell = -1;
};

}  // namespace JourneyTest
