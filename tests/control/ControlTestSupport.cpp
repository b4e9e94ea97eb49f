/*
 * Locates the control beside the running program, reads class registrations under
 * HKEY_CLASSES_ROOT and turns GUIDs into text, so tests can compare plain strings. The functions
 * share no state, and the registry readers close the key they open.
 */
#include "ControlTestSupport.h"

#include <objbase.h>

namespace ControlTest {

std::wstring UmbrixPath() {
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the last separator: "C:\t\a.exe" becomes "C:\t\". With no separator, npos + 1 wraps to
    // 0 and the name becomes relative.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + L"Umbrix.ocx";
}

std::wstring ClassesValue(const std::wstring& key, const wchar_t* name, bool& exists) {
    exists = false;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return L"";
    wchar_t data[1024] = {0};
    // One character is held back, so the zeroed buffer still ends the string when the stored value
    // has no terminator.
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    exists = RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return data;
}

bool ClassesKeyExists(const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::wstring GuidText(REFGUID guid) {
    wchar_t text[40] = {0};
    StringFromGUID2(guid, text, 40);
    return text;
}

}  // namespace ControlTest
