// The month window frmMain: its control table, its window procedure and its life-cycle events.
#pragma once
#include <windows.h>

#include "Form.h"
#include "frmMainIds.h"

namespace Velmora {

// The design size of frmMain in twips; the width limits start from it.
const int kMainDesignWidth = 4695;
const int kMainDesignHeight = 3375;

Forms::ControlTable MainFormControls();
// What the scaling asks of each control of the table: whether it takes part (not the today
// marker, which follows its cell) and its design font size (-1: none).
bool IsScalableControl(const Forms::ControlSpec& control);
double DesignFontSize(const Forms::ControlSpec& control);

// Registers the class and makes the hidden window with every control of its table; the
// system's error (or the control's) on failure.
DWORD CreateMainForm(HINSTANCE instance);
HWND MainWindow();
Forms::Form& MainForm();

// Initialize: common controls, OLE, the Windows version table and the control gate. Without
// the shadow-label control the process ends here, before any window exists.
void MainFormInitialize();
// Load: the start-up with the labels hidden, then the window shown without activation.
void MainFormLoad();

// Adds the system menu and the minimise box, and leaves only Minimize and Close in that menu.
void SetMainWindowStyle();
// The panel and its labels at their run-time places and styles.
void LayoutMainPanel();
// Normal window state (and the overlay shown unless locked, once it exists).
void RestoreMainWindow();
void SetPanelLabelsVisible(bool show);
// Where the window last was and how wide (pixels; screen coordinates, or the desktop parent's
// when embedded), kept as it moves and sizes: the shut-down saves this, never a read of a window
// that may be gone by then.
RECT LastMainWindowRect();
void RememberMainWindowPosition();

}  // namespace Velmora
