// The hotkey page's table as the hotkey editor and the dialog's menu use it, and what the page
// needs of the main program. The dialog's own calls are in SettingsHotkeyPage.h.
#pragma once
#include <windows.h>

#include "HotkeyPageModel.h"

namespace Dialogs {

struct HotkeyPageHost {
    // The way back from lock mode after the hotkeys changed, handed on to the lock hint.
    CoreClient::HotkeyRow (*chooseUnlockMethod)();
    void (*setUnlockHotkey)(const CoreClient::HotkeyRow& record);
    // 0 or the failure of building the popup menu again (its lock item follows the unlock method).
    uint32_t (*rebuildPopupMenu)();
    void (*applyLockState)(const CoreClient::DisplayStatus& status);
    // Ends the program without touching auto-start or the registrations.
    void (*shutDown)();
    // The main window out of its minimised state, before the editor opens.
    void (*restoreMainWindow)();
};
void SetHotkeyPageHost(const HotkeyPageHost& host);
const HotkeyPageHost& TheHotkeyPageHost();

// The dialog's events of the page: the list's double-click and the hotkey menu's items (true
// when `id` was one of them), and the menu on a right click on the list.
bool OnHotkeyPageCommand(HWND dialog, int id, int code);
bool OnHotkeyPageContextMenu(HWND dialog, HWND source);

Status GetHotkeyItem(int index, Velmora::HotkeyListItem& item);
Status AddHotkeyItem(const Velmora::HotkeyListItem& item);
Status ReplaceHotkeyItem(int index, const Velmora::HotkeyListItem& item);
Status DeleteHotkeyItem(int index);
// Every item, for the editor's check that a combination is not taken twice.
const std::vector<Velmora::HotkeyListItem>& HotkeyItems();
// Enables the items of the dialog's hotkey menu (add always; edit and delete with a selection).
void PrepareHotkeyMenu(HMENU menu, int editId, int addId, int deleteId);
void SetHotkeyError(const std::wstring& text);

}  // namespace Dialogs
