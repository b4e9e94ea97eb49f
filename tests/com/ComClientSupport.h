// What the registered-client tests share: the program folder they run in and registry reading.
#pragma once
#include <windows.h>

#include <string>

namespace ComClient {

// The folder of the running client with its trailing separator, and the library beside it.
std::wstring ProgramFolder();
std::wstring LibraryBeside();

bool KeyExists(const std::wstring& key);
// The value (the default one when `name` is null) of a key under HKEY_CLASSES_ROOT; empty
// and false when missing.
bool ReadValue(const std::wstring& key, const wchar_t* name, std::wstring& value);

}  // namespace ComClient
