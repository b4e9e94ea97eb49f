// The settings dialog joined to the main program: the menu's command opens it, and the
// shut-down closes it while the core still runs, so that its flags file is written.
#include "AppMain.h"
#include "AppMainMonth.h"
#include "CalendarFontColorDefine.h"
#include "CtrlPanelMain.h"
#include "LockMode.h"
#include "MainPanelSmoothDraw.h"
#include "MainWindowWidth.h"
#include "MenuDialogs.h"
#include "SettingsDialogLink.h"
#include "frmMain.h"
#include "frmSettings.h"
#include "LockTip.h"
#include "SettingsHotkeySubModule.h"

namespace Velmora {
namespace {

// The tray icon joins later: its members stay null until then.
const Dialogs::SettingsHost kSettingsHost = {
    MainWindow,
    IsLocked,
    IsFlatStyle,
    // The labels change inside one update of the panel, which then draws the month once.
    [](const CoreClient::FontColorDesc& desc) {
        BeginPanelUpdate();
        ApplyFontColorDesc(desc);
        MainMonthGrid().SetColors(desc);
        EndPanelUpdate();
    },
    [](bool enabled) { SetEdgeArrowEnabled(enabled); },
    [] { ReattachCtrlPanel(); },
    nullptr,  // flat tray icon
    nullptr,  // tray icon shown
    [] { ChooseUnlockMethod(); },
    ApplyFestaEnableList,
    [] { RedrawMonthView(false); },
    RescaleMainWindow,
};

// The hotkey page after a commit: the unlock method to the lock hint, the menu, the lock state;
// a menu that cannot be built again ends the program (after the dialog's handler has returned).
const Dialogs::HotkeyPageHost kHotkeyPageHost = {
    ChooseUnlockMethod,
    Dialogs::SetUnlockHotkey,
    RebuildPopupMenu,
    ApplyLockState,
    [] { RequestAsyncShutdown(ExitMode::Unload); },
    RestoreMainWindow,
};

}  // namespace

void DisplaySettings(int show) {
    Dialogs::SetSettingsHost(kSettingsHost);
    Dialogs::SetHotkeyPageHost(kHotkeyPageHost);
    Dialogs::SettingsDisplay(show);
}

void CloseSettingsDialog() { Dialogs::SettingsDisplay(0); }

}  // namespace Velmora
