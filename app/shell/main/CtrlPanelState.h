// What the overlay's form and its module share (private to the overlay's files).
#pragma once
#include <windows.h>

#include <cstdint>

#include "CtrlPanelInput.h"
#include "DateTipTimers.h"
#include "TickTimer.h"

namespace Velmora {

// Timer ids of the overlay window.
enum CtrlPanelTimerId : UINT_PTR {
    kTimerAdjCtrlPanel = 1,
    kTimerInactiveLockedCtrlPanel = 2,
    kTimerDateInfoTip = 3,
    kTimerDateInfoTipHide = 4,
};

struct CtrlPanelForm {
    HWND window = nullptr;
    HWND mainWindow = nullptr;
    // The form's state.
    EdgeZone zone = EdgeZone::None;
    bool dragging = false;
    POINT dragOrigin = {0, 0};  // pixels inside the overlay
    bool ctrlHeld = false;
    HCURSOR arrows[2][4] = {};  // [flat][zone - 1]
    HBRUSH backBrush = nullptr;
    COLORREF backColour = 0x808080;
    // The module's state.
    bool initialised = false;
    HWND initialOwner = nullptr;
    WNDPROC mainWindowProc = nullptr;  // the core's subclass of the month window: the wheel goes there
    bool flatArrows = false;
    bool edgeArrows = false;
    bool trayTipDone = false;
    bool menuShowing = false;
    int32_t menuYear = 0;
    uint8_t menuMonth = 0, menuDay = 0;
    bool menuInfoHalf = false;
    DateTipTimers tip;
    Forms::TickTimer adjust{kTimerAdjCtrlPanel, 50, 3};
    Forms::TickTimer inactiveLocked{kTimerInactiveLockedCtrlPanel, 100, 11};
    bool tipTimerRunning = false;
    bool tipHideTimerRunning = false;
};

CtrlPanelForm& Panel();

// The tip timers' ticks (the date tip's file).
void OnDateTipTick();
void OnDateTipHideTick();
void StopTipHideTimer();
void StartTipHideTimer();

}  // namespace Velmora
