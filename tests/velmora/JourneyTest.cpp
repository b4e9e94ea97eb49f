// A user's journey with the whole product, driven from outside as a user would, on a scratch
// copy of dist/ in a Wine prefix made new for the run (a first start on a clean machine), under
// each Windows version the program treats differently and the newest: the setup installs (or,
// before Vista, shows its picture and a disabled 安装), the calendar starts on today's month
// with today marked and today's tray icon, the user steps, reads a day's tip, jumps, adds a
// festival, changes a colour and the priority order, sets a hotkey and fires it, locks and
// unlocks, ends the program and finds every change kept in the next start, and the setup
// uninstalls while the calendar runs (before Vista the calendar's own exit unregisters).
// Each step is named in its failures and prints its duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

#include "DialogIds.h"
#include "FestaListDriving.h"
#include "HotkeyDialogIds.h"
#include "JourneyFixture.h"
#include "common/ActionCodes.h"

namespace JourneyTest {

// The fields follow Version's order. The name also ends the test's name, so it must be unique and
// hold only letters, digits and underscores. An example for the icon offset: on the 21st
// FirstStart expects icon 21 + 133 = 154 under win2k and 21 + 100 = 121 under the others.
const Version kVersions[] = {
    {L"win2k", false, Kelvarn::kPicWin2KId, 133, false},
    {L"winxp", false, Kelvarn::kPicWinXPId, 100, true},
    {L"win7", true, Kelvarn::kPicWinVistaInstallId, 100, false},
    {L"win10", true, Kelvarn::kPicWinVistaInstallId, 100, false},
};

// Takes the setup through one whole run and closes it again in both branches, since Uninstall
// starts the same `setup` object once more.
void Journey::Install() {
    HWND window = StartSetup();
    ASSERT_NE(nullptr, window) << "the setup's window";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, version.pictureBeforeInstall))) << "its picture";
    EXPECT_TRUE(SetupShows(window, Kelvarn::kCmdInstall));
    // Compares both ways: a button enabled before Vista fails just as a disabled one does from
    // Vista on.
    EXPECT_EQ(version.setupInstalls, IsWindowEnabled(GetDlgItem(window, Kelvarn::kCmdInstall)) != FALSE);
    if (version.setupInstalls) {
        ClickSetup(window, Kelvarn::kCmdInstall);
        // AnswerSetup returns after the box is gone and the setup's window has been given time to
        // answer a WM_NULL, so the buttons are read below once the answer has been dealt with.
        EXPECT_EQ(L"安装成功！", AnswerSetup(window, IDOK));
        EXPECT_TRUE(SetupShows(window, Kelvarn::kCmdUninstall));
        EXPECT_TRUE(AllCreatable()) << "installed, yet not registered";
    } else {
        EXPECT_TRUE(NothingRegistered()) << "the setup registered before Vista";
    }
    CloseSetup(window);
}

void Journey::FirstStart() {
    ASSERT_TRUE(StartStandInDesktop(desktop, version.embeddedInDesktop)) << "the stand-in desktop";
    ASSERT_TRUE(StartStandInTaskbar(taskbar, L"chain", trayLog)) << "the stand-in taskbar";
    ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", HotkeysXml(UserHotkeys())));
    RestAway();  // a cursor resting on the month would open a day's tip over it
    StartCalendar();
    // An ASSERT inside StartCalendar returns from that function alone, so its failure has to be
    // asked for here before the windows are used.
    if (HasFatalFailure()) return;
    // Before Vista, Install has just found nothing registered, so there the registration must come
    // from the calendar's own start.
    EXPECT_TRUE(AllCreatable()) << "the calendar runs without its libraries registered";
    const SYSTEMTIME today = Today();
    EXPECT_TRUE(WaitForMonth(today.wYear, today.wMonth)) << "not today's month";
    todayCell = CellOfDay(today.wDay);
    ASSERT_NE(-1, todayCell) << "no cell shows today";
    if (!version.embeddedInDesktop) {
        Sleep(300);
        const Driver::Pixels day = LabelPixels(Velmora::kLblDatesFirst + todayCell);
        // CountColour counts exact matches only. The red must fill more than half of the label,
        // over 200 pixels of a 20 x 20 one, while four pure white pixels are enough for the
        // digits, whose blended edges do not count.
        EXPECT_GT(CountColour(day, 0xFF0000), day.width * day.height / 2) << "today's red marker";
        EXPECT_GT(CountColour(day, 0xFFFFFF), 3) << "today's white digits";
    }
    const std::vector<TrayCall> calls = WaitForTrayCalls(trayLog, 1);
    ASSERT_FALSE(calls.empty()) << "no tray icon";
    EXPECT_EQ(0u, calls[0].call) << "NIM_ADD";
    EXPECT_TRUE(calls[0].accepted);
    EXPECT_TRUE(DayIconBits(folder->PathOf(L"Images\\Dates.rsc"), today.wDay + version.trayIconOffset) ==
                calls[0].pixels)
        << "not today's icon (today + " << version.trayIconOffset << ")";
}

