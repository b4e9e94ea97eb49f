// The seam natively: real files and time, fake window and registry.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include "../StrUtil.h"
#include "Platform.h"

namespace Calendar {
namespace Platform {

namespace {
// Backs the platform calls with POSIX files and clocks, and with in-memory state for windows,
// messages and the registry. Paths go through NativePath before they reach the system, and calls
// that open, rename or replace a file first ask HeldOpen whether a test is refusing them. The
// message queue, registry, held files and path override share g_fakeLock. Several failures leave a
// Windows code in this per-thread variable, so it must be read on the thread that failed; the
// registry calls return their code instead.
thread_local uint32_t t_lastError = 0;
const uint32_t kErrorNotSupported = 50;      // ERROR_NOT_SUPPORTED
const uint32_t kErrorInvalidHandle = 6;      // ERROR_INVALID_HANDLE
const uint32_t kErrorFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
const uint32_t kErrorSharingViolation = 32;  // ERROR_SHARING_VIOLATION

std::string NativePath(const std::string& path) {
    std::string result = path;
    // Steps by character rather than by byte: the second byte of a GBK character can be 0x5C, the
    // value of '\', and turning it into '/' would corrupt the name.
    for (size_t i = 0; i < result.size(); i += CStrUtil::CharLengthAt(result, i))
        if (result[i] == '\\') result[i] = '/';
    return result;
}

std::mutex g_fakeLock;
std::string g_exeOverride;
std::vector<PostedMessage> g_posted;
uint32_t g_postFailure = 0;
std::map<std::string, std::map<std::string, std::string>> g_registry;
std::map<RegistryKey, std::string> g_openKeys;
RegistryKey g_nextKey = 1;
std::map<std::string, int> g_heldOpen;  // native path -> opens still to refuse (-1: all)

// True (with the sharing violation as the last error) while a test holds the file open.
bool HeldOpen(const std::string& nativePath) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    auto found = g_heldOpen.find(nativePath);
    if (found == g_heldOpen.end()) return false;
    // With 2 opens to refuse, the first call leaves 1, the second reaches 0 and erases the entry
    // but is still refused, and the third finds nothing and passes. A count of -1 fails the > 0
    // test, so it is never used up. Asking therefore has a side effect: call this once per
    // attempted open.
    if (found->second > 0 && --found->second == 0) g_heldOpen.erase(found);
    t_lastError = kErrorSharingViolation;
    return true;
}
}  // namespace

void HoldFileOpenForTesting(const std::string& path, int opens) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    // Keyed by the native spelling, so a hold set on "a\b" also meets an open of "a/b".
    if (opens == 0) g_heldOpen.erase(NativePath(path));
    else g_heldOpen[NativePath(path)] = opens;
}

uint32_t LastError() { return t_lastError; }
void SetLastErrorCode(uint32_t code) { t_lastError = code; }

bool FileExists(const std::string& path) {
    // This test counts as an open and uses up one refusal of a held file.
    if (HeldOpen(NativePath(path))) return false;
    FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) return false;
    struct stat info;
    // On Linux fopen can open a directory for reading, so the type is checked too.
    bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    std::fclose(file);
    return regular;
}

bool DirectoryExists(const std::string& path) {
    struct stat info;
    return stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info;
    return stat(NativePath(path).c_str(), &info) == 0;
}

bool MakeDirectory(const std::string& path) {
    if (mkdir(NativePath(path).c_str(), 0755) == 0) return true;
    // mkdir also fails when the name is taken; an existing folder then counts as success, a plain
    // file does not.
    return DirectoryExists(path);
}

