// The seam on Windows: the real system calls, ANSI (GBK) throughout.
#ifdef _WIN32
#include <windows.h>

#include <mutex>

#include "Platform.h"

namespace Calendar {
namespace Platform {

namespace {
// Guards g_exeOverride, because a std::string must not be read by one thread while another assigns
// it.
std::mutex g_overrideLock;
std::string g_exeOverride;
}  // namespace

// The error code belongs to the calling thread and later system calls may overwrite it, so read it
// directly after the call that failed.
uint32_t LastError() { return GetLastError(); }
void SetLastErrorCode(uint32_t code) { SetLastError(code); }

bool FileExists(const std::string& path) {
    // The file must open for reading, not merely be listed: one that is denied to this user, or
    // held by a program that shares nothing, counts as not existing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    // If the file vanishes after the open, the attributes come back as INVALID_FILE_ATTRIBUTES.
    // That value has all bits set, the directory bit too, so the answer is still false.
    return (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // The first test is needed because INVALID_FILE_ATTRIBUTES has the directory bit set and would
    // make a missing path look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool MakeDirectory(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    // CreateDirectoryA also fails when the folder is already there, which counts as success here.
    // A plain file of that name, or a missing parent folder, gives false.
    return DirectoryExists(path);
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

bool RenameFile(const std::string& from, const std::string& to) {
    // An existing target is replaced. Without MOVEFILE_COPY_ALLOWED a move to another volume fails
    // instead of turning into a copy and delete.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// On every failure bytes is left empty; tooLarge, which may be null, tells a file over the limit
// from one that could not be read. A file of exactly maxBytes is accepted.
bool ReadWholeFile(const std::string& path, Bytes& bytes, uint64_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    bytes.clear();
    // Write sharing is not granted, so the open fails while a writer has the file, and no new
    // writer can change its length between the size query and the read.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) != 0;
    if (ok && static_cast<uint64_t>(size.QuadPart) > maxBytes) {
        if (tooLarge) *tooLarge = true;
        ok = false;
    }
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file succeeds without a read. Otherwise a short read is a failure, so the
        // caller never gets part of a file.
        ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                               got == bytes.size());
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

// The bytes go to a neighbouring file that takes the real name only when everything before has
// succeeded. A failure on the way leaves the old content of path in place.
bool WriteFileAtomic(const std::string& path, const Bytes& bytes) {
    // For "a.dat" this is "a.dat.~tmp": the same folder and so the same volume, which the final
    // move needs because it may not copy.
    std::string temporary = path + ".~tmp";
    // Share mode 0 makes a second writer of the same path fail here instead of mixing its bytes
    // in. CREATE_ALWAYS empties a temporary file left by an interrupted run.
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                written == bytes.size());
    // A full disk may only show when the buffers are flushed: that counts as failure too.
    if (ok && !FlushFileBuffers(file)) ok = false;
    // The handle must be closed before the move, since it was opened without sharing and would
    // block the rename.
    if (!CloseHandle(file)) ok = false;
    if (ok && !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ok = false;
    if (!ok) {
        // DeleteFileA may set an error of its own, so the code is saved and put back for a caller
        // that asks LastError.
        DWORD error = GetLastError();
        DeleteFileA(temporary.c_str());
        SetLastError(error);
    }
    return ok;
}

std::string ExecutablePath() {
    {
        std::lock_guard<std::mutex> hold(g_overrideLock);
        // The copy is made while the lock is held. An empty override means none is set, so setting
        // an empty path brings back the real one.
        if (!g_exeOverride.empty()) return g_exeOverride;
    }
    char buffer[MAX_PATH + 1] = {0};
    DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    // GetModuleFileNameA answers the buffer size when the path was cut off, so n == MAX_PATH is a
    // failure: an empty string is returned rather than a truncated path.
    if (n == 0 || n >= MAX_PATH) return std::string();
    return std::string(buffer, n);
}

void OverrideExecutablePathForTesting(const std::string& path) {
    std::lock_guard<std::mutex> hold(g_overrideLock);
    g_exeOverride = path;
}

CivilTime LocalTimeNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CivilTime t;
    t.year = now.wYear;
    t.month = now.wMonth;
    t.day = now.wDay;
    t.hour = now.wHour;
    t.minute = now.wMinute;
    t.second = now.wSecond;
    // Windows counts weekdays from 0 for Sunday to 6 for Saturday.
    t.weekday = now.wDayOfWeek;
    return t;
}

uint64_t MonotonicMilliseconds() {
    // GetTickCount64 is missing before Vista; extend the 32-bit counter across wrap-arounds.
    static std::mutex lock;
    // The three values change together under the lock; otherwise a thread with an older tick could
    // be taken for a wrap-around.
    static DWORD last = 0;
    static uint64_t high = 0;
    std::lock_guard<std::mutex> hold(lock);
    DWORD now = GetTickCount();
    // A smaller tick means the counter passed 2^32. With last = 0xFFFFFFF0 and now = 0x10, high
    // becomes 0x100000000 and the result 0x100000010, 32 ms after the previous one. A wrap is
    // noticed only by a call, so calls must come more often than the counter's period of about
    // 49.7 days.
    if (now < last) high += 0x100000000ull;
    last = now;
    return high + now;
}

void SleepMilliseconds(uint32_t ms) { Sleep(ms); }

uint32_t GetVersionRaw() { return GetVersion(); }

bool PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only queues the message: true does not mean that the window has handled it.
    return PostMessageA(reinterpret_cast<HWND>(window), message, wParam, lParam) != 0;
}

bool GetWindowRectOf(WindowHandle window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    RECT rect;
    if (!GetWindowRect(reinterpret_cast<HWND>(window), &rect)) return false;
    left = rect.left;
    top = rect.top;
    right = rect.right;
    bottom = rect.bottom;
    return true;
}

bool ReadWindowStyle(WindowHandle window, StyleIndex index, uint32_t& value) {
    // A style of 0 is valid and is also the failure answer. Clearing the error first makes sure
    // that a non-zero code afterwards comes from this call.
    SetLastError(0);
    LONG style = GetWindowLongA(reinterpret_cast<HWND>(window), index == kWindowStyle ? GWL_STYLE : GWL_EXSTYLE);
    value = static_cast<uint32_t>(style);
    return style != 0 || GetLastError() == 0;
}

bool WriteWindowStyle(WindowHandle window, StyleIndex index, uint32_t value) {
    // SetWindowLong answers the previous value, which may be 0: only the last error tells.
    SetLastError(0);
    LONG previous = SetWindowLongA(reinterpret_cast<HWND>(window), index == kWindowStyle ? GWL_STYLE : GWL_EXSTYLE,
                                   static_cast<LONG>(value));
    return previous != 0 || GetLastError() == 0;
}

WindowHandle ShowHtmlHelp(WindowHandle owner, const std::string& path) {
    typedef HWND(WINAPI * HtmlHelpProc)(HWND, LPCSTR, UINT, DWORD_PTR);
    // Loaded on the first call and kept for the life of the process, since the help window runs
    // code of this library. A failed load is remembered too and not tried again.
    static HMODULE library = LoadLibraryA("hhctrl.ocx");
    if (!library) return 0;
    HtmlHelpProc htmlHelp = reinterpret_cast<HtmlHelpProc>(
        reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")));
    if (!htmlHelp) return 0;
    const UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
    return reinterpret_cast<WindowHandle>(htmlHelp(reinterpret_cast<HWND>(owner), path.c_str(), kDisplayTopic, 0));
}

// Answers a Win32 error code, 0 for success. key and created are set only on success, and the
// caller then closes the key with RegistryClose.
uint32_t RegistryOpenOrCreate(RegistryHive hive, const std::string& subKey, RegistryKey& key, bool& created) {
    HKEY root = hive == kCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    HKEY opened = nullptr;
    DWORD disposition = 0;
    LONG result = RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_READ | KEY_WRITE, nullptr, &opened, &disposition);
    if (result != ERROR_SUCCESS) return static_cast<uint32_t>(result);
    key = reinterpret_cast<RegistryKey>(opened);
    created = disposition == REG_CREATED_NEW_KEY;
    return 0;
}

bool RegistryValueExists(RegistryKey key, const std::string& name) {
    // With no type, data or size buffer the query tests only for the value's presence, whatever
    // its type or length.
    return RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

uint32_t RegistrySetString(RegistryKey key, const std::string& name, const std::string& data) {
    // The size of a REG_SZ value includes the terminating zero: "abc" is stored as 4 bytes.
    return static_cast<uint32_t>(RegSetValueExA(reinterpret_cast<HKEY>(key), name.c_str(), 0, REG_SZ,
                                                reinterpret_cast<const BYTE*>(data.c_str()),
                                                static_cast<DWORD>(data.size() + 1)));
}

uint32_t RegistryReadString(RegistryKey key, const std::string& name, std::string& data) {
    char buffer[2048];
    // One byte is held back for the zero written below, because registry strings need not be
    // stored with one. Data over 2047 bytes ends as an error code and leaves the caller's string
    // untouched.
    DWORD size = sizeof buffer - 1, type = 0;
    LONG result = RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer), &size);
    if (result != ERROR_SUCCESS) return static_cast<uint32_t>(result);
    buffer[size] = 0;
    // Copies up to the first zero, so a stored terminator does not become part of the string.
    data = buffer;
    return 0;
}

uint32_t RegistryDeleteValue(RegistryKey key, const std::string& name) {
    return static_cast<uint32_t>(RegDeleteValueA(reinterpret_cast<HKEY>(key), name.c_str()));
}

void RegistryClose(RegistryKey key) { RegCloseKey(reinterpret_cast<HKEY>(key)); }

}  // namespace Platform
}  // namespace Calendar
#endif

