// What the tests of the client against the real, registered core share: the program folder
// they run in, registry looks, files put back afterwards, a host window and its messages.
#pragma once
#include <windows.h>

#include <string>

namespace ClientProgram {

// HKEY_CLASSES_ROOT\<key> exists.
bool ClassKeyExists(const std::wstring& key);
// The registered library of a ProgID (its InprocServer32), empty when it is not registered.
std::wstring RegisteredLibrary(const std::wstring& progId);
// regsvr32 of a library beside the test program; true when it exited 0.
bool RegisterBeside(const wchar_t* library, bool unregister);

bool ReadFileBytes(const std::wstring& path, std::string& bytes);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Puts a file's bytes back (or removes it) when the scope ends.
class FileRestorer {
public:
    explicit FileRestorer(const std::wstring& path);
    ~FileRestorer();

private:
    std::wstring m_path;
    std::string m_bytes;
    bool m_existed;
};

// A visible top-level window with a plain procedure; destroyed at the end of the scope.
class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

void PumpMessages();

// The registrations of the core and of the control as found, put back on request: a test run
// that shares its prefix with other tests leaves the registry as it found it.
void SaveRegistrations(const std::wstring& file);
void RestoreRegistrations(const std::wstring& file);

}  // namespace ClientProgram