bool RemoveFile(const std::string& path) { return std::remove(NativePath(path).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
    // When the source is held, the || stops there and the target's count is not reduced.
    if (HeldOpen(NativePath(from)) || HeldOpen(NativePath(to))) return false;
    return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool ReadWholeFile(const std::string& path, Bytes& bytes, uint64_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    // Cleared before the first check, so a failed read never leaves the caller's earlier contents
    // behind.
    bytes.clear();
    if (HeldOpen(NativePath(path))) return false;
    FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) {
        t_lastError = kErrorFileNotFound;
        return false;
    }
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return false;
    }
    // Compared before the buffer is sized, so an oversized file costs no memory; a file of exactly
    // maxBytes is accepted.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        if (tooLarge) *tooLarge = true;
        std::fclose(file);
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    // An empty file skips fread, since an empty vector may have no storage; 0 bytes wanted and 0
    // got then count as success.
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    bool ok = got == bytes.size() && !std::ferror(file);
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

bool WriteFileAtomic(const std::string& path, const Bytes& bytes) {
    std::string target = NativePath(path);
    // Kept in the target's folder because rename replaces in one step only within one file system.
    std::string temporary = target + ".~tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked: if 6 of 10 are written, the next round sends the
    // remaining 4 from offset 6. An interrupted call is repeated with `done` unchanged.
    while (ok && done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false; else done += static_cast<size_t>(n);
    }
    // A full disk may only show at fsync or close: both count.
    if (ok && fsync(fd) != 0) ok = false;
    // Runs after a failed write as well, so the descriptor is released on every path from here.
    if (close(fd) != 0) ok = false;
    // The hold is consulted only once the data is complete, just before the target would be
    // replaced; a refusal leaves the target alone and the temporary file is removed below.
    if (ok && (HeldOpen(target) || std::rename(temporary.c_str(), target.c_str()) != 0)) ok = false;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

std::string ExecutablePath() {
    {
        std::lock_guard<std::mutex> hold(g_fakeLock);
        if (!g_exeOverride.empty()) return g_exeOverride;
    }
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    // readlink adds no terminating zero, so the length must come from its result.
    return std::string(buffer, static_cast<size_t>(n));
}

void OverrideExecutablePathForTesting(const std::string& path) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    g_exeOverride = path;
}

CivilTime LocalTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts;
    localtime_r(&now, &parts);
    CivilTime t;
    // The C library counts years from 1900 and months from 0.
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.weekday = parts.tm_wday;
    return t;
}

uint64_t MonotonicMilliseconds() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMilliseconds(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint32_t GetVersionRaw() { return 0x0106; }  // reports Windows 6.1, like Wine's default

bool PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    // Checked before the window, so the code set by a test wins even for a null window; neither
    // failure queues a message.
    if (g_postFailure) {
        t_lastError = g_postFailure;
        return false;
    }
    if (!window) {
        t_lastError = 1400;  // ERROR_INVALID_WINDOW_HANDLE
        return false;
    }
    g_posted.push_back(PostedMessage{window, message, wParam, lParam});
    return true;
}

std::vector<PostedMessage> TakePostedMessages() {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    std::vector<PostedMessage> taken;
    // Swapping under the lock empties the queue as it is read, so each message is handed out once.
    taken.swap(g_posted);
    return taken;
}

void FailPostsForTesting(uint32_t errorCode) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    g_postFailure = errorCode;
}

// Declared ahead because its definition stands further down, beside the window state it reads.
bool SubclassedWindowRect(WindowHandle window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);

bool GetWindowRectOf(WindowHandle window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    if (SubclassedWindowRect(window, left, top, right, bottom)) return true;
    t_lastError = kErrorNotSupported;
    return false;
}

bool ReadWindowStyle(WindowHandle, StyleIndex, uint32_t&) {
    t_lastError = kErrorNotSupported;
    return false;
}

bool WriteWindowStyle(WindowHandle, StyleIndex, uint32_t) {
    t_lastError = kErrorNotSupported;
    return false;
}

WindowHandle ShowHtmlHelp(WindowHandle, const std::string&) { return 0; }

