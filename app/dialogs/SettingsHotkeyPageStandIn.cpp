// The hotkey page until it comes: an empty page that sets up, loads and commits successfully,
// so that OK writes the other pages and the stored hotkeys stay as they are.
#include "SettingsHotkeyPage.h"

namespace Dialogs {

namespace {
bool g_setUp = false;
}

Status InitHotkeyPage(HWND, HWND, HWND) {
    g_setUp = true;
    return 0;
}
Status LoadHotkeyPage(bool) { return g_setUp ? 0 : kSettingsFailure; }
void ClearHotkeyPage() {}
void ReleaseHotkeyPage() { g_setUp = false; }
Status CommitHotkeyPage() { return g_setUp ? 0 : kSettingsFailure; }
void ApplyHotkeyCommit(const CoreClient::DisplayStatus&) {}

}  // namespace Dialogs
