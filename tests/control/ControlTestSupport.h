// Helpers of the control's Wine tests.
#pragma once
#include <windows.h>

#include <string>

namespace ControlTest {

// Umbrix.ocx as built: it lies beside the test programs.
std::wstring UmbrixPath();

// A string value under HKEY_CLASSES_ROOT (name null: the default value); exists tells whether
// the key and value were found.
std::wstring ClassesValue(const std::wstring& key, const wchar_t* name, bool& exists);
bool ClassesKeyExists(const std::wstring& key);

std::wstring GuidText(REFGUID guid);

// COM for the test's thread: an apartment, as the main program has.
class ComApartment {
public:
    ComApartment() { m_ok = SUCCEEDED(CoInitialize(nullptr)); }
    ~ComApartment() {
        if (m_ok) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_ok;
};

}  // namespace ControlTest