// Drives the month view by hotkeys, by overlay clicks and by arrow keys, and checks the month
// after each press. It ends on today's month, which ReadTodaysTip needs because `todayCell` is a
// cell of that month.
void Journey::StepMonthsAndYears() {
    using namespace MonthHotkeys;
    const std::pair<int, int> today = Shown();
    struct Press {
        const char* what;
        std::function<void()> act;
        int months;
    };
    // `months` is the signed step a row must cause. PanelPoint takes fractions of the panel, so
    // 0.97 lies close to the right edge and 0.03 close to the top. The click in the middle is
    // expected to step nothing: with the Right key it makes one month. The three rows after it
    // send their keys without a click of their own, so the order of the rows matters.
    const Press presses[] = {
        {"hotkey: next month", [&] { PressMonthKey(kNextMonthKey); }, 1},
        {"hotkey: next year", [&] { PressMonthKey(kNextYearKey); }, 12},
        {"hotkey: previous year", [&] { PressMonthKey(kPrevYearKey); }, -12},
        {"hotkey: previous month", [&] { PressMonthKey(kPrevMonthKey); }, -1},
        {"overlay: right zone, left click", [&] { ClickAt(PanelPoint(0.97, 0.5)); }, 1},
        {"overlay: right zone, right click", [&] { ClickAt(PanelPoint(0.97, 0.5), true); }, -1},
        {"overlay: top zone, left click", [&] { ClickAt(PanelPoint(0.5, 0.03)); }, 12},
        {"overlay: top zone, right click", [&] { ClickAt(PanelPoint(0.5, 0.03), true); }, -12},
        {"overlay: the Right key", [&] { ClickAt(PanelPoint(0.5, 0.5)); TapKey(VK_RIGHT); }, 1},
        {"overlay: the Left key", [&] { TapKey(VK_LEFT); }, -1},
        {"overlay: the Up key", [&] { TapKey(VK_UP); }, 12},
        {"overlay: the Down key", [&] { TapKey(VK_DOWN); }, -12},
    };
    std::pair<int, int> expected = today;
    for (const Press& press : presses) {
        press.act();
        // Computed from the month expected before, not from the one shown, so a lost or doubled
        // step cannot go unnoticed. Add counts in months: December 2024 is 2024 * 12 + 11 = 24299,
        // one more is 24300, which gives year 2025 and month 1.
        expected = Add(expected, press.months);
        // Fatal, because after one wrong month the expectations of the following rows would be
        // wrong too.
        ASSERT_TRUE(WaitForMonth(expected.first, expected.second))
            << press.what << ": shows " << Shown().first << "-" << Shown().second;
    }
    PressMonthKey(kShowTodayKey);
    EXPECT_TRUE(WaitForMonth(today.first, today.second)) << "ShowToday";
}

// Moves the cursor away first, so that it enters today's cell anew, and away again at the end,
// which must hide the tip.
void Journey::ReadTodaysTip() {
    RestAway();
    Driver::MoveMouseTo(CentreOfLabel(Velmora::kLblDatesFirst + todayCell));
    HWND tip = FindProcessWindow(calendar.Id(), Velmora::kInfoTipClass, 3000);
    ASSERT_NE(nullptr, tip) << "no tip over today";
    const SYSTEMTIME today = Today();
    // The text is read from a window of another class than the tip found above, looked up in the
    // same process.
    const std::wstring text =
        Driver::ControlText(Driver::FindProcessWindow(calendar.Id(), Velmora::kInfoTipTextClass),
                            Velmora::kLblInfoTipId);
    // On 5 March this looks for ")3月5日(". The brackets belong to the search: without the first
    // one, 2月 would also be found within 12月.
    EXPECT_NE(std::wstring::npos,
              text.find(L")" + std::to_wstring(today.wMonth) + L"月" + std::to_wstring(today.wDay) + L"日("))
        << "the tip names today";
    EXPECT_NE(std::wstring::npos, text.find(L"农历")) << "the tip gives the lunar date";
    RestAway();
    EXPECT_TRUE(Driver::WaitUntilHidden(tip, 3000)) << "the tip stayed";
}

