/*
 * Obtains the shutdown privilege for the process and then makes the system call that fits the
 * power type, all through a replaceable system interface.
 */
#include "PowerCall.h"

#include "PowerCtrlTexts.h"

namespace Dialogs {
namespace {

// Owns the opened token, so that no path leaves it open.
class TokenCloser {
public:
    TokenCloser(PowerSystem& system, uintptr_t token) : m_system(system), m_token(token) {}
    ~TokenCloser() { m_system.CloseToken(m_token); }
    TokenCloser(const TokenCloser&) = delete;
    TokenCloser& operator=(const TokenCloser&) = delete;

private:
    PowerSystem& m_system;
    uintptr_t m_token;
};

bool CallForType(PowerSystem& system, uint32_t type) {
    switch (type) {
    case kPowerShutdown: return system.ExitWindowsEx(kExitShutdownFlags);
    case kPowerRestart: return system.ExitWindowsEx(kExitRebootFlags);
    case kPowerStandby: return system.SetSystemPowerState(true, false);
    // Takes the types below kPowerTypeEnd that have no case; DoPowerCall has already turned away
    // the rest.
    default: return system.SetSystemPowerState(false, false);
    }
}

}  // namespace

PowerCallResult DoPowerCall(PowerSystem& system, uint32_t type, bool published) {
    if (type >= kPowerTypeEnd) return PowerCallResult::Failed;
    if (type == kPowerNone) return PowerCallResult::Done;
    uintptr_t token = 0;
    if (!system.OpenProcessToken(token)) return PowerCallResult::Failed;
    // Created only once the token is open, so a failed open closes nothing.
    TokenCloser closer(system, token);
    uint64_t luid = 0;
    if (!system.LookupShutdownPrivilege(luid)) return PowerCallResult::Failed;
    uint32_t lastError = 0;
    // Windows can report success here without granting the privilege and shows it only in the last
    // error, so both are tested.
    if (!system.AdjustTokenPrivileges(token, luid, lastError) || lastError != 0) return PowerCallResult::Failed;
    // An unpublished program goes through the privilege steps but stops short of the power call.
    if (!published) return PowerCallResult::IgnoredInDevelopment;
    return CallForType(system, type) ? PowerCallResult::Done : PowerCallResult::Failed;
}

}  // namespace Dialogs
