/*
 * Walks the hotkey rows in list order and takes the first unlock row that is still registered,
 * turning to the tray icon only when no row qualifies. The caller's query decides what counts as
 * registered.
 */
#include "UnlockMethod.h"

#include "common/ActionCodes.h"

namespace Velmora {

const wchar_t kUnlockBySysTray[] = L"UnlockBySysTray";

UnlockChoice ChooseUnlockFrom(const CoreClient::HotkeyListResult& hotkeys, const IsRegisteredQuery& isRegistered,
                              bool trayIconShown) {
    UnlockChoice choice;
    if (hotkeys.status != 0) return choice;
    const int32_t count = CoreClient::SafeUpperBoundHotkeyRows(hotkeys.rows);
    for (int32_t i = 1; i <= count; ++i) {
        const CoreClient::HotkeyRow& row = hotkeys.rows[i];
        const uint32_t action = static_cast<uint32_t>(row.m_lngActionCode);
        if (action != Calendar::TempUnlock && action != Calendar::ToggleLock) continue;
        // A hotkey another program holds is no way back.
        if (!isRegistered(row.m_lngVirtualKey, row.m_lngModifiers)) continue;
        // The row is copied, so the choice does not depend on the list staying alive.
        choice.record = row;
        choice.lockAvailable = true;
        return choice;
    }
    if (trayIconShown) {
        // The other fields keep their defaults; this text alone marks the tray icon as the way
        // back.
        choice.record.m_strParameters = kUnlockBySysTray;
        choice.lockAvailable = true;
    }
    return choice;
}

}  // namespace Velmora
