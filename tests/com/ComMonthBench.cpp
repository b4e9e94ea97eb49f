// Measures the month view's request sequence of one month through COM: every request as the
// core client makes it (clear both streams, write the fields, Action, read the answer), once
// through the vtable and once late-bound through IDispatch::Invoke.
//
//   com_month_bench.exe [path of Almacore.dll] [months]
//
// The library is loaded by path (no registration needed). The calendar handlers answer what
// they answer today; the figure is the cost of the calls, which does not depend on that.
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Almacore_h.h"
#include "AlmacoreIds.h"
#include "ComTestSupport.h"
#include "common/ActionCodes.h"

namespace {

// One request of the month fill: its action code, the fields it writes and the fields of the
// answer that the wrapper reads (B byte, L long, S string).
struct Request {
    LONG code;
    const char* in;
    const char* out;
    int count;  // how often the fill of a typical month asks it
};

// A 31-day month beginning on a Wednesday: three empty leading cells, 35 cells visited. The
// look-ups run on every leading cell and then only on the days their previous answer named.
const Request kMonth[] = {
    {Calendar::GetWeekday, "LBB", "B", 1},  // of the 1st
    {Calendar::GetSolarMonthDays, "LB", "B", 1},
    {Calendar::ClearRestrainMarks, "", "", 35},  // before every cell
    {Calendar::SolarToLunar, "LBB", "LBBBB", 2},  // the 1st and the next lunar month
    {Calendar::GetDay9PeriodInfo, "LBB", "BBB", 5},
    {Calendar::GetBaiuInfo, "LBB", "BBB", 5},
    {Calendar::GetHotSeasonInfo, "LBB", "BBBB", 5},
    {Calendar::GetSolarDateFestas, "LBB", "LSSLB", 7},
    {Calendar::GetLunarDateFestas, "LBBBB", "LSSLB", 7},
    {Calendar::GetSolarTerm, "LBB", "BBL", 6},
    {Calendar::TestRestrainCategory, "B", "B", 8},
    {Calendar::MarkRestrainCategory, "B", "", 8},
};

int RequestsPerMonth() {
    int total = 0;
    for (const Request& r : kMonth) total += r.count;
    return total;
}

void MonthThroughVtable(IAlmCore* core, IStreamData* in, IStreamData* out) {
    static BSTR text = SysAllocString(L"\u677E\u5CA9");
    VARIANT inArgument = ComTestSupport::DispatchArgument(in), outArgument = ComTestSupport::DispatchArgument(out);
    for (const Request& r : kMonth) {
        for (int n = 0; n < r.count; ++n) {
            in->Clear();
            out->Clear();
            for (const char* f = r.in; *f; ++f) {
                if (*f == 'B') in->PutByte(5);
                if (*f == 'L') in->PutLong(2026);
                if (*f == 'S') in->PutString(text);
            }
            LONG status = 0;
            core->Action(r.code, inArgument, outArgument, &status);
            for (const char* f = r.out; *f; ++f) {
                unsigned char b;
                LONG l;
                BSTR s = nullptr;
                if (*f == 'B') out->GetByte(&b);
                if (*f == 'L') out->GetLong(&l);
                if (*f == 'S') out->GetString(&s);
                SysFreeString(s);
            }
        }
    }
}

HRESULT Call(IDispatch* object, DISPID id, VARIANT* arguments, UINT count, VARIANT* result) {
    DISPPARAMS parameters = {arguments, nullptr, count, 0};
    if (result) VariantInit(result);
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result, nullptr, nullptr);
}

