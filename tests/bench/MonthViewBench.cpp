// The month view's whole request sequence for one month, through the action dispatcher with
// byte streams, as the main program sends it: month length and weekday of the 1st, the lunar
// date at the 1st and at each new lunar month, each kind of day information only on the cell
// that its previous answer named, and the visibility marks of every cell.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "CFestaManager.h"
#include "CLunarTable.h"
#include "TestSupport.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
// A scratch program folder with the shipped data: starting the store writes User\ files.
void UseScratchProgramFolder() {
    static bool done = false;
    if (done) return;
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / "alm-month-bench";
    fs::remove_all(folder);
    TestSupport::InstallShippedData(folder.string());
    Platform::OverrideExecutablePathForTesting((folder / "Velmora.exe").string());
    Status status = CLunarTable::Instance().Initialize(&CAlmacore::Instance());
    if (status != kOk && status != kTableAlreadyInitialized) std::abort();
    CFestaManager::Instance().InitStore(&CAlmacore::Instance());
    done = true;
}

Status Ask(int32_t code, CByteStream& in, CByteStream& out) {
    out.Clear();
    in.SetOffset(0);
    return DispatchAction(CAlmacore::Instance(), code, in, out);
}

void PutDate(CByteStream& in, uint32_t year, uint8_t month, uint8_t day) {
    in.Clear();
    in.PutLong(year).PutByte(month).PutByte(day);
}

// One kind of day information: asked on `due`, which its answer moves on.
struct Due {
    int32_t code;
    uint8_t kind;
    int due = 1;
};

void RunMonth(uint32_t year, uint8_t month) {
    CByteStream in, out;
    in.PutLong(year).PutByte(month);
    Ask(GetSolarMonthDays, in, out);
    uint8_t days = 0, weekday = 0;
    out.GetByte(days);
    PutDate(in, year, month, 1);
    Ask(GetWeekday, in, out);
    out.GetByte(weekday);

    Due kinds[] = {{GetDay9PeriodInfo, 0}, {GetBaiuInfo, 1}, {GetHotSeasonInfo, 2},
                   {GetSolarDateFestas, 3}, {GetSolarTerm, 5}};
    int lunarDue = 1;
    uint32_t lunarYear = 0;
    uint8_t lunarMonth = 0, leap = 0, lunarDay = 0, lunarMonthDays = 0;
    int lunarFestaDue = 1;
    for (int day = 1; day <= days; ++day) {
        if (day == lunarDue || lunarDay > lunarMonthDays) {
            PutDate(in, year, month, static_cast<uint8_t>(day));
            Ask(SolarToLunar, in, out);
            out.GetLong(lunarYear).GetByte(lunarMonth).GetByte(leap).GetByte(lunarDay).GetByte(lunarMonthDays);
            lunarDue = 0;
        }
        in.Clear();
        Ask(ClearRestrainMarks, in, out);
        for (Due& kind : kinds) {
            if (day != kind.due) continue;
            PutDate(in, year, month, static_cast<uint8_t>(day));
            bool present = Ask(kind.code, in, out) == kOk && out.Size() > 0 && out.Bytes()[0] != 0;
            // Every answer starts with its fields; the days-to-next byte tells the next cell.
            uint8_t next = kind.code == GetSolarTerm ? out.Bytes().size() > 1 ? out.Bytes()[1] : 0
                           : kind.code == GetSolarDateFestas ? (out.Size() ? out.Bytes()[0] : 0)
                                                             : out.Size() ? out.Bytes()[out.Size() - 1] : 0;
            kind.due = next ? day + next : 0;
            if (present) {
                in.Clear();
                in.PutByte(kind.kind);
                Ask(TestRestrainCategory, in, out);
                Ask(MarkRestrainCategory, in, out);
            }
        }
        if (day == lunarFestaDue || lunarFestaDue == 0) {
            in.Clear();
            in.PutLong(lunarYear).PutByte(lunarMonth).PutByte(leap).PutByte(lunarDay);
            Ask(GetLunarDateFestas, in, out);
            uint8_t next = out.Size() ? out.Bytes()[0] : 0;
            lunarFestaDue = next ? day + next : -1;
        }
        ++lunarDay;
    }
}

void BM_MonthViewRequests(benchmark::State& state) {
    UseScratchProgramFolder();
    for (auto _ : state) RunMonth(2024, 2);
}
BENCHMARK(BM_MonthViewRequests)->Unit(benchmark::kMicrosecond);

void BM_MonthViewRequestsJuly(benchmark::State& state) {
    UseScratchProgramFolder();
    for (auto _ : state) RunMonth(2024, 7);
}
BENCHMARK(BM_MonthViewRequestsJuly)->Unit(benchmark::kMicrosecond);
}  // namespace
