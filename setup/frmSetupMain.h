// The setup program's state and flows: version rules, buttons and pictures, install and
// uninstall, the wait for the main program, dragging.
#pragma once
#include <windows.h>

#include <cstdint>

namespace Kelvarn {

// The uninstall waits for the main program; the timer finishes the flow.
const uint32_t kUninstallPending = 500;
// timerUninstall of frmSetup.
const UINT_PTR kTimerUninstall = 1;
const UINT kUninstallTickMs = 500;

// Once at load: type 0, the install button shown and disabled, the window made translucent,
// the version rules applied.
void InitSetup();
// At unload: the wait stopped, the install button shown and disabled, type 0, not initialised.
void ResetSetup();
// Type, picture and button by the running Windows version.
void ApplyVersionRules();
// which 0: the install button shown with `enabled`, the uninstall button hidden and disabled;
// which 1 the other way round; other values: nothing.
void SwitchButtons(int which, bool enabled);
// Shows picture n (0 to 4) and hides the others.
void ShowPicture(int n);
void RefreshPicture(bool registered);

void OnInstallClicked();
void OnUninstallClicked();
void OnUninstallTimer();
// True while regsvr32 or a flow's message runs: the window refuses Close and the buttons.
bool IsSetupBusy();

// Left button only: the window follows the mouse as if its caption had been pressed.
void DragWindow(HWND window, UINT buttons);

}  // namespace Kelvarn