#ifdef _WIN32
#include "../StrUtil.h"
namespace Calendar {
namespace Platform {
namespace {
// An 8.3 short name ("C:\\PROGRA~1\\...") and the long name are one file: the long spelling is
// the one kept. A file not made yet has no long form of its own; its folder has.
std::string LongForm(const std::string& full) {
    char buffer[MAX_PATH * 2];
    DWORD n = GetLongPathNameA(full.c_str(), buffer, sizeof buffer);
    // On success n is the length without the terminator; when the buffer is too small it is the
    // size needed, hence the upper bound.
    if (n != 0 && n < sizeof buffer) return std::string(buffer, n);
    size_t slash = full.find_last_of("\\/");
    if (slash == std::string::npos || slash == 0) return full;
    std::string folder = full.substr(0, slash);
    n = GetLongPathNameA(folder.c_str(), buffer, sizeof buffer);
    if (n == 0 || n >= sizeof buffer) return full;
    // For a file not made yet, "C:\PROGRA~1\new.dat" becomes the long folder "C:\Program Files"
    // plus "\new.dat", the last part unchanged.
    return std::string(buffer, n) + full.substr(slash);
}
}  // namespace

// Gives differing spellings of one path the same text, so that paths can be compared as strings:
// absolute, long names, ASCII letters in lower case, backslashes.
std::string NormalisedFullPath(const std::string& path) {
    char buffer[MAX_PATH * 2];
    // Relative paths are resolved against the process's current directory, so the result depends
    // on it. If this fails, the path goes on as it was given.
    DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    std::string full = (n == 0 || n >= sizeof buffer) ? path : std::string(buffer, n);
    full = LongForm(full);
    // Fold case character by character: a GBK trail byte can look like an ASCII letter.
    for (size_t i = 0; i < full.size(); i += CStrUtil::CharLengthAt(full, i)) {
        if (full[i] >= 'A' && full[i] <= 'Z') full[i] = static_cast<char>(full[i] - 'A' + 'a');
        if (full[i] == '/') full[i] = '\\';
    }
    return full;
}
}  // namespace Platform
}  // namespace Calendar
#endif

