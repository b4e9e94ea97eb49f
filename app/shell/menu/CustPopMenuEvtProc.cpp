/*
 * Maps a menu action to a command function through a table and runs it. Most commands just open a
 * dialog, while the festival command also fills in a search text from the menu's date, and the
 * lock command keeps the lock state and its menu item in step.
 */
#include "CustPopMenuEvtProc.h"

#include <string>

#include "Actions.h"
#include "AppMain.h"
#include "CtrlPanelMain.h"
#include "CustPopMenuModule.h"
#include "LockMode.h"
#include "MenuDialogs.h"
#include "MenuSearchText.h"
#include "RegServer.h"

namespace Velmora {
namespace {

const int kOpen = -1;

// Indexed by action minus kActionFestaSettings, so the order here must follow the action values
// without gaps; kActionExit picks the last entry.
void (*const kCommands[])() = {
    CmdFestaSettings, CmdJump, CmdToggleLock, CmdSettings, CmdHelp, CmdAbout, CmdExit,
};

bool LockItemShowsLocked() {
    // A failed read counts as unlocked, so the toggle then tries to lock.
    bool state = false;
    return PopMenuItemState(LockMenuItemIndex(), state) == 0 && state;
}

}  // namespace

void DispatchPopMenuCommand(int32_t action) {
    if (action < kActionFestaSettings || action > kActionExit) return;
    kCommands[action - kActionFestaSettings]();
}

void CmdFestaSettings() {
    DisplayFestaSettings(kOpen);
    MenuDate date = {0, 0, 0, false};
    GetMenuDate(date.year, date.month, date.day, date.infoHalf);
    // Without a day the dialog stays open and its search text is left untouched.
    if (!HasMenuDay(date)) return;
    LunarDay lunar = {false, false, 0, 0};
    if (date.infoHalf) {
        int32_t lunarYear = 0;
        uint8_t monthDays = 0;
        CoreClient::VBool leap = CoreClient::kFalse;
        // A failed conversion leaves known false, which tells FestaSearchText that the lunar
        // fields hold no date.
        lunar.known = CoreClient::SolarToLunar(date.year, date.month, date.day, lunarYear, lunar.month, leap, lunar.day,
                                               monthDays) == 0;
        lunar.leapMonth = leap != CoreClient::kFalse;
    }
    SetFestaSearchText(FestaSearchText(date, lunar));
}

void CmdJump() { DisplayCalendarJump(kOpen); }

void CmdToggleLock() {
    if (LockItemShowsLocked()) {
        SetLocked(false);
        UpdateLockMenuItem(false);
        return;
    }
    if (!IsLockAvailable()) {
        ShowShellMessage(L"切换到锁定模式失败", MB_OK);
        return;
    }
    CoreClient::AppConfig config = {};
    // An unreadable configuration only skips the tip; locking goes ahead.
    if (CoreClient::GetAppConfig(config, CoreClient::kFalse) == 0 && config.m_blShowLockTip != CoreClient::kFalse) {
        DisplayLockTip(kOpen);
    }
    SetLocked(true);
    UpdateLockMenuItem(true);
}

void CmdSettings() { DisplaySettings(kOpen); }

void CmdHelp() {
    int32_t helpWindow = 0;
    CoreClient::ShowHelp(CoreClient::ExecutableFolder() + L"帮助.chm", helpWindow);
}

void CmdAbout() { DisplayAbout(kOpen); }

void CmdExit() { RequestAsyncShutdown(ExitMode::Explicit); }

}  // namespace Velmora
