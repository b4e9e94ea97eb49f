// The dialogs dialog-open-measure opens: where each sits in the popup menu, its window class
// and its Cancel button. Each is told in its own file: the two dialogs' id headers share names.
#pragma once

struct DialogKind {
    const char* name;
    int menuSteps;  // arrow presses from the top of the menu
    const wchar_t* windowClass;
    int cancelId;
};

DialogKind SettingsDialogKind();
DialogKind FestaListKind();
