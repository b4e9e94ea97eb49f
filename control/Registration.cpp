#include "Registration.h"

#include <oleauto.h>
#include <shlwapi.h>

#include <string>

#include "Module.h"
#include "UmbrixIds.h"

namespace Umbrix {

namespace {
// Marks the class as a control for containers that look for the category.
const wchar_t kControlCategory[] = L"{40FC6ED4-2438-11CF-A3DB-080036F12502}";

std::wstring GuidText(REFGUID guid) {
    wchar_t text[40] = {0};
    StringFromGUID2(guid, text, 40);
    return text;
}

// Creates HKEY_CLASSES_ROOT\<path> and sets one string value in it (the default when name is null).
HRESULT SetClassesValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    LONG result = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) return HRESULT_FROM_WIN32(result);
    result = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(result);
}

HRESULT DeleteClassesTree(const std::wstring& path) {
    DWORD result = SHDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
    if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) return S_OK;
    return HRESULT_FROM_WIN32(result);
}
}  // namespace

HRESULT RegisterServer() {
    wchar_t path[MAX_PATH];
    HRESULT hr = ModulePath(path, MAX_PATH);
    if (FAILED(hr)) return hr;

    const std::wstring classKey = L"CLSID\\" + GuidText(kClsidShadowLabel);
    const struct {
        std::wstring key;
        const wchar_t* name;
        std::wstring value;
    } values[] = {
        {classKey, nullptr, kProgId},
        {classKey + L"\\InprocServer32", nullptr, path},
        {classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {classKey + L"\\ProgID", nullptr, kProgId},
        {classKey + L"\\Control", nullptr, L""},
        {classKey + L"\\ToolboxBitmap32", nullptr, std::wstring(path) + L", " + std::to_wstring(kToolboxBitmapId)},
        {classKey + L"\\MiscStatus", nullptr, L"0"},
        {classKey + L"\\MiscStatus\\1", nullptr, std::to_wstring(kMiscStatus)},
        {classKey + L"\\TypeLib", nullptr, GuidText(kLibId)},
        {classKey + L"\\Version", nullptr, std::to_wstring(kTypeLibMajor) + L"." + std::to_wstring(kTypeLibMinor)},
        {classKey + L"\\Implemented Categories\\" + kControlCategory, nullptr, L""},
        {kProgId, nullptr, kProgId},
        {std::wstring(kProgId) + L"\\CLSID", nullptr, GuidText(kClsidShadowLabel)},
    };
    for (const auto& value : values) {
        hr = SetClassesValue(value.key, value.name, value.value);
        if (FAILED(hr)) return hr;
    }

    ITypeLib* typeLib = nullptr;
    hr = LoadTypeLibEx(path, REGKIND_REGISTER, &typeLib);
    if (FAILED(hr)) return hr;
    typeLib->Release();
    return S_OK;
}

HRESULT UnregisterServer() {
    // A type library that is not registered any more is no failure here.
    UnRegisterTypeLib(kLibId, kTypeLibMajor, kTypeLibMinor, LOCALE_NEUTRAL, SYS_WIN32);
    HRESULT hr = DeleteClassesTree(L"CLSID\\" + GuidText(kClsidShadowLabel));
    HRESULT progIdHr = DeleteClassesTree(kProgId);
    return FAILED(hr) ? hr : progIdHr;
}

}  // namespace Umbrix
