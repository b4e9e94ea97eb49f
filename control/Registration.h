// Self-registration of the library: the control's class, its ProgID and its type library.
#pragma once
#include <windows.h>

namespace Umbrix {

HRESULT RegisterServer();
// Removes every key RegisterServer wrote; keys that are already gone are no failure.
HRESULT UnregisterServer();

}  // namespace Umbrix
