// The festival editor: the modal dialog that adds one festival to the festival list or edits
// one, hidden (never destroyed) when it closes.
#pragma once
#include <windows.h>

#include "FestaEditLogic.h"

namespace Dialogs {

// Makes the dialog and fills its pickers once; 0 also when already done. Every opening first
// restores the main window through `restoreMainWindow`.
Status InitFestaEdit(FestaListModel& model, int firstYear, int lastYear, void (*restoreMainWindow)());
// Ends an open modal loop, hides and destroys the dialog.
void EndFestaEdit();
// show -1 opens (modal over `parent`, mode 0 add, 1 edit the line `listIndex`); 0 closes.
void FestaEditDisplay(int listIndex, HWND parent, int show, int mode);
bool IsFestaEditVisible();
HWND FestaEditWindow();

}  // namespace Dialogs
