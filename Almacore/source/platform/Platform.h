// The one seam between the portable core and the operating system.
//
// Everything the core needs from Windows (files, the executable's path, time, the host window,
// the registry, the help viewer) is asked for here. Platform_win32.cpp implements it with the
// real calls; Platform_posix.cpp lets the portable core build and run natively: files map '\'
// to '/', and windows and the registry are small in-memory fakes that tests can inspect.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Calendar {
namespace Platform {

typedef uintptr_t WindowHandle;
typedef std::vector<uint8_t> Bytes;

// ---- errors -------------------------------------------------------------------------------
uint32_t LastError();
void SetLastErrorCode(uint32_t code);

// ---- files (paths are ANSI/GBK byte strings with '\' separators) --------------------------
bool FileExists(const std::string& path);  // can be opened for binary reading
bool DirectoryExists(const std::string& path);
// A file or folder of that name is there, whether or not it can be opened at the moment.
bool PathExists(const std::string& path);
bool MakeDirectory(const std::string& path);  // true when it exists afterwards
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
// Reads the whole file in binary mode. Fails (false) when it does not exist, cannot be read,
// or is larger than maxBytes; `tooLarge` then tells the last case apart.
bool ReadWholeFile(const std::string& path, Bytes& bytes, uint64_t maxBytes, bool* tooLarge = nullptr);
// Writes a temporary file beside the target, checks every write, flushes it to the disk and
// replaces the target in one step. On any failure the old file is left as it was.
bool WriteFileAtomic(const std::string& path, const Bytes& bytes);
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// The host executable's full path as the system reports it (empty when unreadable).
std::string ExecutablePath();
// Tests run the core against a scratch program folder: an empty text restores the real one.
void OverrideExecutablePathForTesting(const std::string& path);

// ---- time ---------------------------------------------------------------------------------
struct CivilTime {
    int year, month, day;          // month 1-12
    int hour, minute, second;
    int weekday;                   // 0 = Sunday
};
CivilTime LocalTimeNow();
uint64_t MonotonicMilliseconds();
void SleepMilliseconds(uint32_t ms);

// ---- the host window ----------------------------------------------------------------------
uint32_t GetVersionRaw();  // GetVersion: major in the lowest byte, minor in the next
bool PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool GetWindowRectOf(WindowHandle window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
enum StyleIndex { kWindowStyle = 0, kExtendedStyle = 1 };
// Reads the style; 0 with the last error set counts as failure (0 is a normal extended style).
bool ReadWindowStyle(WindowHandle window, StyleIndex index, uint32_t& value);
bool WriteWindowStyle(WindowHandle window, StyleIndex index, uint32_t value);
// Opens the file in the HTML Help viewer owned by `owner`; 0 when no help window came back.
WindowHandle ShowHtmlHelp(WindowHandle owner, const std::string& path);

// ---- registry -----------------------------------------------------------------------------
enum RegistryHive { kCurrentUser, kLocalMachine };
typedef uintptr_t RegistryKey;
// Opens or creates the key for reading and writing; `created` tells whether it is new.
uint32_t RegistryOpenOrCreate(RegistryHive hive, const std::string& subKey, RegistryKey& key, bool& created);
bool RegistryValueExists(RegistryKey key, const std::string& name);
uint32_t RegistrySetString(RegistryKey key, const std::string& name, const std::string& data);
uint32_t RegistryReadString(RegistryKey key, const std::string& name, std::string& data);
uint32_t RegistryDeleteValue(RegistryKey key, const std::string& name);
void RegistryClose(RegistryKey key);

#ifndef _WIN32
// ---- native fakes, for tests --------------------------------------------------------------
struct PostedMessage {
    WindowHandle window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};
// Messages "posted" natively are kept in order until a test takes them.
std::vector<PostedMessage> TakePostedMessages();
// Makes PostMessageTo fail with this error code (0 lets it succeed again).
void FailPostsForTesting(uint32_t errorCode);
// The next `opens` opens of that file (reading it, renaming it or replacing it) fail with a
// sharing violation, as while another process holds it open; -1 until called again with 0.
void HoldFileOpenForTesting(const std::string& path, int opens);
void ResetRegistryForTesting();
#endif

}  // namespace Platform
}  // namespace Calendar

namespace Calendar {
namespace Platform {
// The absolute, normalised spelling of a path ("." and ".." resolved, ASCII letters folded to
// lower case on Windows), so that two spellings of one file compare equal.
std::string NormalisedFullPath(const std::string& path);
}  // namespace Platform
}  // namespace Calendar

namespace Calendar {
namespace Platform {
// ---- subclassing the host window ----------------------------------------------------------
// The handler sees each message first; when it leaves `handled` false the message goes on to
// the window's previous procedure. One window at a time.
typedef intptr_t (*HostMessageHandler)(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled);
// Fails with the system's last error; reading 0 as the old procedure counts as failure too.
bool SubclassWindow(WindowHandle window, HostMessageHandler handler);
void RestoreWindowProcedure(WindowHandle window);
#ifndef _WIN32
// Natively: runs a message through the installed handler, as a window would (0 when none).
intptr_t DeliverToSubclassedWindow(uint32_t message, uintptr_t wParam, intptr_t lParam, bool* reachedOwnProcedure);
bool IsSubclassedForTesting(WindowHandle window);
// The subclassed window is natively the one window with a place (200 x 160 at 0, 0 at first):
// its rectangle is answered and it can be moved; any other window fails with 1400.
bool MoveSubclassedWindowForTesting(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height);
#endif
}  // namespace Platform
}  // namespace Calendar

namespace Calendar {
namespace Platform {
// ---- reading records of a binary file ---------------------------------------------------
// For tables read one record at a time. Offsets are 64-bit throughout.
typedef uintptr_t FileHandle;
const FileHandle kNoFile = 0;
FileHandle OpenFileForReading(const std::string& path);  // kNoFile when it cannot be opened
// Reads exactly `count` bytes at `offset`; a seek failure or a short read gives false.
bool ReadFileAt(FileHandle file, uint64_t offset, void* buffer, uint32_t count);
bool FileSizeOf(FileHandle file, uint64_t& size);
void CloseFile(FileHandle file);
}  // namespace Platform
}  // namespace Calendar

namespace Calendar {
namespace Platform {
// ---- process memory -----------------------------------------------------------------------
// Hands the process's working set back to the system (SetProcessWorkingSetSize with -1, -1).
void TrimWorkingSet();
#ifndef _WIN32
// Natively nothing is trimmed; tests read how often it was asked for.
uint32_t TrimWorkingSetCountForTesting();
#endif
}  // namespace Platform
}  // namespace Calendar
