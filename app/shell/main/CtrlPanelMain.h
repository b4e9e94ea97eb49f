// The input overlay frmCtrlPanel and its module CtrlPanelMain: a near-invisible layered window
// laid exactly over the month panel that takes every mouse action and key of the calendar. It
// drags the calendar, steps months and years from its edge zones, the arrow keys and the
// wheel, shows the info tip of the day under a resting cursor and opens the popup menu.
#pragma once
#include <windows.h>

#include <cstdint>

#include "ActionStructs.h"
#include "DateTipTimers.h"

namespace Velmora {

// Made with the other forms (hidden, owned by the month window); the system's error on failure.
DWORD CreateCtrlPanelForm(HINSTANCE instance, HWND mainWindow);
void DestroyCtrlPanelForm();
HWND CtrlPanelWindow();

// ---- the form's public methods ----
// Show: refused while a modal editor is visible; else realigned soon, hidden first when asked,
// shown without activation in its normal state and repainted. Hide: no tip, no drag, no capture.
void DisplayCtrlPanel(bool show, bool hideFirst);
// Clears the zone, the drag and Ctrl held; the default cursor again.
void ResetCtrlStatus();
void ClearAllKeyStatus();

// ---- CtrlPanelMain ----
// Start-up step 17: alpha, owner, edge-arrow option, the main window's procedure for the wheel.
uint32_t InitCtrlPanel(const CoreClient::AppConfig& config);
void EndCtrlPanel();
// Lays the overlay over the month panel (pixels; in its parent's terms when it is a child).
void AlignCtrlPanel();
// No tip; AlignCtrlPanel on the third 50 ms tick.
void ScheduleAlignCtrlPanel();
uint32_t AttachCtrlPanel();
uint32_t ReattachCtrlPanel();

void StartDateTip(TipMode mode);
void StopDateTip();
void StopTrayTip(bool rearm);
// The tray tip is pending (its show timer runs in tray mode) or showing.
bool IsTrayTipActive();
// The date's tip at the cursor (pixels); true also when one shows already, false when the date
// has no text.
bool ShowDateTipAt(int32_t year, uint8_t month, uint8_t day, POINT cursor);
// The day cell under the cursor: 0, the cell and whether the cursor is on its information line;
// 0xFFFF0000 when none or before set-up, the last error when the cursor cannot be read.
uint32_t HitTestDateCell(int& cell, bool& infoHalf, POINT& cursor);

// The popup menu at the cursor; 0xFFFF0000 before set-up or while it shows.
uint32_t ShowPopupMenuAt(bool fromTray);
void GetMenuDate(int32_t& year, uint8_t& month, uint8_t& day, bool& infoHalf);
uint32_t RebuildPopupMenu();
void UpdateLockMenuItem(bool locked);

uint32_t SetEdgeArrowEnabled(bool enabled);
uint32_t GetEdgeArrowEnabled(bool& enabled);
bool IsFlatArrowStyle();
bool IsCtrlPanelReady();
bool IsCtrlPanelVisible();
// While locked: the overlay is hidden again on the 11th tick of 100 ms.
void StartLockedPanelTimer();

}  // namespace Velmora