uint32_t RegistryOpenOrCreate(RegistryHive hive, const std::string& subKey, RegistryKey& key, bool& created) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    std::string name = (hive == kCurrentUser ? "HKCU\\" : "HKLM\\") + subKey;
    // Must be worked out before the next line, where indexing the map creates the key.
    created = g_registry.find(name) == g_registry.end();
    g_registry[name];
    // Every open gets a fresh number, even for a key already open; such handles share one set of
    // values because they map to the same name.
    key = g_nextKey++;
    g_openKeys[key] = name;
    return 0;
}

namespace {
// The caller must hold g_fakeLock, which cannot be locked twice by one thread, and keep it while
// using the pointer. An unknown or closed handle gives null.
std::map<std::string, std::string>* ValuesOf(RegistryKey key) {
    auto open = g_openKeys.find(key);
    return open == g_openKeys.end() ? nullptr : &g_registry[open->second];
}
}  // namespace

bool RegistryValueExists(RegistryKey key, const std::string& name) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    auto* values = ValuesOf(key);
    return values && values->count(name) != 0;
}

uint32_t RegistrySetString(RegistryKey key, const std::string& name, const std::string& data) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    auto* values = ValuesOf(key);
    if (!values) return kErrorInvalidHandle;
    (*values)[name] = data;
    return 0;
}

// `data` is written only on success; a bad handle and a missing value return different codes.
uint32_t RegistryReadString(RegistryKey key, const std::string& name, std::string& data) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    auto* values = ValuesOf(key);
    if (!values) return kErrorInvalidHandle;
    auto found = values->find(name);
    if (found == values->end()) return kErrorFileNotFound;
    data = found->second;
    return 0;
}

uint32_t RegistryDeleteValue(RegistryKey key, const std::string& name) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    auto* values = ValuesOf(key);
    if (!values) return kErrorInvalidHandle;
    return values->erase(name) ? 0 : kErrorFileNotFound;
}

void RegistryClose(RegistryKey key) {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    // Only the handle goes; the key and its values stay for the next open.
    g_openKeys.erase(key);
}

void ResetRegistryForTesting() {
    std::lock_guard<std::mutex> hold(g_fakeLock);
    g_registry.clear();
    // g_nextKey keeps counting, so a handle from before the reset cannot match a key opened later.
    g_openKeys.clear();
}

}  // namespace Platform
}  // namespace Calendar
#endif