// Types into the dialog's two fields and expects the month to follow before the dialog is closed.
// The view it leaves on December 2024 is the one the next steps read their cells from.
void Journey::JumpToDecember2024() {
    HWND jump = OpenFromMenu(kJumpItem, Dialogs::kCalendarJumpClass);
    ASSERT_NE(nullptr, jump) << "the jump dialog";
    EXPECT_EQ(L"松岩月笺:跳转", Driver::WindowText(jump));
    ASSERT_TRUE(FocusComboField(jump, Dialogs::kCmbYear, true));
    ASSERT_TRUE(TypeCharacters(std::to_wstring(kJumpYear)));
    ASSERT_TRUE(FocusComboField(jump, Dialogs::kCmbMonth, true));
    ASSERT_TRUE(TypeCharacters(std::to_wstring(kJumpMonth)));
    EXPECT_TRUE(WaitForMonth(kJumpYear, kJumpMonth)) << Shown().first << "-" << Shown().second;
    // Posted, not sent: the call returns at once and does not hang on a dialog that is closing.
    // WaitGone does the waiting.
    PostMessageW(Driver::FindControl(jump, Dialogs::kJumpCmdClose), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitGone(jump));
    EXPECT_TRUE(WaitForMonth(kJumpYear, kJumpMonth)) << "the view stays where the dialog left it";
}

// Picks a free day, adds a festival on it through the list's editor, then looks for it in the
// list, in the stored file and on the month. `festivalCell` stays valid for later steps only while
// December 2024 is shown.
void Journey::AddFestival() {
    // A day of the month that shows nothing but its lunar day.
    for (int cell = 0; cell < Velmora::kMonthCells && festivalDay == 0; ++cell) {
        // _wtoi gives 0 for a text without a number, which the range below drops. The first match
        // ends the loop, as festivalDay is then no longer 0. A cell with other information is
        // passed over, since that could compete with the new festival for the same line.
        const int day = _wtoi(Driver::ControlText(main, Velmora::kLblDatesFirst + cell).c_str());
        if (day >= 3 && day <= 28 && IsPlainLunarDay(FestivalLine(cell))) festivalDay = day, festivalCell = cell;
    }
    ASSERT_NE(0, festivalDay) << "no plain day in the month";
    HWND window = OpenFestivalList(calendar.Id());
    ASSERT_NE(nullptr, window) << "the festival list window";
    const size_t before = FestivalListLines(window).size();
    const std::wstring refused = AddSolarFestival(calendar.Id(), window, kFestivalName, kJumpMonth, festivalDay);
    ASSERT_EQ(L"", refused) << "the editor refused the festival";
    EXPECT_EQ(before + 1, FestivalListLines(window).size());
    wchar_t expected[64];
    // For day 5 this gives "[阳历]12月05日 旅程节"; the list pads month and day to two digits.
    swprintf(expected, 64, L"[阳历]%02d月%02d日 %ls", kJumpMonth, festivalDay, kFestivalName);
    EXPECT_EQ(expected, SelectedFestivalLine(window));
    // Read after the festival was added to the list but before OK, so the difference found below
    // is what OK itself wrote.
    const std::string storedBefore = UserFile(L"Festivals.dat");
    EXPECT_TRUE(AcceptFestivalList(window));
    EXPECT_NE(storedBefore, UserFile(L"Festivals.dat")) << "OK stored nothing";
    EXPECT_TRUE(WaitForFestivalLine(festivalCell, kFestivalName)) << "the month does not show the festival";
}