#ifdef _WIN32
namespace Calendar {
namespace Platform {
namespace {
// These three belong together and describe the single window subclassed at a time.
HWND g_subclassed = nullptr;
WNDPROC g_previous = nullptr;
HostMessageHandler g_handler = nullptr;

// The handler sees each message first. If it sets handled, its result is final; otherwise the
// message goes on to the window's earlier procedure.
LRESULT CALLBACK HostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    intptr_t result = g_handler ? g_handler(message, wParam, lParam, handled) : 0;
    if (handled) return result;
    return g_previous ? CallWindowProcA(g_previous, window, message, wParam, lParam)
                      : DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

bool SubclassWindow(WindowHandle window, HostMessageHandler handler) {
    HWND hwnd = reinterpret_cast<HWND>(window);
    SetLastError(0);
    LONG_PTR previous = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    if (!previous) return false;
    // Filled in before the procedure is switched, because HostWndProc may be entered as soon as it
    // is installed and needs both the handler and the earlier procedure.
    g_handler = handler;
    g_previous = reinterpret_cast<WNDPROC>(previous);
    g_subclassed = hwnd;
    SetLastError(0);
    if (!SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostWndProc)) && GetLastError() != 0) {
        DWORD error = GetLastError();
        g_subclassed = nullptr;
        g_previous = nullptr;
        g_handler = nullptr;
        SetLastError(error);
        return false;
    }
    return true;
}

void RestoreWindowProcedure(WindowHandle window) {
    HWND hwnd = reinterpret_cast<HWND>(window);
    // Only the window that was subclassed is restored, so a second call or a foreign handle does
    // nothing.
    if (!hwnd || hwnd != g_subclassed) return;
    // The old procedure goes back in before the globals are cleared, so no message meets
    // HostWndProc without its forwarding target.
    if (g_previous) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
    g_subclassed = nullptr;
    g_previous = nullptr;
    g_handler = nullptr;
}
}  // namespace Platform
}  // namespace Calendar
namespace Calendar {
namespace Platform {
FileHandle OpenFileForReading(const std::string& path) {
    // Writers are kept out for as long as the handle is open, so offsets and size stay valid
    // between reads. The caller ends this with CloseFile.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(file);
}

bool ReadFileAt(FileHandle file, uint64_t offset, void* buffer, uint32_t count) {
    // Windows takes a signed position; a larger offset would turn negative in the cast below.
    if (file == kNoFile || offset > static_cast<uint64_t>(INT64_MAX)) return false;
    HANDLE handle = reinterpret_cast<HANDLE>(file);
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle, position, nullptr, FILE_BEGIN)) return false;
    DWORD got = 0;
    // Fewer bytes than asked for, as at the end of the file, is a failure, although the buffer may
    // already be partly filled.
    return ReadFile(handle, buffer, count, &got, nullptr) && got == count;
}

bool FileSizeOf(FileHandle file, uint64_t& size) {
    LARGE_INTEGER value;
    if (file == kNoFile || !GetFileSizeEx(reinterpret_cast<HANDLE>(file), &value)) return false;
    size = static_cast<uint64_t>(value.QuadPart);
    return true;
}

void CloseFile(FileHandle file) {
    if (file != kNoFile) CloseHandle(reinterpret_cast<HANDLE>(file));
}
}  // namespace Platform
}  // namespace Calendar
#endif

#ifdef _WIN32
namespace Calendar {
namespace Platform {
// The pair of -1 values asks Windows to remove as many pages as possible from the working set;
// they return when next touched.
void TrimWorkingSet() { SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)); }
}  // namespace Platform
}  // namespace Calendar
#endif
