/*
 * Writes and removes the registry entries through which COM finds the two classes. Both directions
 * walk the table kClasses, so a class added there is registered and unregistered alike. The type
 * library is handled after the classes. Registering stops at the first failure, while
 * unregistering carries on and reports the first failure at the end.
 */
#include "Registration.h"

#include "AlmacoreIds.h"
#include "common/RegistryWriter.h"

namespace AlmacoreServer {

namespace {

// One row per creatable class; the strings are literals or constants, so the raw pointers stay
// valid for the life of the module.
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

// Every key of this server lies under HKEY_CLASSES_ROOT.
HRESULT WriteKey(const std::wstring& subKey, const wchar_t* defaultValue, const wchar_t* valueName = nullptr,
                 const wchar_t* value = nullptr) {
    return Calendar::WriteRegistryKey(HKEY_CLASSES_ROOT, subKey, defaultValue, valueName, value);
}

HRESULT RegisterOneClass(const ClassEntry& entry, const std::wstring& modulePath) {
    const std::wstring classKey = std::wstring(L"CLSID\\") + entry.clsid;
    // The class key is replaced whole, so that nothing of an older registration stays in it.
    HRESULT result = Calendar::DeleteRegistryTree(HKEY_CLASSES_ROOT, classKey);
    // From here each write runs only if everything before it succeeded, so the result is that of
    // the first failure. Keys written up to then stay in place.
    if (SUCCEEDED(result)) result = WriteKey(entry.progId, entry.description);
    if (SUCCEEDED(result)) result = WriteKey(std::wstring(entry.progId) + L"\\CLSID", entry.clsid);
    if (SUCCEEDED(result)) result = WriteKey(entry.versionIndependentProgId, entry.description);
    if (SUCCEEDED(result)) {
        result = WriteKey(std::wstring(entry.versionIndependentProgId) + L"\\CLSID", entry.clsid);
    }
    if (SUCCEEDED(result)) {
        // CurVer leads from the version-independent name to the versioned ProgID.
        result = WriteKey(std::wstring(entry.versionIndependentProgId) + L"\\CurVer", entry.progId);
    }
    if (SUCCEEDED(result)) result = WriteKey(classKey, entry.description);
    if (SUCCEEDED(result)) result = WriteKey(classKey + L"\\ProgID", entry.progId);
    if (SUCCEEDED(result)) {
        result = WriteKey(classKey + L"\\VersionIndependentProgID", entry.versionIndependentProgId);
    }
    // Programmable is a mere marker: its presence counts, so it gets no value.
    if (SUCCEEDED(result)) result = WriteKey(classKey + L"\\Programmable", nullptr);
    if (SUCCEEDED(result)) {
        // Apartment makes COM create the objects in a single-threaded apartment and marshal calls
        // that come from other apartments.
        result = WriteKey(classKey + L"\\InprocServer32", modulePath.c_str(), L"ThreadingModel",
                          L"Apartment");
    }
    if (SUCCEEDED(result)) result = WriteKey(classKey + L"\\TypeLib", kLibIdBraced);
    return result;
}

// The CLSID key goes last, and only when both ProgID keys were removed without an error.
HRESULT UnregisterOneClass(const ClassEntry& entry) {
    HRESULT result = Calendar::DeleteRegistryTree(HKEY_CLASSES_ROOT, entry.progId);
    if (SUCCEEDED(result)) result = Calendar::DeleteRegistryTree(HKEY_CLASSES_ROOT, entry.versionIndependentProgId);
    if (SUCCEEDED(result)) {
        result = Calendar::DeleteRegistryTree(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + entry.clsid);
    }
    return result;
}

}  // namespace

HRESULT RegisterServer(const std::wstring& modulePath) {
    // ThisModulePath answers an empty string when it fails; stopping here keeps an empty server
    // path out of the registry.
    if (modulePath.empty()) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    for (const ClassEntry& entry : kClasses) {
        HRESULT result = RegisterOneClass(entry, modulePath);
        if (FAILED(result)) return result;
    }
    return Calendar::RegisterEmbeddedTypeLib(modulePath);
}

HRESULT UnregisterServer() {
    HRESULT result = S_OK;
    for (const ClassEntry& entry : kClasses) {
        HRESULT removed = UnregisterOneClass(entry);
        // The loop goes on after a failure so that as much as possible is removed; a later success
        // or failure doesn't overwrite the first error.
        if (SUCCEEDED(result)) result = removed;
    }
    HRESULT removed = Calendar::UnregisterTypeLibIfPresent(AlmacoreIds::kLibId, AlmacoreIds::kLibMajorVersion,
                                                          AlmacoreIds::kLibMinorVersion);
    if (SUCCEEDED(result)) result = removed;
    return result;
}

}  // namespace AlmacoreServer