void MonthLateBound(IDispatch* core, IDispatch* in, IDispatch* out) {
    for (const Request& r : kMonth) {
        for (int n = 0; n < r.count; ++n) {
            Call(in, 9, nullptr, 0, nullptr);
            Call(out, 9, nullptr, 0, nullptr);
            for (const char* f = r.in; *f; ++f) {
                VARIANT value = ComTestSupport::LongArgument(*f == 'B' ? 5 : 2026);
                Call(in, *f == 'B' ? 1 : 5, &value, 1, nullptr);
            }
            // DISPPARAMS: last argument first.
            VARIANT arguments[3] = {ComTestSupport::DispatchArgument(out), ComTestSupport::DispatchArgument(in),
                                    ComTestSupport::LongArgument(r.code)};
            VARIANT result;
            Call(core, 2, arguments, 3, &result);
            for (const char* f = r.out; *f; ++f) {
                Call(out, *f == 'B' ? 2 : *f == 'L' ? 6 : 8, nullptr, 0, &result);
                VariantClear(&result);
            }
        }
    }
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <class Fill>
void Report(const char* label, int months, Fill fill) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    fill();  // warm: the first late-bound call loads the type information
    std::vector<double> samples;
    for (int m = 0; m < months; ++m) {
        QueryPerformanceCounter(&start);
        fill();
        QueryPerformanceCounter(&end);
        samples.push_back(Milliseconds(start, end, frequency));
    }
    std::sort(samples.begin(), samples.end());
    std::printf("%-28s median %.3f ms  p90 %.3f ms  min %.3f ms per month\n", label, samples[samples.size() / 2],
                samples[samples.size() * 9 / 10], samples.front());
}

LRESULT CALLBACK PlainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
LONG __stdcall IgnoreEvents(LONG*, VARIANT*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "Almacore.dll";
    int months = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    CoInitialize(nullptr);
    HMODULE library = LoadLibraryA(path.c_str());
    auto getClassObject = library ? reinterpret_cast<HRESULT(__stdcall*)(REFCLSID, REFIID, void**)>(
                                        GetProcAddress(library, "DllGetClassObject"))
                                  : nullptr;
    if (!getClassObject) {
        std::printf("cannot load %s\n", path.c_str());
        return 1;
    }
    IClassFactory* coreFactory = nullptr;
    IClassFactory* streamFactory = nullptr;
    IAlmCore* core = nullptr;
    IStreamData* in = nullptr;
    IStreamData* out = nullptr;
    getClassObject(AlmacoreIds::kClsidAlmCore, IID_IClassFactory, reinterpret_cast<void**>(&coreFactory));
    getClassObject(AlmacoreIds::kClsidStreamData, IID_IClassFactory, reinterpret_cast<void**>(&streamFactory));
    coreFactory->CreateInstance(nullptr, AlmacoreIds::kIidIAlmCore, reinterpret_cast<void**>(&core));
    streamFactory->CreateInstance(nullptr, AlmacoreIds::kIidIStreamData, reinterpret_cast<void**>(&in));
    streamFactory->CreateInstance(nullptr, AlmacoreIds::kIidIStreamData, reinterpret_cast<void**>(&out));

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.lpszClassName = L"AlmBenchHost";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"AlmBenchHost", L"bench", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    VARIANT actProc;
    VariantInit(&actProc);
    actProc.vt = VT_I4;
    actProc.lVal = static_cast<LONG>(reinterpret_cast<uintptr_t>(&IgnoreEvents));
    BSTR product = SysAllocString(L"com_month_bench");
    LONG status = -1;
    core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(window)), product, actProc, &status);
    SysFreeString(product);
    std::printf("%d requests per month, core Initialize status %ld%s\n", RequestsPerMonth(), status,
                status == 0 ? "" : " (actions then stop at the initialised check)");

    Report("vtable (early bound)", months, [&] { MonthThroughVtable(core, in, out); });
    Report("IDispatch::Invoke by DISPID", months, [&] { MonthLateBound(core, in, out); });

    core->Finalize();
    in->Release();
    out->Release();
    core->Release();
    coreFactory->Release();
    streamFactory->Release();
    DestroyWindow(window);
    CoUninitialize();
    return 0;
}
