#include "Registration.h"

#include <oleauto.h>

#include "AlmacoreIds.h"

namespace AlmacoreServer {

namespace {

struct ClassEntry {
    const wchar_t* clsid;  // braced
    const wchar_t* description;
    const wchar_t* progId;
    const wchar_t* versionIndependentProgId;
};

const ClassEntry kClasses[] = {
    {ALMACORE_BRACED_W(ALMACORE_CLSID_ALMCORE_TEXT), L"AlmCore Class", AlmacoreIds::kProgIdAlmCore1,
     AlmacoreIds::kProgIdAlmCore},
    {ALMACORE_BRACED_W(ALMACORE_CLSID_STREAMDATA_TEXT), L"StreamData Class", AlmacoreIds::kProgIdStreamData1,
     AlmacoreIds::kProgIdStreamData},
};
const wchar_t kLibIdBraced[] = ALMACORE_BRACED_W(ALMACORE_LIBID_TEXT);

HRESULT FromWin32(LONG error) { return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error); }

// Creates `subKey` under `parent` and sets its default value (when given) and one named value.
HRESULT WriteKey(HKEY parent, const std::wstring& subKey, const wchar_t* defaultValue,
                 const wchar_t* valueName = nullptr, const wchar_t* value = nullptr) {
    HKEY key = nullptr;
    LONG error = RegCreateKeyExW(parent, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                 &key, nullptr);
    if (error != ERROR_SUCCESS) return FromWin32(error);
    if (defaultValue) {
        error = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(defaultValue),
                               static_cast<DWORD>((wcslen(defaultValue) + 1) * sizeof(wchar_t)));
    }
    if (error == ERROR_SUCCESS && valueName) {
        error = RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                               static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
    return FromWin32(error);
}

// Deletes a key with everything below it (RegDeleteTree is not on Windows 2000). A missing key is fine.
LONG DeleteTree(HKEY parent, const std::wstring& subKey) {
    HKEY key = nullptr;
    LONG error = RegOpenKeyExW(parent, subKey.c_str(), 0, KEY_READ | KEY_WRITE, &key);
    if (error == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (error != ERROR_SUCCESS) return error;
    wchar_t child[256];
    for (;;) {
        DWORD length = sizeof child / sizeof child[0];
        // Always the first child: each pass removes it.
        if (RegEnumKeyExW(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        error = DeleteTree(key, child);
        if (error != ERROR_SUCCESS) {
            RegCloseKey(key);
            return error;
        }
    }
    RegCloseKey(key);
    error = RegDeleteKeyW(parent, subKey.c_str());
    return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

HRESULT RegisterOneClass(const ClassEntry& entry, const std::wstring& modulePath) {
    const std::wstring classKey = std::wstring(L"CLSID\\") + entry.clsid;
    // The class key is replaced whole, so that nothing of an older registration stays in it.
    HRESULT result = FromWin32(DeleteTree(HKEY_CLASSES_ROOT, classKey));
    if (SUCCEEDED(result)) result = WriteKey(HKEY_CLASSES_ROOT, entry.progId, entry.description);
    if (SUCCEEDED(result)) result = WriteKey(HKEY_CLASSES_ROOT, std::wstring(entry.progId) + L"\\CLSID", entry.clsid);
    if (SUCCEEDED(result)) result = WriteKey(HKEY_CLASSES_ROOT, entry.versionIndependentProgId, entry.description);
    if (SUCCEEDED(result)) {
        result = WriteKey(HKEY_CLASSES_ROOT, std::wstring(entry.versionIndependentProgId) + L"\\CLSID", entry.clsid);
    }
    if (SUCCEEDED(result)) {
        result = WriteKey(HKEY_CLASSES_ROOT, std::wstring(entry.versionIndependentProgId) + L"\\CurVer", entry.progId);
    }
    if (SUCCEEDED(result)) result = WriteKey(HKEY_CLASSES_ROOT, classKey, entry.description);
    if (SUCCEEDED(result)) result = WriteKey(HKEY_CLASSES_ROOT, classKey + L"\\ProgID", entry.progId);
    if (SUCCEEDED(result)) {
        result = WriteKey(HKEY_CLASSES_ROOT, classKey + L"\\VersionIndependentProgID", entry.versionIndependentProgId);
    }
    if (SUCCEEDED(result)) result = WriteKey(HKEY_CLASSES_ROOT, classKey + L"\\Programmable", nullptr);
    if (SUCCEEDED(result)) {
        result = WriteKey(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", modulePath.c_str(), L"ThreadingModel",
                          L"Apartment");
    }
    if (SUCCEEDED(result)) result = WriteKey(HKEY_CLASSES_ROOT, classKey + L"\\TypeLib", kLibIdBraced);
    return result;
}

HRESULT UnregisterOneClass(const ClassEntry& entry) {
    LONG error = DeleteTree(HKEY_CLASSES_ROOT, entry.progId);
    if (error == ERROR_SUCCESS) error = DeleteTree(HKEY_CLASSES_ROOT, entry.versionIndependentProgId);
    if (error == ERROR_SUCCESS) error = DeleteTree(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + entry.clsid);
    return FromWin32(error);
}

bool TypeLibRegistered() {
    HKEY key = nullptr;
    std::wstring path = std::wstring(L"TypeLib\\") + kLibIdBraced + L"\\1.0";
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

}  // namespace

HRESULT RegisterServer(const std::wstring& modulePath) {
    if (modulePath.empty()) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    for (const ClassEntry& entry : kClasses) {
        HRESULT result = RegisterOneClass(entry, modulePath);
        if (FAILED(result)) return result;
    }
    ITypeLib* library = nullptr;
    HRESULT result = LoadTypeLibEx(modulePath.c_str(), REGKIND_REGISTER, &library);
    if (FAILED(result)) return result;
    library->Release();
    return S_OK;
}

HRESULT UnregisterServer() {
    HRESULT result = S_OK;
    for (const ClassEntry& entry : kClasses) {
        HRESULT removed = UnregisterOneClass(entry);
        if (SUCCEEDED(result)) result = removed;
    }
    if (TypeLibRegistered()) {
        HRESULT removed = UnRegisterTypeLib(AlmacoreIds::kLibId, AlmacoreIds::kLibMajorVersion,
                                            AlmacoreIds::kLibMinorVersion, LOCALE_NEUTRAL, SYS_WIN32);
        if (SUCCEEDED(result)) result = removed;
    }
    return result;
}

}  // namespace AlmacoreServer
