/*
 * Creates and removes registry entries and hands the outcome to COM callers as HRESULTs. The
 * internal helpers stay with Win32 error codes, which the public key functions convert once on the
 * way out. Removal walks the tree by recursion, children before parents, because RegDeleteKeyW
 * refuses a key that still has subkeys. Type library entries are left to OLE Automation.
 */
#include "common/RegistryWriter.h"

#include <oleauto.h>

#include <cwchar>

namespace Calendar {

namespace {

HRESULT FromWin32(LONG error) { return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error); }

LONG SetString(HKEY key, const wchar_t* name, const wchar_t* value) {
    // REG_SZ data is measured in bytes with its terminator: "ab" is stored as (2 + 1) * 2 = 6
    // bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

LONG DeleteTree(HKEY parent, const std::wstring& subKey) {
    HKEY key = nullptr;
    LONG error = RegOpenKeyExW(parent, subKey.c_str(), 0, KEY_READ | KEY_WRITE, &key);
    if (error == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (error != ERROR_SUCCESS) return error;
    wchar_t child[256];
    for (;;) {
        // Set afresh in each pass, since RegEnumKeyExW replaces the capacity with the length of
        // the name it found.
        DWORD length = sizeof child / sizeof child[0];
        // Always the first child: each pass removes it.
        if (RegEnumKeyExW(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        error = DeleteTree(key, child);
        // A child that cannot be deleted must end the walk: index 0 would find it again in the
        // next pass, without end.
        if (error != ERROR_SUCCESS) {
            RegCloseKey(key);
            return error;
        }
    }
    RegCloseKey(key);
    error = RegDeleteKeyW(parent, subKey.c_str());
    return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

}  // namespace

HRESULT WriteRegistryKey(HKEY parent, const std::wstring& subKey, const wchar_t* defaultValue,
                         const wchar_t* valueName, const wchar_t* value) {
    HKEY key = nullptr;
    LONG error = RegCreateKeyExW(parent, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                 &key, nullptr);
    if (error != ERROR_SUCCESS) return FromWin32(error);
    if (defaultValue) error = SetString(key, nullptr, defaultValue);
    // Runs only when the default value went well, so the first error is the one reported. A null
    // value is written as an empty string.
    if (error == ERROR_SUCCESS && valueName) error = SetString(key, valueName, value ? value : L"");
    RegCloseKey(key);
    return FromWin32(error);
}

HRESULT DeleteRegistryTree(HKEY parent, const std::wstring& subKey) { return FromWin32(DeleteTree(parent, subKey)); }

std::wstring GuidText(REFGUID guid) {
    // A braced GUID has 38 characters, 39 with its NUL.
    wchar_t text[40] = {0};
    StringFromGUID2(guid, text, sizeof text / sizeof text[0]);
    return text;
}

HRESULT RegisterEmbeddedTypeLib(const std::wstring& modulePath) {
    ITypeLib* library = nullptr;
    HRESULT result = LoadTypeLibEx(modulePath.c_str(), REGKIND_REGISTER, &library);
    if (FAILED(result)) return result;
    library->Release();
    return S_OK;
}

HRESULT UnregisterTypeLibIfPresent(REFGUID libId, WORD majorVersion, WORD minorVersion) {
    // The version key is named in hexadecimal, as "1.0" or "a.1".
    wchar_t version[16];
    swprintf(version, sizeof version / sizeof version[0], L"%x.%x", majorVersion, minorVersion);
    HKEY key = nullptr;
    const std::wstring path = L"TypeLib\\" + GuidText(libId) + L"\\" + version;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return S_OK;
    RegCloseKey(key);
    return UnRegisterTypeLib(libId, majorVersion, minorVersion, LOCALE_NEUTRAL, SYS_WIN32);
}

}  // namespace Calendar
