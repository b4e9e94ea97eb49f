// Speed of the festival list model on the core's own dispatcher with the shipped 124 entries:
// loading and indexing them all, one search, and an insert at the top of the table (which
// moves and re-indexes every entry) with the delete that undoes it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "CAlmacore.h"
#include "CFestaDick.h"
#include "CFestaManager.h"
#include "DispatchLink.h"
#include "FestaListModel.h"
#include "LunarTestSupport.h"
#include "TestSupport.h"
#include "VectorView.h"

namespace {

struct Bench {
    Bench() {
        TestSupport::InstallShippedData(folder.path());
        LunarTestSupport::UseProgramFolder(folder.path());
        Calendar::SetCoreLogPath(folder / "AlmCore.log");
        Calendar::CFestaManager::Instance().ResetForTesting();
        Calendar::CFestaManager::Instance().InitStore(&Calendar::CAlmacore::Instance());
        model.Init(&view);
    }
    TestSupport::ScratchFolder folder;
    FestaTest::DispatchLink link;
    FestaTest::VectorView view;
    Dialogs::FestaListModel model;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void LoadAndIndexAll(benchmark::State& state) {
    for (auto _ : state) Shared().model.LoadFestaList(false);
}
BENCHMARK(LoadAndIndexAll)->Unit(benchmark::kMillisecond);

void SearchOne(benchmark::State& state) {
    Shared().model.LoadFestaList(false);
    for (auto _ : state) Shared().model.SearchFesta(L"中秋");
}
BENCHMARK(SearchOne)->Unit(benchmark::kMicrosecond);

void InsertAtTopAndDelete(benchmark::State& state) {
    Bench& bench = Shared();
    bench.model.LoadFestaList(false);
    Dialogs::FestaListEntry entry;
    entry.kind = Dialogs::LunarFesta;
    entry.fixed.m_byMonth = 1;
    entry.fixed.m_byDay = 1;
    entry.fixed.m_strName = L"新春";
    for (auto _ : state) {
        bench.model.InsertFestaEntry(entry, true);
        bench.model.DeleteFestaEntry(0);
    }
}
BENCHMARK(InsertAtTopAndDelete)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