// Makes two changes in one visit to the settings dialog, sees both previewed on the month, and
// stores them with one OK. Needs December 2024 on view and the festival from AddFestival.
void Journey::ChangeColourAndPriority() {
    // The cell has to be found now, while it still reads 冬至; the new priority order replaces that
    // text with 一九.
    solsticeCell = CellShowing(L"冬至");
    ASSERT_NE(-1, solsticeCell) << "冬至 in December 2024";
    const std::string displayBefore = UserFile(L"Display.xml");
    HWND dialog = OpenSettings(kColourPage);
    ASSERT_NE(nullptr, dialog) << "the settings dialog";
    // The colour: a double click on 阳历节日颜色 opens the system's picker.
    HWND colours = Driver::FindControl(dialog, Dialogs::idLstColors);
    // Makes sure the index still means this colour before the double click. A list too short makes
    // at() throw, which the test framework reports as a failure.
    ASSERT_EQ(L"阳历节日颜色", Driver::ListTexts(colours).at(kSolarFestivalColourItem));
    const POINT at = ListItemPoint(colours, kSolarFestivalColourItem);
    ASSERT_TRUE(DoubleClickAt(at));
    HWND picker = nullptr;
    // Goes through the calendar's message boxes, among which the picker is found, and tells it
    // from the others by its control 706.
    for (DWORD start = GetTickCount(); !picker && GetTickCount() - start < kWaitMs; Sleep(20))
        for (HWND box : Driver::MessageBoxes(calendar.Id()))
            if (Driver::FindControl(box, 706)) picker = box;  // the red value's box
    ASSERT_NE(nullptr, picker) << "the colour picker";
    const int kRed = 706, kGreen = 707, kBlue = 708;
    // The calendar is another process, yet the pointer may be passed: the system copies the text
    // across for WM_SETTEXT.
    for (const auto& value : {std::make_pair(kRed, kPickedRed), std::make_pair(kGreen, kPickedGreen),
                              std::make_pair(kBlue, kPickedBlue)})
        SendMessageW(Driver::FindControl(picker, value.first), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(std::to_wstring(value.second).c_str()));
    Sleep(100);
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    for (DWORD start = GetTickCount(); IsWindow(picker) && GetTickCount() - start < kWaitMs;) Sleep(20);
    // The preview shows it on the month before OK.
    int coloured = 0;
    // Samples the label until more than three pixels have the picked colour or three seconds are
    // over. With the month embedded in the desktop the loop does not run at all, and the check
    // after it is left out as well.
    for (DWORD start = GetTickCount(); !version.embeddedInDesktop && coloured <= 3 && GetTickCount() - start < 3000;
         Sleep(100))
        coloured = CountColour(LabelPixels(Velmora::kLblFestasFirst + festivalCell), kPickedColour);
    if (!version.embeddedInDesktop) EXPECT_GT(coloured, 3) << "the preview does not show the picked colour";
    // Compared with the file as it was before the dialog opened, so neither the dialog's opening
    // nor the picker's OK may write to it.
    EXPECT_EQ(displayBefore, UserFile(L"Display.xml")) << "a preview stores nothing";

    // The priority: 九九信息, the last line, raised to the top.
    Driver::ClickAt(ListItemPoint(Driver::FindControl(dialog, Dialogs::idLstMain), kPriorityPage));
    Sleep(150);
    HWND priority = Driver::FindControl(dialog, Dialogs::idLstPriority);
    std::vector<std::wstring> kinds = Driver::ListViewTexts(priority);
    ASSERT_EQ(6u, kinds.size());
    EXPECT_EQ(L"24节气信息", kinds.front());
    EXPECT_EQ(L"九九信息", kinds.back());
    // The click gives the list the keyboard, so that End reaches it and selects the last line
    // whichever line the click itself hit.
    ASSERT_TRUE(Driver::ClickAt(Driver::CentreOf(priority)));
    Sleep(100);
    TapKey(VK_END);
    ASSERT_EQ(5, Driver::ListViewSelected(priority));
    // From index 5, five raises lead to index 0. This works only while the selection moves along
    // with the raised line.
    for (int i = 0; i < 5; ++i) ClickControl(dialog, Dialogs::idCmdIncreasePriority);
    kinds = Driver::ListViewTexts(priority);
    ASSERT_EQ(6u, kinds.size());
    EXPECT_EQ(L"九九信息", kinds.front());
    // 21 December 2024 is both 冬至 and the first day of 一九, so the change of order shows as a
    // change of text in this one cell.
    EXPECT_TRUE(WaitForFestivalLine(solsticeCell, L"一九")) << "the preview of the order: "
                                                           << Narrow(FestivalLine(solsticeCell));
    ClickControl(dialog, Dialogs::idSettingsOk);
    ASSERT_TRUE(WaitGone(dialog)) << "OK did not close the dialog";
    Sleep(300);
    const std::string display = UserFile(L"Display.xml");
    // The file holds the colour as a decimal number: 0x123456 is written as 1193046.
    EXPECT_EQ(std::to_string(kPickedColour), XmlElement(display, "m_dwSolarFestivalColor"));
    // The raised kind, 0, now leads, and the other five keep their order behind it.
    EXPECT_EQ("0-5-4-3-2-1", XmlElement(display, "m_strFestaRestrainRule"));
    ExpectChangesShown();
}

