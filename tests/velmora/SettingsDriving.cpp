/*
 * Drives the settings dialog with mouse clicks and control messages, as the tests need it.
 * PickColour and LowerFirstPriority first bring up their page through ShowSettingsPage, since the
 * control they use belongs to that page, while PressSettingsOk works on whichever page is up.
 */
#include "SettingsDriving.h"

#include <string>
#include <utility>

#include "DialogDriving.h"
#include "Driver.h"
#include "DriverMouse.h"
#include "SettingsDialogIds.h"

namespace VelmoraTest {

namespace {
const DWORD kWaitMs = 5000;
const int kColoursPage = 1;
const int kPriorityPage = 3;
// The picker's boxes of the red, green and blue values.
const int kRedBox = 706, kGreenBox = 707, kBlueBox = 708;
}  // namespace

HWND OpenSettingsFromMenu(DWORD processId) {
    return OpenFromMenu(processId, kSettingsItemSteps, Dialogs::kSettingsClass);
}

void ShowSettingsPage(HWND dialog, int page) {
    Driver::ClickAt(ListItemPoint(Driver::FindControl(dialog, Dialogs::idLstMain), page));
    // Nothing reports that the page has changed, so the dialog gets a moment before the caller
    // clicks on it.
    Sleep(100);
}

bool PickColour(DWORD processId, HWND dialog, int line, int red, int green, int blue) {
    ShowSettingsPage(dialog, kColoursPage);
    if (!DoubleClickAt(ListItemPoint(Driver::FindControl(dialog, Dialogs::idLstColors), line))) return false;
    HWND picker = nullptr;
    // A message box of the process counts as the picker only when it has the red box, so another
    // open box is passed over. The unsigned subtraction keeps the time-out right when the tick
    // count wraps.
    for (DWORD start = GetTickCount(); !picker && GetTickCount() - start < kWaitMs; Sleep(20)) {
        for (HWND box : Driver::MessageBoxes(processId))
            if (Driver::FindControl(box, kRedBox)) picker = box;
    }
    if (!picker) return false;
    for (const auto& value : {std::make_pair(kRedBox, red), std::make_pair(kGreenBox, green), std::make_pair(kBlueBox, blue)}) {
        const std::wstring text = std::to_wstring(value.second);
        // WM_SETTEXT is carried across processes by the system, and the send returns only when
        // handled, so the local text lives long enough.
        SendMessageW(Driver::FindControl(picker, value.first), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    Sleep(100);
    // Posted, so that closing the picker does not hold this thread; the loop below does the
    // waiting.
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    for (DWORD start = GetTickCount(); IsWindow(picker) && GetTickCount() - start < kWaitMs;) Sleep(20);
    Sleep(100);
    return !IsWindow(picker);
}

bool LowerFirstPriority(HWND dialog) {
    ShowSettingsPage(dialog, kPriorityPage);
    return ClickControl(dialog, Dialogs::idCmdDecreasePriority);
}

bool PressSettingsOk(HWND dialog) { return ClickControl(dialog, Dialogs::idSettingsOk); }

}  // namespace VelmoraTest
