// The core's log: lines kept in memory per file, written back at shut-down.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "common/Statuses.h"

namespace Calendar {

struct LogSite {
    const char* file;  // any folder part is dropped when the line is built
    uint32_t line;
};

class CLogManager {
public:
    static const size_t kMaxLines = 1024;
    static const size_t kMaxMessageBytes = 1023;

    static CLogManager& Instance();

    void WriteLog(const LogSite& site, const std::string& path, const char* format, va_list arguments);
    void FlushAll();
    void WriteLogFile(const std::string& path);

    // The lines held for a path (tests and diagnostics).
    std::vector<std::string> LinesOf(const std::string& path);
    // Forgets every buffer without writing (tests).
    void Reset();

    // The line as it goes into a buffer, for a given time; CR and LF removed.
    static std::string BuildLine(const LogSite& site, const std::string& message, int year, int month, int day,
                                 int hour, int minute, int second, int weekday);

private:
    struct LogFile {
        std::string path;  // as first given, for writing
        std::vector<std::string> lines;
    };
    LogFile* Find(const std::string& path);  // loads the file on first use; null when it cannot
    Status Load(const std::string& path, LogFile& file);

    std::mutex m_lock;
    std::map<std::string, LogFile> m_files;  // keyed by the normalised full path
};

void WriteLog(const LogSite& site, const std::string& path, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// The core's own log file: ".\AlmCore.log" until Initialize puts it below the program folder.
const std::string& CoreLogPath();
void SetCoreLogPath(const std::string& path);

}  // namespace Calendar

// Writes one line to the core's log with the caller's file and line.
#define ALM_LOG(...) ::Calendar::WriteLog(::Calendar::LogSite{__FILE__, __LINE__}, ::Calendar::CoreLogPath(), __VA_ARGS__)
