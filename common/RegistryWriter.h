// Writing and removing the registry entries of a COM server, its classes and its type library.
// Everything here runs on Windows 2000 (no RegDeleteTree, no shell helpers).
#pragma once
#include <windows.h>

#include <string>

namespace Calendar {

// Creates `parent`\`subKey` (with the keys above it) and sets its default value when one is
// given, and one named value when `valueName` is given.
HRESULT WriteRegistryKey(HKEY parent, const std::wstring& subKey, const wchar_t* defaultValue,
                         const wchar_t* valueName = nullptr, const wchar_t* value = nullptr);
// Deletes `parent`\`subKey` with everything below it. A missing key is no failure.
HRESULT DeleteRegistryTree(HKEY parent, const std::wstring& subKey);

// A GUID as the registry writes it: braced, upper-case hexadecimal.
std::wstring GuidText(REFGUID guid);

// Registers the type library embedded in the file `modulePath`.
HRESULT RegisterEmbeddedTypeLib(const std::wstring& modulePath);
// Unregisters a type library version; one that is not registered is no failure.
HRESULT UnregisterTypeLibIfPresent(REFGUID libId, WORD majorVersion, WORD minorVersion);

}  // namespace Calendar
