// The popup menu engine: one owner-drawn popup menu bound to one owner window (the input
// overlay). It keeps the item table, answers the owner-draw messages through a subclass of the
// owner, and turns a chosen item into its action code for the command handler.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "PopMenuItems.h"

namespace Velmora {

// Runs the command of a chosen item (its action code 1-7).
typedef void (*PopMenuCommandHandler)(int32_t action);

// Binds the engine to `owner` (subclassed) with the highlight's corner radius (0 square).
// 0 when initialised already; the system's error when the subclass fails.
uint32_t InitPopMenu(HWND owner, int32_t cornerRadius, PopMenuCommandHandler handler);
// Destroys the menu, restores the owner's procedure and frees the item canvas.
void EndPopMenu();
bool IsPopMenuInitialised();

// An empty menu; 0 when one exists already.
uint32_t CreatePopMenu();
void DestroyPopMenu();
// Appends an owner-drawn item (a separator for "-"); its table position in `index`.
uint32_t AddPopMenuItem(const std::wstring& caption, int32_t action, int32_t width, int32_t image,
                        int32_t alternateImage, bool state, int32_t& index);
// Tracks the menu at the cursor until it closes.
uint32_t ShowPopMenu();
uint32_t SetPopMenuItemCaption(int32_t index, const std::wstring& caption);
uint32_t SetPopMenuItemState(int32_t index, bool state);
// The item's state (alternate image shown); 0xFFFF0000 like the setters.
uint32_t PopMenuItemState(int32_t index, bool& state);

// For the tests and measuring tools: the menu handle (null when none) and the item canvas's
// size (0 x 0 before the first item was drawn).
HMENU PopMenuHandle();
SIZE PopMenuCanvasSize();

}  // namespace Velmora
