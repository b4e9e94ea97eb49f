// The festival list window "松岩月笺:节日定制": the user festivals of all three kinds, searched,
// enabled, added, edited, deleted, reordered, imported, exported, reset; modeless, made at
// start-up and hidden between openings.
#pragma once
#include <windows.h>

#include <string>

#include "FestaListEntry.h"

namespace Dialogs {

// What the window needs of the main program.
struct FestaSettingsHost {
    HWND (*mainWindow)();         // the owner of the window
    void (*restoreMainWindow)();  // before the editor opens
    void (*redrawMonthView)();    // after the lists were stored
};

// Start-up: the model, the window with its search box, then the editor with the same year
// range. A failure answers the system's error; already done: 0.
Status InitFestaSettings(int firstYear, int lastYear, const FestaSettingsHost& host);
// Shut-down: an open editor's modal loop ends first, then the search box set-up is undone and
// the model unloaded; the windows are destroyed.
void ReleaseFestaSettings();

// -1 opens (only restored and focused when open), any other value closes.
void FestaSettingsDisplay(int show);
// Puts the text into the search box, which searches it.
void SetFestaSearchText(const std::wstring& text);
bool IsFestaSettingsVisible();
HWND FestaSettingsWindow();

}  // namespace Dialogs
