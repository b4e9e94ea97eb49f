// What the tests of the client against the real, registered core share: the program folder
// they run in, registry looks, files put back afterwards, a host window and its messages.
#pragma once
#include <windows.h>

#include <string>

#include "ComClientSupport.h"

namespace ClientProgram {

// The registry and file helpers of the registered-client tests.
using ComClient::FileRestorer;
using ComClient::KeyExists;
using ComClient::ReadFileBytes;

// The registered library of a ProgID (its InprocServer32), empty when it is not registered.
std::wstring RegisteredLibrary(const std::wstring& progId);
// regsvr32 of a library beside the test program; true when it exited 0.
bool RegisterBeside(const wchar_t* library, bool unregister);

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
