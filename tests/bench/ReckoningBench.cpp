// ToLunar and the reckoning of one whole month view (35 cells) on the shipped tables. Every
// lookup opens and reads the table files, as in the product.
#include <benchmark/benchmark.h>

#include "CAlmacore.h"
#include "CLunarTable.h"
#include "Dates.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
void UseShippedTables() {
    static bool done = false;
    if (done) return;
    Platform::OverrideExecutablePathForTesting(std::string(ALM_SOURCE_DIR) + "/data/Velmora.exe");
    // Another benchmark of this program may have started the table on a copy of the same data.
    Status status = CLunarTable::Instance().Initialize(&CAlmacore::Instance());
    if (status != kOk && status != kTableAlreadyInitialized) std::abort();
    done = true;
}

void BM_ToLunar(benchmark::State& state) {
    UseShippedTables();
    const CSolarDate date(2024, 6, 15);
    CLunarDate lunar;
    for (auto _ : state) {
        if (date.ToLunar(lunar) != kOk) state.SkipWithError("ToLunar failed");
        benchmark::DoNotOptimize(lunar);
    }
}
BENCHMARK(BM_ToLunar);

// What the month view asks for one month: the month length and the weekday of the 1st, the
// lunar date of the 1st and again whenever the counted lunar day passes its month's end, and
// per cell the week row, the day pillar and the star sign.
void BM_MonthOfCells(benchmark::State& state) {
    UseShippedTables();
    for (auto _ : state) {
        const CSolarDate first(2024, 2, 1);
        uint8_t days = 0, weekday = 0, monthDays = 0;
        first.DaysInMonth(days);
        first.Weekday(weekday);
        CLunarDate lunar;
        first.ToLunar(lunar);
        lunar.MonthDays(monthDays);
        uint8_t lunarDay = lunar.Day();
        for (int cell = 0; cell < 35; ++cell) {
            const int day = cell - weekday + 1;
            if (day < 1 || day > days) continue;
            const CSolarDate date(2024, 2, static_cast<uint8_t>(day));
            if (lunarDay > monthDays) {
                date.ToLunar(lunar);
                lunar.MonthDays(monthDays);
                lunarDay = lunar.Day();
            }
            std::string pillar, sign;
            uint8_t stem = 0, branch = 0, row = 0;
            date.WeekRow(row);
            date.DayGanZhi(pillar, stem, branch);
            date.StarSign(sign);
            benchmark::DoNotOptimize(pillar);
            ++lunarDay;
        }
    }
}
BENCHMARK(BM_MonthOfCells);

void BM_GanZhi(benchmark::State& state) {
    UseShippedTables();
    const CSolarDate date(2024, 6, 15);
    std::string year, month, day;
    for (auto _ : state) {
        date.GanZhi(year, month, day);
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(BM_GanZhi);
}  // namespace

BENCHMARK_MAIN();
