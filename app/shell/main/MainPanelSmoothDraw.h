// The month panel's double buffer and what it draws: one memory context with one bitmap, made
// once for the widest window; every change of the month is drawn there and copied to the screen
// in one BitBlt. The panel's labels are kept here with their places and visibility: their own
// windows stay hidden (each keeps its id and text for other programs to read).
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "MainPanelRender.h"

namespace Velmora {

// The labels of the panel, in the form's order (set once the form exists, cleared at its end).
void SetPanelLabels(const std::vector<PanelLabel>& labels);
void ClearPanelLabels();
const std::vector<PanelLabel>& PanelLabels();
PanelLabel* FindPanelLabel(int id);
void SetPanelLabelVisible(int id, bool visible);
TodayMarker& PanelTodayMarker();
// The today marker on day cell `cell` (0..34), or hidden (-1); it covers the cell's day number
// with 20 twips to spare on every side, and follows the cell when the window is scaled.
void MarkTodayCell(int cell);
void PlaceTodayMarker();

// Makes the buffer for a panel of at most width × height twips; 0 also when it exists already,
// else the system's error.
uint32_t CreatePanelBuffer(HWND panel, int32_t widthTwips, int32_t heightTwips);
void FreePanelBuffer();
bool HasPanelBuffer();
// Redraw of the panel off for a batch of changes; on again, drawn into the buffer and copied.
// Without a buffer both do nothing.
void BeginPanelUpdate();
void EndPanelUpdate();

// The panel's WM_PAINT (through the buffer when there is one) and WM_PRINTCLIENT (straight
// into the given context, for a capture by another process).
void PaintMainPanel(HWND panel);
void PrintMainPanel(HWND panel, HDC dc);

}  // namespace Velmora
