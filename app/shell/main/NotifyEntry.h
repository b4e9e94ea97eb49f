// The core's callback: hotkey actions, the date change and every window message of the month
// window that the core does not consume itself, each dispatched through a table.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace Velmora {

// The callback whose address the core receives: the event code by reference and a fresh
// StreamData object in a Variant. Answers DispatchWindowMessage's value for a window message,
// 0 for every other code.
LONG __stdcall NotifyEntryProc(LONG* code, VARIANT* stream);
// Reads message, wParam, lParam and the handled byte's address from the stream, then
// dispatches the message.
LONG DispatchWindowMessage(IDispatch* stream);
// Writes 1 (flag true) or 0 into the core's handled byte, when there is one.
void SetHandledFlag(LONG address, bool flag);

// The running instance's notice to a second start: shown from the message loop.
void ShowSecondInstanceNotice();
// The pull of the month window onto the work area's edges while it is dragged.
void SnapToWorkArea(LPARAM windowPos);

}  // namespace Velmora
