#include "DialogKinds.h"
#include "FestaDialogIds.h"

// The menu's first item.
DialogKind FestaListKind() { return {"festival list window", 1, Dialogs::kFestaSettingsClass, Dialogs::idFestaCancel}; }