// Called after OK and once more after the restart, where the same result can only come from the
// stored files. December 2024 must be on view, as both cells are counted in that month.
void Journey::ExpectChangesShown() {
    EXPECT_EQ(kFestivalName, FestivalLine(festivalCell));
    EXPECT_EQ(L"一九", FestivalLine(solsticeCell));
    if (version.embeddedInDesktop) return;
    Sleep(300);
    EXPECT_GT(CountColour(LabelPixels(Velmora::kLblFestasFirst + festivalCell), kPickedColour), 3)
        << "the festival's colour";
}

// Adds the hotkey through the editor, stores it with the settings dialog's OK, checks the file,
// then fires it. The later steps use this combination to lock and unlock.
void Journey::SetLockHotkey() {
    HWND dialog = OpenSettings(kHotkeyPage);
    ASSERT_NE(nullptr, dialog) << "the settings dialog";
    HWND list = Driver::FindControl(dialog, Dialogs::idLstHotkeys);
    const size_t before = Driver::ListTexts(list).size();
    ASSERT_TRUE(ChooseContextItem(calendar.Id(), ListItemPoint(list, 0), 2));  // 添加热键...
    HWND editor = FindProcessWindow(calendar.Id(), Dialogs::kHotkeyEditClass, kWaitMs);
    ASSERT_NE(nullptr, editor) << "the hotkey editor";
    EXPECT_EQ(L"添加热键", Driver::WindowText(editor));
    // The kind from the editor's drop-down list: 快速锁定/解锁 is the eleventh.
    HWND kinds = Driver::FindControl(editor, Dialogs::idCmbHotkeyType);
    Driver::ClickAt(Driver::CentreOf(kinds));
    Sleep(200);
    // Home first, so the count does not depend on the kind the editor starts with: ten steps down
    // from index 0 reach index 10. The ASSERT on the text catches a list in another order.
    TapKey(VK_HOME);
    for (int i = 0; i < 10; ++i) TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    Sleep(150);
    ASSERT_EQ(L"快速锁定/解锁", Driver::ControlText(editor, Dialogs::idCmbHotkeyType));
    // The field needs the focus before the combination is pressed, because it records the keys it
    // receives and shows them by name.
    ClickControl(editor, Dialogs::idTxtHotKey);
    ASSERT_TRUE(Driver::PressCombination({VK_CONTROL, VK_MENU}, 'K'));
    Sleep(150);
    EXPECT_EQ(L"Ctrl + Alt + K", Driver::ControlText(editor, Dialogs::idTxtHotKey));
    ClickControl(editor, Dialogs::idHotkeyEditOk);
    // A refused hotkey keeps the editor open, so the text of its error label is still there to
    // explain the failure.
    ASSERT_TRUE(WaitGone(editor)) << Narrow(Driver::ControlText(editor, Dialogs::idLblHotkeyErrMsg));
    const std::vector<std::wstring> listed = Driver::ListTexts(list);
    EXPECT_EQ(before + 1, listed.size());
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), L"快速锁定/解锁 Ctrl + Alt + K"));
    ClickControl(dialog, Dialogs::idSettingsOk);
    ASSERT_TRUE(WaitGone(dialog)) << Narrow(Driver::ControlText(dialog, Dialogs::idLblHotErrMsg));
    const std::string hotkeys = UserFile(L"Hotkeys.xml");
    // The file names the action by number; 1010 is the one for 快速锁定/解锁.
    EXPECT_NE(std::string::npos, hotkeys.find("<m_dwActionCode>1010</m_dwActionCode>")) << hotkeys;
    FireLockHotkey();
}
// The new hotkey locks (the overlay goes) and unlocks.
void Journey::FireLockHotkey() {
    // The calendar must be unlocked on entry. The two presses toggle it there and back, so it is
    // unlocked again afterwards and the next step can open the popup menu.
    RestAway();
    ASSERT_TRUE(Driver::PressCombination({VK_CONTROL, VK_MENU}, 'K'));
    EXPECT_TRUE(WaitOverlayVisible(false)) << "Ctrl + Alt + K did not lock";
    // A lock from the menu does open this hint, as LockAndUnlock expects; the short timeout keeps
    // the check for its absence brief.
    EXPECT_EQ(nullptr, FindProcessWindow(calendar.Id(), Dialogs::kLockTipClass, 300)) << "a hotkey lock hints";
    ASSERT_TRUE(Driver::PressCombination({VK_CONTROL, VK_MENU}, 'K'));
    EXPECT_TRUE(WaitOverlayVisible(true)) << "Ctrl + Alt + K did not unlock";
}

