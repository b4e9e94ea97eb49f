// Registration of Umbrix.ocx with regsvr32, as the setup program does it. These two tests are
// the setup and the cleanup of the fixture that the control's other tests need.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "UmbrixIds.h"

using namespace ControlTest;

namespace {
// Runs regsvr32 on the control and returns its exit code, 0 for success. If the process cannot be
// started, the Win32 error comes back with its top bit set, for example 2 as 0x80000002, so it is
// never 0. After a minute's wait, a process still running reports STILL_ACTIVE (259), which also
// fails the callers' checks.
DWORD RunRegsvr32(const std::wstring& arguments) {
    std::wstring command = L"regsvr32.exe " + arguments + L" \"" + UmbrixPath() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError() | 0x80000000u;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

const std::wstring kClassKey = L"CLSID\\" + GuidText(Umbrix::kClsidShadowLabel);

// Asks OLE to load the library through its registration, which takes more than the presence of the
// registry keys.
bool TypeLibRegistered() {
    ITypeLib* typeLib = nullptr;
    if (FAILED(LoadRegTypeLib(Umbrix::kLibId, 1, 0, 0, &typeLib))) return false;
    typeLib->Release();
    return true;
}
}  // namespace

// Leaves the control registered when it ends; UnregistersTheControl is what removes it again.
TEST(UmbrixRegistration, RegistersTheControl) {
    ComApartment apartment;
    ASSERT_EQ(0u, RunRegsvr32(L"/s"));

    const std::wstring path = UmbrixPath();
    // A null name stands for the default value of the key.
    const struct {
        std::wstring key;
        const wchar_t* name;
        std::wstring expected;
    } values[] = {
        {kClassKey + L"\\InprocServer32", nullptr, path},
        {kClassKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {kClassKey + L"\\ProgID", nullptr, L"Umbrix.ShadowLabel"},
        {kClassKey + L"\\ToolboxBitmap32", nullptr, path + L", 30000"},
        {kClassKey + L"\\MiscStatus\\1", nullptr, L"147857"},  // 0x24191
        {kClassKey + L"\\TypeLib", nullptr, GuidText(Umbrix::kLibId)},
        {kClassKey + L"\\Version", nullptr, L"1.0"},
        {L"Umbrix.ShadowLabel\\CLSID", nullptr, GuidText(Umbrix::kClsidShadowLabel)},
    };
    for (const auto& value : values) {
        bool exists = false;
        std::wstring actual = ClassesValue(value.key, value.name, exists);
        EXPECT_TRUE(exists) << std::string(value.key.begin(), value.key.end());
        // Compared without regard to case, since paths and GUID text may differ in case and still
        // mean the same.
        EXPECT_EQ(0, lstrcmpiW(value.expected.c_str(), actual.c_str()))
            << std::string(value.key.begin(), value.key.end()) << ": " << std::string(actual.begin(), actual.end());
    }
    EXPECT_TRUE(ClassesKeyExists(kClassKey + L"\\Control"));

    CLSID clsid = {};
    // Here COM itself resolves the ProgID, instead of the test reading the key.
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Umbrix.ShadowLabel", &clsid));
    EXPECT_TRUE(IsEqualCLSID(Umbrix::kClsidShadowLabel, clsid));
    EXPECT_TRUE(TypeLibRegistered());
    // The dual interface is registered for marshalling by the type library.
    EXPECT_TRUE(ClassesKeyExists(L"Interface\\" + GuidText(Umbrix::kIidShadowLabel)));
}

TEST(UmbrixRegistration, ToolboxBitmapIs16By15With16Colours) {
    // Mapped as data only: the resources can be read without running the library's entry point.
    HMODULE library = LoadLibraryExW(UmbrixPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, library);
    // Resource type 2 is RT_BITMAP. Such a resource has no file header, so its data begins
    // directly with the BITMAPINFOHEADER read below.
    HRSRC resource = FindResourceW(library, MAKEINTRESOURCEW(Umbrix::kToolboxBitmapId), MAKEINTRESOURCEW(2));
    ASSERT_NE(nullptr, resource);
    const BITMAPINFOHEADER* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(library, resource)));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(16, header->biWidth);
    EXPECT_EQ(15, header->biHeight);
    EXPECT_EQ(4, header->biBitCount);
    FreeLibrary(library);
}

// Has to run after every test that needs the control: from here on, LoadRegTypeLib no longer finds
// the library.
TEST(UmbrixRegistration, UnregistersTheControl) {
    ComApartment apartment;
    ASSERT_EQ(0u, RunRegsvr32(L"/s /u"));
    EXPECT_FALSE(ClassesKeyExists(kClassKey));
    EXPECT_FALSE(ClassesKeyExists(L"Umbrix.ShadowLabel"));
    EXPECT_FALSE(TypeLibRegistered());
    // A second unregistration of a library that is gone still succeeds.
    EXPECT_EQ(0u, RunRegsvr32(L"/s /u"));
}
