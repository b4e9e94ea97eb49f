// Self-registration: the registry entries of both classes and the embedded type library.
#pragma once
#include <windows.h>

#include <string>

namespace AlmacoreServer {

// Writes the entries of both classes, the in-process server being `modulePath`, and registers
// the type library embedded in that file.
HRESULT RegisterServer(const std::wstring& modulePath);
// Removes exactly those entries (never the CLSID key itself) and unregisters the type library.
// Entries that are already gone are no failure.
HRESULT UnregisterServer();

}  // namespace AlmacoreServer
