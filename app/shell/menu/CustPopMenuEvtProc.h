// The popup menu's seven commands, by the action code of the chosen item.
#pragma once
#include <cstdint>

namespace Velmora {

enum PopMenuAction : int32_t {
    kActionFestaSettings = 1,
    kActionJump = 2,
    kActionToggleLock = 3,
    kActionSettings = 4,
    kActionHelp = 5,
    kActionAbout = 6,
    kActionExit = 7,
};

// The engine's command handler.
void DispatchPopMenuCommand(int32_t action);

// The menu as the overlay shows it; the lock item only when the lock is available (its table
// position is then kept for the lock commands, else 0).
uint32_t BuildPopupMenu(bool lockAvailable);
int32_t LockMenuItemIndex();

void CmdFestaSettings();
void CmdJump();
void CmdToggleLock();
void CmdSettings();
void CmdHelp();
void CmdAbout();
void CmdExit();

}  // namespace Velmora
