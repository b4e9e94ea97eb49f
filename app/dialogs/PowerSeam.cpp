/*
 * Supplies the object that power calls go through: either thin wrappers over Win32 or a recorder
 * that writes the calls to a file. ProgramPowerSystem reads the environment variable each time it
 * is called, so a change to it counts from the next call on. Tokens and LUIDs cross the interface
 * as plain integers, which the wrappers convert back to the Win32 types.
 */
#include "PowerSeam.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace Dialogs {
namespace {

const wchar_t kRecordVariable[] = L"VELMORA_POWER_RECORD";
const wchar_t kFailPrefix[] = L"fail:";

class SystemPower : public PowerSystem {
public:
    bool OpenProcessToken(uintptr_t& token) override {
        HANDLE handle = nullptr;
        // On success the caller owns the handle and gives it back through CloseToken; on failure
        // token stays untouched.
        if (!::OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &handle)) return false;
        token = reinterpret_cast<uintptr_t>(handle);
        return true;
    }
    bool LookupShutdownPrivilege(uint64_t& luid) override {
        LUID value;
        if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &value)) return false;
        // The high half goes into the upper 32 bits, and AdjustTokenPrivileges splits it the same
        // way: high 1 and low 19 make 0x100000013.
        luid = (static_cast<uint64_t>(static_cast<uint32_t>(value.HighPart)) << 32) | value.LowPart;
        return true;
    }
    bool AdjustTokenPrivileges(uintptr_t token, uint64_t luid, uint32_t& lastError) override {
        TOKEN_PRIVILEGES wanted = {};
        wanted.PrivilegeCount = 1;
        wanted.Privileges[0].Luid.LowPart = static_cast<DWORD>(luid);
        wanted.Privileges[0].Luid.HighPart = static_cast<LONG>(luid >> 32);
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        TOKEN_PRIVILEGES previous = {};
        DWORD previousSize = sizeof(previous);
        SetLastError(0);
        const BOOL done = ::AdjustTokenPrivileges(reinterpret_cast<HANDLE>(token), FALSE, &wanted, sizeof(previous),
                                                  &previous, &previousSize);
        // The system call can return TRUE without granting the privilege and tells this only
        // through ERROR_NOT_ALL_ASSIGNED, so the error is handed back beside the result.
        lastError = GetLastError();
        return done != FALSE;
    }
    void CloseToken(uintptr_t token) override { CloseHandle(reinterpret_cast<HANDLE>(token)); }
    bool ExitWindowsEx(uint32_t flags) override { return ::ExitWindowsEx(flags, 0) != FALSE; }
    bool SetSystemPowerState(bool suspend, bool force) override {
        return ::SetSystemPowerState(suspend ? TRUE : FALSE, force ? TRUE : FALSE) != FALSE;
    }
};

// What the tests run instead: the calls written down, never made.
class RecordedPower : public PowerSystem {
public:
    RecordedPower(const std::wstring& file, bool fail) : m_file(file), m_fail(fail) {}

    bool OpenProcessToken(uintptr_t& token) override {
        token = 1;
        return true;
    }
    bool LookupShutdownPrivilege(uint64_t& luid) override {
        luid = 19;
        return true;
    }
    bool AdjustTokenPrivileges(uintptr_t, uint64_t, uint32_t& lastError) override {
        lastError = 0;
        return true;
    }
    void CloseToken(uintptr_t) override {}
    bool ExitWindowsEx(uint32_t flags) override {
        char line[64];
        std::snprintf(line, sizeof(line), "ExitWindowsEx 0x%X", static_cast<unsigned>(flags));
        return Record(line);
    }
    bool SetSystemPowerState(bool suspend, bool force) override {
        char line[64];
        std::snprintf(line, sizeof(line), "SetSystemPowerState %d %d", suspend ? 1 : 0, force ? 1 : 0);
        return Record(line);
    }

private:
    bool Record(const std::string& line) {
        // With FILE_APPEND_DATA each write lands at the end of the file, so earlier lines are
        // kept; OPEN_ALWAYS creates the file on first use.
        HANDLE file = CreateFileW(m_file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const std::string bytes = line + "\r\n";
            DWORD written = 0;
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            CloseHandle(file);
        }
        if (!m_fail) return true;
        // Set after the file calls, which could overwrite the error the caller is to read.
        SetLastError(ERROR_PRIVILEGE_NOT_HELD);
        return false;
    }

    std::wstring m_file;
    bool m_fail;
};

// True when the variable is set at all: then the system is never reached, whatever it holds.
bool ReadRecordVariable(std::wstring& value) {
    SetLastError(0);
    const DWORD size = GetEnvironmentVariableW(kRecordVariable, nullptr, 0);
    // Only the not-found error counts as unset. Any other failure returns true with value
    // unchanged, which selects the recorder and not the system.
    if (size == 0) return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    std::wstring buffer(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(kRecordVariable, &buffer[0], size);
    // The first call's size includes the terminating null, the second's length does not. If the
    // value grew in between, length is no longer below size and the text becomes empty.
    buffer.resize(length < size ? length : 0);
    value = buffer;
    return true;
}

}  // namespace

// A recorder reference lasts only until the next call that finds the variable set, because that
// call deletes the recorder and builds a new one.
PowerSystem& ProgramPowerSystem() {
    static SystemPower system;
    static RecordedPower* recorded = nullptr;
    std::wstring record;
    if (!ReadRecordVariable(record)) return system;
    // The array size counts the terminating null, hence the minus one: prefix is 5, and
    // "fail:log.txt" leaves "log.txt" as the file.
    const size_t prefix = sizeof(kFailPrefix) / sizeof(wchar_t) - 1;
    const bool fail = record.compare(0, prefix, kFailPrefix) == 0;
    delete recorded;
    recorded = new RecordedPower(fail ? record.substr(prefix) : record, fail);
    return *recorded;
}

}  // namespace Dialogs
