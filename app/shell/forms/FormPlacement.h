// Where a dialog stands and what it looks like around its table: the client size the design
// gives in twips, centred on the screen, its owner, and one dialog font for all its controls.
#pragma once
#include <windows.h>

namespace Forms {

// Sizes the window so that its client area is `width` × `height` twips (the frame around it as
// the window's styles make it).
void SetClientSizeTwips(HWND window, int width, int height);
// Centres the window on the primary screen.
void CenterOnScreen(HWND window);
// Makes `owner` the owner of the top-level `window` (it stays above its owner and goes with it).
void SetOwnerWindow(HWND window, HWND owner);
// Gives the window's direct controls the dialogs' font: the system's message font, whose face
// shows Chinese on every Windows this program runs on.
void UseDialogFont(HWND window);

}  // namespace Forms