#ifndef _WIN32
#include <climits>
#include <cstdlib>
namespace Calendar {
namespace Platform {
// Works on the text alone. With the current folder "/w", "a\..\b" becomes "/w/a/../b": w and a are
// pushed, ".." removes a, b is pushed, giving "/w/b". Letter case is kept, and an empty path stays
// empty.
std::string NormalisedFullPath(const std::string& path) {
    std::string native = NativePath(path);
    if (native.empty()) return native;
    std::string absolute = native;
    if (native[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) absolute = std::string(cwd) + "/" + native;
    }
    // Resolve "." and ".." by hand: the file need not exist yet.
    std::vector<std::string> parts;
    size_t start = 0;
    // The last part ends at the text's end, which sets start to size + 1 and stops the loop.
    while (start <= absolute.size()) {
        size_t slash = absolute.find('/', start);
        if (slash == std::string::npos) slash = absolute.size();
        std::string part = absolute.substr(start, slash - start);
        if (part == "..") {
            // At the root there is nothing to remove, so a surplus ".." is dropped.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    return result.empty() ? "/" : result;
}
}  // namespace Platform
}  // namespace Calendar
#endif

#ifndef _WIN32
namespace Calendar {
namespace Platform {
namespace {
WindowHandle g_subclassed = 0;
HostMessageHandler g_handler = nullptr;
// Where the subclassed window stands: the one window natively that has a place.
int32_t g_hostRect[4] = {0, 0, 200, 160};
}  // namespace

bool SubclassedWindowRect(WindowHandle window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    // Zero also means that no window is subclassed, so without the first test a null window would
    // match.
    if (!window || window != g_subclassed) return false;
    left = g_hostRect[0];
    top = g_hostRect[1];
    right = g_hostRect[2];
    bottom = g_hostRect[3];
    return true;
}

bool MoveSubclassedWindowForTesting(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!window || window != g_subclassed) {
        t_lastError = 1400;  // ERROR_INVALID_WINDOW_HANDLE
        return false;
    }
    g_hostRect[0] = x;
    g_hostRect[1] = y;
    // Edges are stored, not sizes: x 10 with width 200 gives a right edge of 210.
    g_hostRect[2] = x + width;
    g_hostRect[3] = y + height;
    return true;
}

bool SubclassWindow(WindowHandle window, HostMessageHandler handler) {
    if (!window || !handler) {
        t_lastError = 1400;  // ERROR_INVALID_WINDOW_HANDLE
        return false;
    }
    // A second call replaces the earlier window and handler; the rectangle carries over.
    g_subclassed = window;
    g_handler = handler;
    return true;
}

void RestoreWindowProcedure(WindowHandle window) {
    // A window other than the current one is ignored, so a late restore cannot remove its
    // successor's handler.
    if (window == g_subclassed) {
        g_subclassed = 0;
        g_handler = nullptr;
    }
}

intptr_t DeliverToSubclassedWindow(uint32_t message, uintptr_t wParam, intptr_t lParam, bool* reachedOwnProcedure) {
    bool handled = false;
    intptr_t result = g_handler ? g_handler(message, wParam, lParam, handled) : 0;
    // With no handler installed `handled` stays false, so the message is reported as having
    // reached the window's own procedure. A handler's result is dropped unless it set `handled`.
    if (reachedOwnProcedure) *reachedOwnProcedure = !handled;
    return handled ? result : 0;
}

bool IsSubclassedForTesting(WindowHandle window) { return window && window == g_subclassed; }
}  // namespace Platform
}  // namespace Calendar
namespace Calendar {
namespace Platform {
// A handle is the descriptor + 1, so that 0 stays "no file".
FileHandle OpenFileForReading(const std::string& path) {
    if (HeldOpen(NativePath(path))) return kNoFile;
    int fd = open(NativePath(path).c_str(), O_RDONLY);
    if (fd < 0) {
        t_lastError = kErrorFileNotFound;
        return kNoFile;
    }
    return static_cast<FileHandle>(fd) + 1;
}

bool ReadFileAt(FileHandle file, uint64_t offset, void* buffer, uint32_t count) {
    // off_t is signed, so an offset above its 64-bit maximum would turn negative in the cast
    // below.
    if (file == kNoFile || offset > static_cast<uint64_t>(INT64_MAX)) return false;
    int fd = static_cast<int>(file - 1);
    uint32_t done = 0;
    while (done < count) {
        // pread takes the offset itself and leaves the file position alone, so records can be read
        // in any order.
        ssize_t n = pread(fd, static_cast<char*>(buffer) + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // 0 means the file ended before `count` bytes; the buffer may already be partly filled
        // when false is returned.
        if (n <= 0) return false;
        done += static_cast<uint32_t>(n);
    }
    return true;
}

bool FileSizeOf(FileHandle file, uint64_t& size) {
    struct stat info;
    if (file == kNoFile || fstat(static_cast<int>(file - 1), &info) != 0) return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

void CloseFile(FileHandle file) {
    if (file != kNoFile) close(static_cast<int>(file - 1));
}
}  // namespace Platform
}  // namespace Calendar
#endif

#ifndef _WIN32
#include <atomic>

namespace Calendar {
namespace Platform {
namespace {
// Atomic because it is counted without g_fakeLock.
std::atomic<uint32_t> g_trimCount(0);
}
void TrimWorkingSet() { ++g_trimCount; }
uint32_t TrimWorkingSetCountForTesting() { return g_trimCount; }
}  // namespace Platform
}  // namespace Calendar
#endif
