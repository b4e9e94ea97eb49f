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

bool ReadFileBytes(const std::wstring& path, std::string& bytes);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Puts the saved bytes of a file back when the test ends, however it ends.
class FileRestorer {
public:
    explicit FileRestorer(const std::wstring& path) : m_path(path), m_existed(ReadFileBytes(path, m_bytes)) {}
    ~FileRestorer() {
        if (m_existed) WriteFileBytes(m_path, m_bytes);
        else DeleteFileW(m_path.c_str());
    }
    FileRestorer(const FileRestorer&) = delete;
    FileRestorer& operator=(const FileRestorer&) = delete;
    bool Existed() const { return m_existed; }

private:
    std::wstring m_path;
    std::string m_bytes;
    bool m_existed;
};

}  // namespace ComClient
