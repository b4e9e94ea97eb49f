// Measures what the scheduler thread of a running calendar costs: the two standard tasks are
// registered with their intervals, the thread runs for a while (60 s unless told otherwise) and
// the process's CPU time over that span is reported. The main thread only sleeps meanwhile.
//
//   looper-cpu [seconds]
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

#include "CAlmacore.h"
#include "LooperScheduler.h"
#include "LooperTasks.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
double ProcessCpuSeconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
#endif
}

CByteStream Interval(uint32_t ms) {
    CByteStream s;
    s.PutLong(ms);
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    unsigned seconds = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 60;
    if (seconds == 0) seconds = 60;

    LooperTaskTable table;
    LooperScheduler scheduler;
    // The core is not started, so a date change would only be refused: the cost is the same.
    if (table.Register(kTrimWorkingSetSlot, &TrimWorkingSetTask, nullptr) != kOk ||
        table.Register(kDateChangeSlot, &DateChangeTask, nullptr) != kOk ||
        scheduler.Start(&CAlmacore::Instance(), &table) != kOk ||
        scheduler.Post(kTrimWorkingSetSlot, Interval(kTrimIntervalMs)) != kOk ||
        scheduler.Post(kDateChangeSlot, Interval(kDateChangeIntervalMs)) != kOk) {
        std::fprintf(stderr, "looper-cpu: the scheduler did not start\n");
        return 1;
    }
    Platform::SleepMilliseconds(200);  // past the thread's start

    double cpuBefore = ProcessCpuSeconds();
    uint64_t wallBefore = Platform::MonotonicMilliseconds();
    Platform::SleepMilliseconds(seconds * 1000);
    double cpu = ProcessCpuSeconds() - cpuBefore;
    double wall = (Platform::MonotonicMilliseconds() - wallBefore) / 1000.0;
    scheduler.Stop();

    std::printf("scheduler with the trim and date-change tasks: %.1f ms CPU in %.1f s = %.4f %% of one core\n",
                cpu * 1000, wall, wall > 0 ? 100 * cpu / wall : 0);
    return 0;
}
