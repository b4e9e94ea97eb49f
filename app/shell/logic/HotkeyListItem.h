// One row of the hotkey page: the hotkey as the core keeps it and whether it holds this run.
#pragma once
#include "ActionStructs.h"

namespace Velmora {

struct HotkeyListItem {
    // kTrue valid; kFalse invalid (taken by another program, not registered, or refused at OK).
    CoreClient::VBool valid = CoreClient::kTrue;
    CoreClient::HotkeyRow row;
};

}  // namespace Velmora
