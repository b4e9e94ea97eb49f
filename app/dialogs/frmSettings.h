// The settings dialog "松岩月笺:设置": five pages (general, colours, fonts, visibility priority,
// hotkeys) chosen in an icon column; modeless, owned by the main window, destroyed when it
// closes. Display, colour, font and priority changes are previewed on the month; OK writes
// everything, hotkeys first; Cancel and the close box restore the previewed display status.
#pragma once
#include <windows.h>

#include "ActionStructs.h"

namespace Dialogs {

// What the dialog needs of the main program. A member may be null while its module has not
// joined the program; it is then skipped.
struct SettingsHost {
    HWND (*mainWindow)();
    bool (*isLocked)();
    bool (*isFlatStyle)();
    void (*applyFontColorDesc)(const CoreClient::FontColorDesc& desc);
    void (*setEdgeArrowEnabled)(bool enabled);
    void (*reattachCtrlPanel)();
    void (*setFlatTrayIcon)(bool flat);
    void (*setTrayIconVisible)(bool visible);
    void (*chooseUnlockMethod)();
    void (*applyFestaEnableList)(const CoreClient::DisplayStatus& status);
    void (*redrawMonthView)();
    void (*rescaleMainWindow)();
};

void SetSettingsHost(const SettingsHost& host);
// -1 opens (an open dialog is only restored and focused), any other value closes without undo.
void SettingsDisplay(int show);
HWND SettingsWindow();

}  // namespace Dialogs
