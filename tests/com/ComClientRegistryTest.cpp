// The registration that regsvr32 /s writes and regsvr32 /s /u removes, seen from a client in the
// program folder (run-client.sh runs regsvr32 before these tests).
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "Almacore_h.h"
#include "AlmacoreIds.h"
#include "ComClientSupport.h"
#include "ComTestSupport.h"

using namespace ComClient;
using ComTestSupport::Ref;

namespace {

// Expected spellings for one class. `clsid` is both the key name under CLSID and the value
// expected in the CLSID subkeys of the two ProgIDs, and those values are compared exactly, case
// included.
struct ClassNames {
    const wchar_t* clsid;
    const wchar_t* description;
    const wchar_t* progId;
    const wchar_t* versionIndependentProgId;
};
const ClassNames kClasses[] = {
    {ALMACORE_BRACED_W(ALMACORE_CLSID_ALMCORE_TEXT), L"AlmCore Class", L"Almacore.AlmCore.1", L"Almacore.AlmCore"},
    {ALMACORE_BRACED_W(ALMACORE_CLSID_STREAMDATA_TEXT), L"StreamData Class", L"Almacore.StreamData.1",
     L"Almacore.StreamData"},
};
const std::wstring kLibId = ALMACORE_BRACED_W(ALMACORE_LIBID_TEXT);

// Windows paths ignore case, so both sides of a path comparison go through here. The other
// registry values are compared as written.
std::wstring Folded(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

// Drops ReadValue's success flag: a missing key or value reads as empty text and so fails against
// the non-empty text expected, without ending the test.
std::wstring Value(const std::wstring& key, const wchar_t* name = nullptr) {
    std::wstring value;
    ReadValue(key, name, value);
    return value;
}

// Sorted before returning, so a caller can compare with a fixed list whatever order the registry
// enumerates in. A key that cannot be opened gives an empty list.
std::vector<std::wstring> SubkeysOf(const std::wstring& key) {
    std::vector<std::wstring> names;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // RegEnumKeyExW overwrites `length` with the size of the name it returned, so the full
        // buffer size has to be set again before the next call. Key names have at most 255
        // characters, which leaves room for the terminator.
        DWORD length = 256;
        if (RegEnumKeyExW(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.push_back(name);
    }
    RegCloseKey(opened);
    std::sort(names.begin(), names.end());
    return names;
}

void ExpectEveryEntryWritten() {
    for (const ClassNames& entry : kClasses) {
        SCOPED_TRACE(entry.progId);
        const std::wstring progId = entry.progId, independent = entry.versionIndependentProgId;
        const std::wstring classKey = std::wstring(L"CLSID\\") + entry.clsid;
        EXPECT_EQ(entry.description, Value(progId));
        EXPECT_EQ(entry.clsid, Value(progId + L"\\CLSID"));
        EXPECT_EQ(entry.description, Value(independent));
        EXPECT_EQ(entry.clsid, Value(independent + L"\\CLSID"));
        EXPECT_EQ(progId, Value(independent + L"\\CurVer"));
        EXPECT_EQ(entry.description, Value(classKey));
        EXPECT_EQ(progId, Value(classKey + L"\\ProgID"));
        EXPECT_EQ(independent, Value(classKey + L"\\VersionIndependentProgID"));
        EXPECT_EQ(Folded(LibraryBeside()), Folded(Value(classKey + L"\\InprocServer32")));
        EXPECT_EQ(L"Apartment", Value(classKey + L"\\InprocServer32", L"ThreadingModel"));
        EXPECT_EQ(kLibId, Value(classKey + L"\\TypeLib"));
        // The whole list is compared, so an extra subkey fails as well as a missing one.
        // Programmable is checked by its presence alone, and the names here must stay in sorted
        // order to match SubkeysOf.
        EXPECT_EQ((std::vector<std::wstring>{L"InprocServer32", L"ProgID", L"Programmable", L"TypeLib",
                                             L"VersionIndependentProgID"}),
                  SubkeysOf(classKey));
    }
}

}  // namespace

TEST(Registered, EveryEntryOfBothClassesIsWritten) { ExpectEveryEntryWritten(); }

TEST(Registered, TheTypeLibraryIsRegisteredFromTheLibrary) {
    ComTestSupport::ApartmentScope apartment;
    Ref<ITypeLib> library;
    ASSERT_EQ(S_OK, LoadRegTypeLib(AlmacoreIds::kLibId, 1, 0, 0, library.out()));
    BSTR path = nullptr;
    ASSERT_EQ(S_OK, QueryPathOfRegTypeLib(AlmacoreIds::kLibId, 1, 0, 0, &path));
    std::wstring registered = Folded(path);
    SysFreeString(path);
    const std::wstring expected = Folded(LibraryBeside());
    // Stops the test if the registered path is the shorter one: the subtraction below would wrap
    // around and substr would throw. With a four-character prefix in front, the comparison starts
    // at index 4.
    ASSERT_GE(registered.size(), expected.size());
    EXPECT_EQ(expected, registered.substr(registered.size() - expected.size())) << "Wine may put \\\\?\\ in front";
}

TEST(Registered, RegisteringAgainReplacesTheClassKeyWhole) {
    // A subkey that the registration does not write itself. It can vanish only if
    // DllRegisterServer deletes the class key before writing it again; setting the values over the
    // old ones would leave it there.
    const std::wstring stale = std::wstring(L"CLSID\\") + kClasses[0].clsid + L"\\LocalServer32";
    HKEY created = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, stale.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                             &created, nullptr));
    RegCloseKey(created);

    HMODULE library = LoadLibraryW(LibraryBeside().c_str());
    ASSERT_NE(nullptr, library);
    auto registerServer = reinterpret_cast<HRESULT(__stdcall*)()>(GetProcAddress(library, "DllRegisterServer"));
    ASSERT_NE(nullptr, registerServer);
    EXPECT_EQ(S_OK, registerServer());
    FreeLibrary(library);
    EXPECT_FALSE(KeyExists(stale));
    ExpectEveryEntryWritten();
}

// Needs the state after regsvr32 /s /u, the opposite of what the Registered tests need, so the two
// groups cannot pass in the same run.
TEST(Unregistered, EveryEntryIsGoneButTheClsidKeyStays) {
    for (const ClassNames& entry : kClasses) {
        SCOPED_TRACE(entry.progId);
        EXPECT_FALSE(KeyExists(entry.progId));
        EXPECT_FALSE(KeyExists(entry.versionIndependentProgId));
        EXPECT_FALSE(KeyExists(std::wstring(L"CLSID\\") + entry.clsid));
    }
    // The CLSID key is shared by the COM classes of the whole system, so removing this library's
    // entries must stop at its own class keys.
    EXPECT_TRUE(KeyExists(L"CLSID"));
    EXPECT_FALSE(KeyExists(L"TypeLib\\" + kLibId + L"\\1.0"));

    ComTestSupport::ApartmentScope apartment;
    CLSID clsid;
    EXPECT_TRUE(FAILED(CLSIDFromProgID(L"Almacore.AlmCore", &clsid)));
    EXPECT_TRUE(FAILED(CLSIDFromProgID(L"Almacore.StreamData.1", &clsid)));
    Ref<IUnknown> object;
    EXPECT_EQ(REGDB_E_CLASSNOTREG,
              CoCreateInstance(AlmacoreIds::kClsidAlmCore, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.outVoid()));
}