// Locks from the menu, tries a click and the momentary unlock, then unlocks by the hotkey. It
// relies on SetLockHotkey: the hint must name Ctrl + Alt + K, and that combination ends the lock.
void Journey::LockAndUnlock() {
    Sleep(kSettleMs);
    ASSERT_TRUE(ChooseMenuItem(calendar.Id(), kLockItem)) << "the menu's 锁定";
    HWND hint = FindProcessWindow(calendar.Id(), Dialogs::kLockTipClass, kWaitMs);
    ASSERT_NE(nullptr, hint) << "the lock hint";
    EXPECT_EQ(L"锁定后可通过按下 Ctrl + Alt + K 切换锁定/解锁状态",
              Driver::ControlText(hint, Dialogs::kLblLockTip));
    PostMessageW(Driver::FindControl(hint, Dialogs::kLockTipCmdClose), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitGone(hint));
    // The click below has to wait for this, since an overlay still visible would take it and step
    // the month.
    ASSERT_TRUE(WaitOverlayVisible(false)) << "not locked";
    // Locked, a click in the step zone reaches what lies beneath and steps nothing.
    const std::pair<int, int> month = Shown();
    const RECT window = WindowRect(main);
    // The same point stepped one month on in StepMonthsAndYears, when the calendar was unlocked.
    Driver::ClickAt(PanelPoint(0.97, 0.5));
    Sleep(kSettleMs);
    EXPECT_EQ(month, Shown()) << "a locked calendar stepped";
    const RECT after = WindowRect(main);
    EXPECT_TRUE(EqualRect(&window, &after)) << "a locked calendar moved";
    // Alt + Z lifts the lock for a moment.
    RestAway();
    ASSERT_TRUE(Driver::PressCombination({VK_MENU}, 'Z'));
    // The two waits belong together: the overlay must appear and then go by itself. The calendar
    // is then locked again, which is why the next Ctrl + Alt + K unlocks it.
    EXPECT_TRUE(WaitOverlayVisible(true, 1500)) << "Alt + Z did not show the overlay";
    EXPECT_TRUE(WaitOverlayVisible(false, 3000)) << "the moment did not end";
    ASSERT_TRUE(Driver::PressCombination({VK_CONTROL, VK_MENU}, 'K'));
    EXPECT_TRUE(WaitOverlayVisible(true)) << "not unlocked";
}

// Ends the calendar by its exit request, starts it again on the same folder and looks for the
// festival, the colour, the order and the hotkey. The calendar is left running for Uninstall.
void Journey::EndAndStartAgain() {
    EndCalendar();
    if (HasFatalFailure()) return;
    if (!version.setupInstalls) {
        EXPECT_TRUE(NothingRegistered()) << "the explicit exit left the libraries registered";
        EXPECT_FALSE(Driver::RunValueExists()) << "the explicit exit left its auto-start entry";
    }
    // Read while the calendar is not running, so a difference found after StartCalendar can only
    // stem from the new start.
    const std::string festivals = UserFile(L"Festivals.dat"), hotkeys = UserFile(L"Hotkeys.xml");
    const std::string display = UserFile(L"Display.xml");
    EXPECT_EQ(std::to_string(kPickedColour), XmlElement(display, "m_dwSolarFestivalColor"));
    EXPECT_EQ("0-5-4-3-2-1", XmlElement(display, "m_strFestaRestrainRule"));
    // Also sets `main` and `overlay` to the new process's windows; the old handles are of no use
    // any more.
    StartCalendar();
    if (HasFatalFailure()) return;
    const SYSTEMTIME today = Today();
    EXPECT_TRUE(WaitForMonth(today.wYear, today.wMonth)) << "not today's month";
    EXPECT_EQ(festivals, UserFile(L"Festivals.dat")) << "the start changed the festival list";
    EXPECT_EQ(hotkeys, UserFile(L"Hotkeys.xml")) << "the start changed the hotkeys";
    // Takes the hotkeys instead of the jump dialog, which also shows that the stored ones work
    // after the restart. GoTo steps the years first, then the months within that year.
    ASSERT_TRUE(GoTo(kJumpYear, kJumpMonth)) << "the month hotkeys";
    ExpectChangesShown();
    FireLockHotkey();
}

