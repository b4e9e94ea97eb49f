// The settings dialog's hotkey page (page 4) as the dialog uses it: set up on its list, error
// label and frame, loaded (current or shipped hotkeys), cleared, released, committed at OK
// before anything else, and applied after a commit.
#pragma once
#include <windows.h>

#include "ActionStructs.h"
#include "SettingsLogic.h"

namespace Dialogs {

Status InitHotkeyPage(HWND list, HWND errorLabel, HWND frame);
Status LoadHotkeyPage(bool shippedDefaults);
void ClearHotkeyPage();
void ReleaseHotkeyPage();
// Sends the page's list; on failure the page shows the failed hotkeys.
Status CommitHotkeyPage();
// The unlock method, the popup menu and the lock state after a commit.
void ApplyHotkeyCommit(const CoreClient::DisplayStatus& status);

}  // namespace Dialogs
