// The way back from lock mode: the first registered unlock hotkey of the list, else the tray
// icon while it shows, else none (and then no lock is offered).
#pragma once
#include <functional>

#include "ActionStructs.h"

namespace Velmora {

// The parameters of an unlock record that names the tray icon as the way back.
extern const wchar_t kUnlockBySysTray[];

struct UnlockChoice {
    bool lockAvailable = false;
    CoreClient::HotkeyRow record;  // all zero and empty when none
};

// Asks whether one hotkey is registered; false when the question fails.
typedef std::function<bool(int32_t virtualKey, int32_t modifiers)> IsRegisteredQuery;

// `hotkeys` as GetHotkeyList answered it (rows at 1..n). A failed list offers no lock, even
// with the tray icon shown.
UnlockChoice ChooseUnlockFrom(const CoreClient::HotkeyListResult& hotkeys, const IsRegisteredQuery& isRegistered,
                              bool trayIconShown);

}  // namespace Velmora
