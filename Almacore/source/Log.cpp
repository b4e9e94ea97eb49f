/*
 * Keeps each log in memory as a list of lines, stored under the file's normalised full path. The
 * first write to a path loads the existing file, and later writes append in memory only.
 * WriteLogFile and FlushAll put the lines on disk by rewriting the whole file. One lock guards the
 * map of logs, another the core log's path.
 */
#include "Log.h"

#include <cstdio>

#include "StrUtil.h"
#include "platform/Platform.h"

namespace Calendar {

namespace {
// A log file is never trusted to be small: one that is larger than this is started afresh.
const uint64_t kMaxLogFileBytes = 16u * 1024 * 1024;
const char kLineEnd[] = "\r\r\n";  // what a text-mode write of CR LF leaves on disk

// Both separators count on every platform, so "src\a/b.cpp" gives "b.cpp"; null gives an empty
// name.
std::string BaseName(const char* file) {
    std::string path = file ? file : "";
    size_t last = path.find_last_of("\\/");
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::mutex g_corePathLock;
std::string g_corePath = ".\\AlmCore.log";
}  // namespace

CLogManager& CLogManager::Instance() {
    static CLogManager manager;
    return manager;
}

std::string CLogManager::BuildLine(const LogSite& site, const std::string& message, int year, int month, int day,
                                   int hour, int minute, int second, int weekday) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Formatted by hand: some C runtimes' asctime pads the day with a zero, the line wants a blank.
    char stamp[32];
    // The double modulo keeps both indexes inside their tables even for negative values: month 0
    // gives index 11, "Dec", and month 13 gives "Jan".
    std::snprintf(stamp, sizeof stamp, "%s %s %2d %02d:%02d:%02d %04d", kWeekdays[(weekday % 7 + 7) % 7],
                  kMonths[((month - 1) % 12 + 12) % 12], day, hour, minute, second, year);
    std::string line = stamp;
    line += '\t';
    line += message.size() > kMaxMessageBytes ? message.substr(0, kMaxMessageBytes) : message;
    line += "\t<" + BaseName(site.file) + " Line:" + CStrUtil::Instance().UIntToString(site.line) + ">";
    // Comes last so that a line break in the message or file name can't split one entry in two
    // when the file is loaded again.
    CStrUtil::Instance().StripChars(line, 0, kStripCR | kStripLF);
    return line;
}

Status CLogManager::Load(const std::string& path, LogFile& file) {
    if (path.empty()) return kGenericFailure;
    Platform::Bytes bytes;
    bool tooLarge = false;
    // Fails only when a missing file can't be created. A file that is too large or can't be read
    // starts with no lines, and the next flush replaces it.
    if (!Platform::ReadWholeFile(path, bytes, kMaxLogFileBytes, &tooLarge)) {
        // A missing file is created empty at once, as the first write of the run would.
        if (!tooLarge && !Platform::FileExists(path) && !Platform::WriteFileAtomic(path, Platform::Bytes()))
            return kGenericFailure;
        bytes.clear();
    }
    std::string content(bytes.begin(), bytes.end());
    CStrUtil::Instance().StripChars(content, 0, kStripNul);
    file.path = path;
    file.lines.clear();
    if (content.empty()) return kOk;
    // Lines end in CR CR LF on disk; older or hand-edited files may end in CR LF or LF alone.
    std::vector<std::string> pieces;
    Status status = CStrUtil::Instance().Split(content, "\n", pieces, 1);
    if (status != kOk) return status;
    for (std::string& piece : pieces) {
        // "a\r\r\n" is split into "a\r\r" and becomes "a" here; blank lines are dropped.
        CStrUtil::Instance().StripChars(piece, 0, kStripCR);
        if (!piece.empty()) file.lines.push_back(piece);
    }
    return kOk;
}

// The caller must hold m_lock during the call and while it uses the pointer, which points into
// m_files.
CLogManager::LogFile* CLogManager::Find(const std::string& path) {
    std::string key = Platform::NormalisedFullPath(path);
    auto found = m_files.find(key);
    if (found != m_files.end()) return &found->second;
    LogFile file;
    // A failed load is not remembered, so the next write to this path tries again.
    if (Load(path, file) != kOk) return nullptr;
    return &(m_files[key] = file);
}

void CLogManager::WriteLog(const LogSite& site, const std::string& path, const char* format, va_list arguments) {
    if (!format || path.empty()) return;
    char message[kMaxMessageBytes + 1];
    int written = std::vsnprintf(message, sizeof message, format, arguments);
    // The buffer's content can't be relied on after a failed format, so the line goes out with an
    // empty message.
    if (written < 0) message[0] = 0;
    Platform::CivilTime now = Platform::LocalTimeNow();
    std::string line = BuildLine(site, message, now.year, now.month, now.day, now.hour, now.minute, now.second,
                                 now.weekday);
    std::lock_guard<std::mutex> hold(m_lock);
    LogFile* file = Find(path);
    if (!file) return;
    // At the limit the oldest line makes room for the new one.
    if (file->lines.size() >= kMaxLines) file->lines.erase(file->lines.begin());
    file->lines.push_back(line);
}

void CLogManager::WriteLogFile(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_files.find(Platform::NormalisedFullPath(path));
    // A path that was never loaded has nothing to write, and its file stays as it is.
    if (found == m_files.end()) return;
    std::string content;
    for (const std::string& line : found->second.lines) content += line + kLineEnd;
    Platform::WriteFileAtomic(found->second.path, content);
}

void CLogManager::FlushAll() {
    std::vector<std::string> paths;
    {
        // The paths are copied and the lock released first, because WriteLogFile takes the same
        // non-recursive mutex.
        std::lock_guard<std::mutex> hold(m_lock);
        for (const auto& entry : m_files) paths.push_back(entry.second.path);
    }
    for (const std::string& path : paths) WriteLogFile(path);
}

std::vector<std::string> CLogManager::LinesOf(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_files.find(Platform::NormalisedFullPath(path));
    return found == m_files.end() ? std::vector<std::string>() : found->second.lines;
}

void CLogManager::Reset() {
    std::lock_guard<std::mutex> hold(m_lock);
    // Lines not yet flushed are dropped.
    m_files.clear();
}

void WriteLog(const LogSite& site, const std::string& path, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CLogManager::Instance().WriteLog(site, path, format, arguments);
    va_end(arguments);
}

const std::string& CoreLogPath() {
    std::lock_guard<std::mutex> hold(g_corePathLock);
    // The returned reference is to this thread's own copy, so SetCoreLogPath in another thread
    // can't change it during use; this thread's next call overwrites it.
    static thread_local std::string copy;
    copy = g_corePath;
    return copy;
}

void SetCoreLogPath(const std::string& path) {
    std::lock_guard<std::mutex> hold(g_corePathLock);
    g_corePath = path;
}

}  // namespace Calendar
