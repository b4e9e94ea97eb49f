// Measures the month view's request sequence of one month (90 requests) through the client's
// wrappers: the same requests com_month_bench sends through the bare vtable, so the two
// figures side by side give what the wrappers add.
//
//   client_month_bench.exe [path of Almacore.dll] [months]
//
// The library is loaded by path (no registration needed) through the client's creation seam.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Actions.h"
#include "AlmacoreIds.h"
#include "CoreInit.h"
#include "CoreThirdPartCtrlsReg.h"

using namespace CoreClient;

namespace {

HMODULE g_library = nullptr;

HRESULT CreateFromLibrary(const wchar_t* progId, REFIID iid, void** object) {
    auto getClassObject = reinterpret_cast<HRESULT(__stdcall*)(REFCLSID, REFIID, void**)>(
        GetProcAddress(g_library, "DllGetClassObject"));
    if (!getClassObject) return E_FAIL;
    const CLSID& clsid = lstrcmpW(progId, AlmacoreIds::kProgIdAlmCore) == 0 ? AlmacoreIds::kClsidAlmCore
                                                                             : AlmacoreIds::kClsidStreamData;
    IClassFactory* factory = nullptr;
    HRESULT result = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(result)) return result;
    result = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    return result;
}

// A 31-day month beginning on a Wednesday, as com_month_bench counts it, with its field values
// (every byte 5, every year 2026): the core does the same work for both.
int MonthThroughWrappers() {
    int requests = 0;
    uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    int32_t l1 = 0;
    VBool flag = kFalse;
    std::wstring text;
    auto repeat = [&](int times, auto request) {
        for (int n = 0; n < times; ++n) request();
        requests += times;
    };
    repeat(1, [&] { GetWeekday(2026, 5, 5, b1); });
    repeat(1, [&] { GetSolarMonthDays(2026, 5, b1); });
    repeat(35, [&] { ClearRestrainMarks(); });
    repeat(2, [&] { SolarToLunar(2026, 5, 5, l1, b1, flag, b2, b3); });
    repeat(5, [&] { GetDay9PeriodInfo(2026, 5, 5, b1, b2, b3); });
    repeat(5, [&] { GetBaiuInfo(2026, 5, 5, b1, b2, b3); });
    repeat(5, [&] { GetHotSeasonInfo(2026, 5, 5, b1, b2, b3, b4); });
    repeat(7, [&] { GetSolarDateFestas(2026, 5, 5, kFalse); });
    repeat(7, [&] { GetLunarDateFestas(2026, 5, kTrue, 5, kFalse); });  // its leap byte 5, as there
    repeat(6, [&] { GetSolarTerm(2026, 5, 5, b1, b2, text); });
    repeat(8, [&] { TestRestrainCategory(5, flag); });
    repeat(8, [&] { MarkRestrainCategory(5); });
    return requests;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LRESULT CALLBACK PlainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
LONG __stdcall IgnoreEvents(LONG*, VARIANT*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "Almacore.dll";
    int months = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    CoInitialize(nullptr);
    g_library = LoadLibraryA(path.c_str());
    if (!g_library) {
        std::printf("cannot load %s\n", path.c_str());
        return 1;
    }
    SetCoreObjectCreator(&CreateFromLibrary);
    blCtrlsRegistered = true;  // the start's control gate is not what is measured

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.lpszClassName = L"AlmClientBenchHost";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"AlmClientBenchHost", L"bench", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ClientStatus status = CoreInitialize(window, L"client_month_bench", &IgnoreEvents);
    std::printf("%d requests per month, CoreInitialize status %lu\n", MonthThroughWrappers(),
                static_cast<unsigned long>(status));
    if (status != 0) return 1;

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> samples;
    for (int m = 0; m < months; ++m) {
        QueryPerformanceCounter(&start);
        MonthThroughWrappers();
        QueryPerformanceCounter(&end);
        samples.push_back(Milliseconds(start, end, frequency));
    }
    std::sort(samples.begin(), samples.end());
    std::printf("%-28s median %.3f ms  p90 %.3f ms  min %.3f ms per month\n", "through the wrappers",
                samples[samples.size() / 2], samples[samples.size() * 9 / 10], samples.front());
    CoreFinalize(kFalse);
    DestroyWindow(window);
    CoUninitialize();
    return 0;
}
