// What the dialogs' tests do to the real program beside the driver library: hotkeys written for
// the program, its dialogs found by class, clicks and typed characters, the popup menu opened
// with the right mouse button and walked with the keys (the driver's mouse underneath).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"

namespace VelmoraTest {

struct HotkeySpec {
    UINT virtualKey;
    UINT modifiers;  // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4
    int action;
    const char* parameters;
};

// User\Hotkeys.xml holding these hotkeys.
std::string HotkeysXml(const std::vector<HotkeySpec>& hotkeys);
// The id the core registers a hotkey with: from 0xC000 on, in the order of key and modifiers.
int HotkeyId(const std::vector<HotkeySpec>& hotkeys, size_t index);
bool FireHotkey(HWND mainWindow, const std::vector<HotkeySpec>& hotkeys, size_t index);

// A visible top-level window of the process with this class, once one shows; null on time-out.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, DWORD timeoutMs);
bool DoubleClickAt(POINT screen);
// A click in the middle of the window's control; false when it has none of this id.
bool ClickControl(HWND window, int id);
// The middle of a list box's item on the screen (LB_GETITEMRECT answers across processes).
POINT ListItemPoint(HWND list, int index);
// Characters as typed on a keyboard that has them (KEYEVENTF_UNICODE).
bool TypeCharacters(const std::wstring& text);
// A key pressed and released.
bool TapKey(WORD virtualKey);

// The edit box inside an editable combo of a dialog.
HWND ComboEditOf(HWND dialog, int comboId);
// Clicks into a combo's field, then selects all of its text or puts the caret after it (the
// edit's own selection messages do not reach a combo's edit from another process here; the
// combo's do); false when the click put the focus elsewhere.
bool FocusComboField(HWND dialog, int comboId, bool selectAll);

// Opens the popup menu with a right click on the overlay and chooses its item `steps` down-arrow
// presses from the top (the separator does not count); false when the menu did not show.
bool ChooseMenuItem(DWORD processId, int steps);

// The popup menu's items that open the dialogs, as down-arrow presses from the top: festival
// list, jump, lock, settings (Wine's own tray takes the icon, which is the lock's way back).
const int kFestaListItemSteps = 1;
const int kSettingsItemSteps = 4;
// The menu item chosen and the window of this class it opens, once visible; the choice is made
// again when a fresh start's first menu took its keys late. Null when the window never shows.
HWND OpenFromMenu(DWORD processId, int steps, const wchar_t* className);

// The check box of a list view's first line toggled from the keyboard (Home, then space), sent
// to the list itself so that no focus is needed.
void ToggleFirstCheck(HWND list);

// The stand-in shell's "Progman" and desktop view: the month placed on the desktop (the
// default placement, every settings OK) needs them. Ended when this goes.
class StandInShell {
public:
    StandInShell() = default;
    StandInShell(const StandInShell&) = delete;
    StandInShell& operator=(const StandInShell&) = delete;
    ~StandInShell();
    // Starts it and waits until "Progman" shows; false when it does not.
    bool Start();

private:
    Driver::Program m_program;
};
// The context menu of the window under the point: a left click there, then the right button,
// the menu's entry `steps` down chosen by keyboard; false when no menu showed.
bool ChooseContextItem(DWORD processId, POINT at, int steps);

}  // namespace VelmoraTest
