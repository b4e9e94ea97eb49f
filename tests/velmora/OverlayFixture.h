// A started Velmora.exe with the overlay's settings: edge arrows on (or off), the lock hint off,
// no tray icon, and the hotkeys Alt+Z (TempUnlock) and Ctrl+Alt+K (ToggleLock).
#pragma once
#include "DriverMouse.h"
#include "VelmoraFixture.h"

namespace VelmoraTest {

class OverlayTest : public VelmoraExe {
protected:
    // Writes User\AppData.xml and User\Hotkeys.xml; `withToggleLock` false leaves only Alt+Z.
    // `trayIcon` and `flatTrayIcon` are the tray icon's two options.
    void WriteSettings(bool edgeArrows, bool withToggleLock = true, bool trayIcon = false, bool flatTrayIcon = false);
    // Starts the program and waits for its overlay to lie over the month panel (or, for a start
    // that is to be locked, only for the overlay's window); false on time-out.
    bool StartCalendar(bool overlayShown = true);

    // The month panel's and the overlay's screen rectangles.
    RECT PanelRect() const;
    RECT OverlayRect() const;
    // A point of the panel at these fractions of its width and height.
    POINT PanelPoint(double fx, double fy) const;
    // The panel's point at these twips from its top left (15 twips a pixel here).
    POINT PanelTwips(int x, int y) const;
    // The month on show, as lblCurYear and lblCurMonth read; empty before the month view draws.
    std::wstring ShownMonth() const;
    // Waits until the overlay's visibility is `visible`; false on time-out.
    bool WaitOverlayVisible(bool visible, DWORD timeoutMs = 3000) const;
    // Ends the program: the exit request, and the overlay's windows gone with it.
    void EndCalendar();

    HWND main = nullptr;
    HWND overlay = nullptr;
};

// What a left click or a press of the keys leaves time for: the program's input and paint.
const DWORD kSettleMs = 250;

}  // namespace VelmoraTest

namespace VelmoraTest {

// The cursor the system shows now (whoever set it).
HCURSOR ShownCursor();

// Puts the cursor on the point and waits for the program to see it.
void RestCursorAt(POINT at, DWORD settleMs = 100);

// A left-button drag from `from` by (dx, dy) in `steps` moves, released at the end.
void DragBy(POINT from, int dx, int dy, int steps);

}  // namespace VelmoraTest
