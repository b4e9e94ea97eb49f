// The one road to the system's power functions: the shutdown privilege taken on the process
// token, then the call for the type. The system side is an interface, so that nothing but the
// program's real seam ever reaches ExitWindowsEx or SetSystemPowerState.
#pragma once
#include <cstdint>

namespace Dialogs {

// ExitWindowsEx's flags: shut down or restart, forcing only programs that hang; a program that
// answers gets to ask its user about unsaved work.
const uint32_t kExitShutdownFlags = 0x11;  // EWX_SHUTDOWN | EWX_FORCEIFHUNG
const uint32_t kExitRebootFlags = 0x12;    // EWX_REBOOT | EWX_FORCEIFHUNG

class PowerSystem {
public:
    virtual ~PowerSystem() = default;
    // The process token opened for adjusting and querying privileges; false on failure.
    virtual bool OpenProcessToken(uintptr_t& token) = 0;
    virtual bool LookupShutdownPrivilege(uint64_t& luid) = 0;
    // AdjustTokenPrivileges enabling that one privilege, and GetLastError() right after it
    // (the call succeeds with 1300 when the privilege was not granted).
    virtual bool AdjustTokenPrivileges(uintptr_t token, uint64_t luid, uint32_t& lastError) = 0;
    virtual void CloseToken(uintptr_t token) = 0;
    virtual bool ExitWindowsEx(uint32_t flags) = 0;
    virtual bool SetSystemPowerState(bool suspend, bool force) = 0;
};

enum class PowerCallResult {
    Failed,               // no such type, the privilege refused, or the system refused
    Done,                 // carried out (type 0: nothing to do)
    IgnoredInDevelopment  // the development build takes the privilege and goes no further
};

// Type 1 shuts down, 2 restarts, 3 suspends, 4 hibernates; the token is closed on every path.
PowerCallResult DoPowerCall(PowerSystem& system, uint32_t type, bool published);

}  // namespace Dialogs
