#include "DialogKinds.h"
#include "SettingsDialogIds.h"

// The fourth item: festival list, jump, lock, settings.
DialogKind SettingsDialogKind() { return {"settings dialog", 4, Dialogs::kSettingsClass, Dialogs::idSettingsCancel}; }
