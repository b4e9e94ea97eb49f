// The driver's mouse: moves, presses, releases and turns the wheel with SendInput at screen
// pixels, as a user's mouse does; and the windows of a process found by their class.
#pragma once
#include <windows.h>

namespace Driver {

// Puts the cursor at a screen pixel.
bool MoveMouseTo(POINT at);
// A button down or up at the cursor (MOUSEEVENTF_LEFTDOWN and so on).
bool MouseButton(DWORD flag);
// A click (down and up) at a screen pixel with this button's down and up flags.
bool ClickAt(POINT at, DWORD downFlag = MOUSEEVENTF_LEFTDOWN, DWORD upFlag = MOUSEEVENTF_LEFTUP);
// A left-button drag: the cursor rests on `from`, then the button held over `steps` moves by
// (dx, dy) in all and released at the end; false when the system refused an input.
bool DragBy(POINT from, int dx, int dy, int steps);
// The wheel turned by `delta` (positive: away from the user) at the cursor.
bool TurnWheel(int delta);

// The first top-level window of the class that the process owns, or null.
HWND FindProcessWindow(DWORD processId, const wchar_t* className);

// Pumps this thread's messages for `ms` (the driver's own windows need it to see input).
void PumpFor(DWORD ms);

}  // namespace Driver