// Expects the calendar to be running and ends it in both branches, by its own exit before Vista
// and through the setup from Vista on. The checks after the branches then hold for both.
void Journey::Uninstall() {
    if (!version.setupInstalls) {
        HWND window = StartSetup();
        ASSERT_NE(nullptr, window) << "the setup's window";
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, version.pictureBeforeInstall)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, Kelvarn::kCmdInstall)));
        EXPECT_FALSE(SetupShows(window, Kelvarn::kCmdUninstall));
        CloseSetup(window);
        // The exit comes last in this branch, because before Vista it is the calendar that takes
        // back the registration, not the setup.
        EndCalendar();
    } else {
        HWND window = StartSetup();
        ASSERT_NE(nullptr, window) << "the setup's window";
        ASSERT_TRUE(SetupShows(window, Kelvarn::kCmdUninstall));
        ClickSetup(window, Kelvarn::kCmdUninstall);
        // Yes lets the setup make the calendar quit. With any other answer the exit awaited next
        // could not be expected.
        EXPECT_EQ(L"安装/卸载程序检测到待卸载的应用程序仍处于\r\n运行过程中,是否强行令其退出?",
                  AnswerSetup(window, IDYES));
        // Starts as a value no good exit gives, so the check for 0 also fails if the code was
        // never filled in.
        DWORD code = 0xDEAD;
        EXPECT_TRUE(calendar.WaitForExit(20000, &code)) << "the calendar did not exit";
        EXPECT_EQ(0u, code);
        EXPECT_EQ(L"卸载成功！", AnswerSetup(window, IDOK));
        EXPECT_TRUE(SetupShows(window, Kelvarn::kCmdInstall));
        CloseSetup(window);
    }
    EXPECT_TRUE(NothingRegistered()) << "something is still registered";
    EXPECT_FALSE(Driver::RunValueExists()) << "the auto-start entry stayed";
    const std::vector<TrayCall> calls = ReadTrayCalls(trayLog);
    ASSERT_FALSE(calls.empty());
    // The log covers both runs of the calendar, so its last entry belongs to the second one; call
    // 2 is NIM_DELETE.
    EXPECT_EQ(2u, calls.back().call) << "the last exit left its tray icon (NIM_DELETE)";
}

// One test and not eleven, because the framework makes a new fixture object for every test, while
// these steps hand on running programs, window handles, cells and files. Each one builds on the
// state the one before it leaves, so their order is fixed.
TEST_P(Journey, FromInstallToUninstall) {
    Step("1 the setup installs", [&] { Install(); });
    Step("2 the first start", [&] { FirstStart(); });
    Step("3 months and years stepped", [&] { StepMonthsAndYears(); });
    Step("4 today's tip read", [&] { ReadTodaysTip(); });
    Step("5 a jump to December 2024", [&] { JumpToDecember2024(); });
    Step("6 a festival added", [&] { AddFestival(); });
    Step("7 a colour and the priority order changed", [&] { ChangeColourAndPriority(); });
    Step("8 a hotkey set and fired", [&] { SetLockHotkey(); });
    Step("9 locked and unlocked", [&] { LockAndUnlock(); });
    Step("10 ended and started again", [&] { EndAndStartAgain(); });
    Step("11 the setup uninstalls", [&] { Uninstall(); });
}

// Names the cases by version instead of by index, as in
// Windows/Journey.FromInstallToUninstall/winxp, so that a single one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Windows, Journey, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<Version>& info) { return Narrow(info.param.name); });

}  // namespace JourneyTest
