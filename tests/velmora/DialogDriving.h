// What the dialogs' tests do to the real program beside the driver library: hotkeys written for
// the program, its dialogs found by class, clicks and typed characters, the popup menu opened
// with the right mouse button and walked with the keys (the driver's mouse underneath).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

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

// The context menu of the window under the point: a left click there, then the right button,
// the menu's entry `steps` down chosen by keyboard; false when no menu showed.
bool ChooseContextItem(DWORD processId, POINT at, int steps);

}  // namespace VelmoraTest
