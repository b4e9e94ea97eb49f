/*
 * Writes and removes the registry entries through which COM and control containers find the
 * control. RegisterServer builds a table of keys and values from the library's own path, writes it
 * in order and then registers the embedded type library. UnregisterServer takes away the type
 * library, the CLSID tree and the ProgID tree.
 */
#include "Registration.h"

#include <string>

#include "Module.h"
#include "UmbrixIds.h"
#include "common/RegistryWriter.h"

namespace Umbrix {

namespace {
using Calendar::GuidText;

// Marks the class as a control for containers that look for the category.
const wchar_t kControlCategory[] = L"{40FC6ED4-2438-11CF-A3DB-080036F12502}";

// Creates HKEY_CLASSES_ROOT\<path> and sets one string value in it (the default when name is null).
HRESULT SetClassesValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    return name ? Calendar::WriteRegistryKey(HKEY_CLASSES_ROOT, path, nullptr, name, value.c_str())
                : Calendar::WriteRegistryKey(HKEY_CLASSES_ROOT, path, value.c_str());
}

HRESULT DeleteClassesTree(const std::wstring& path) { return Calendar::DeleteRegistryTree(HKEY_CLASSES_ROOT, path); }
}  // namespace

HRESULT RegisterServer() {
    wchar_t path[MAX_PATH];
    // The path is fetched before anything is written, so a failure here leaves the registry
    // untouched.
    HRESULT hr = ModulePath(path, MAX_PATH);
    if (FAILED(hr)) return hr;

    const std::wstring classKey = L"CLSID\\" + GuidText(kClsidShadowLabel);
    // A null name means the key's default value. MiscStatus holds 0 as the general answer, while
    // its subkey 1, the content aspect, holds the control's real flags.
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
    // The first failure ends the loop, and the keys written before it stay.
    for (const auto& value : values) {
        hr = SetClassesValue(value.key, value.name, value.value);
        if (FAILED(hr)) return hr;
    }

    return Calendar::RegisterEmbeddedTypeLib(path);
}

HRESULT UnregisterServer() {
    HRESULT typeLibHr = Calendar::UnregisterTypeLibIfPresent(kLibId, kTypeLibMajor, kTypeLibMinor);
    HRESULT hr = DeleteClassesTree(L"CLSID\\" + GuidText(kClsidShadowLabel));
    HRESULT progIdHr = DeleteClassesTree(kProgId);
    // All three removals have been tried by now, whatever the earlier ones returned. The first
    // failure in the order type library, class, ProgID is reported.
    return FAILED(typeLibHr) ? typeLibHr : FAILED(hr) ? hr : progIdHr;
}

}  // namespace Umbrix
