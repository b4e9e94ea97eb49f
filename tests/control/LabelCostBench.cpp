// Measures what the month window's 81 shadow labels cost per month under Wine: the property
// updates of one month fill (Text, ForeColor, ShadowColor and ShowShadow of every label), one
// paint of all of them into an off-screen bitmap (IViewObject::Draw), and the month panel's whole
// render into its buffer (key colour, today marker, every label) as the main program draws it;
// median and 95th percentile.
//
//   label_cost_bench.exe [months] [--visible]
//
// Umbrix.ocx is loaded from beside the program and its class registered for this process only
// (nothing is written to the registry). The labels' windows stay hidden, as the month window
// keeps them; --visible shows them, as a container that lets labels paint on screen would.
#include <windows.h>
#include <ocidl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "DesignPropertyBag.h"
#include "MainPanelRender.h"
#include "OleControlSite.h"
#include "UmbrixIds.h"

namespace {

// A group of labels that share font and size; main creates count of them. The counts in the table
// add up to 81: 2 + 2 + 7 + 35 + 35.
struct LabelKind {
    const wchar_t* font;
    double points;
    bool bold;
    int count;
    int width, height;  // pixels
};

// The month window's labels: year and month with their suffixes, weekdays, day numbers, lines.
const LabelKind kLabels[] = {
    {L"Arial", 14.25, true, 2, 62, 27},
    {L"\u5B8B\u4F53", 12, true, 2, 19, 19},
    {L"\u5B8B\u4F53", 10.5, true, 7, 25, 19},
    {L"Arial", 10.5, false, 35, 50, 17},
    {L"\u5B8B\u4F53", 10.5, false, 35, 58, 17},
};

// The fill loop steps through these by label and month, so a label gets a different text from one
// month to the next.
const wchar_t* const kTexts[] = {L"18", L"\u814A\u516B\u8282", L"\u4E8C\u5341\u4E09", L"7", L"\u51AC\u81F3"};

// The counter's frequency is fixed while the system runs, so it is asked for once and kept. At
// 10,000,000 ticks a second, 5,000 ticks give 0.5 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Takes a copy because it sorts. Needs at least one sample, which main ensures by raising months
// to 1 or more. With 200 samples the median is element 100, the upper of the two middle ones, and
// p95 is element 190.
void Report(const char* what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    double median = samples[samples.size() / 2];
    double p95 = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
    std::printf("%-32s median %.2f ms, p95 %.2f ms (%zu months)\n", what, median, p95, samples.size());
}

HRESULT Put(OleHost::COleControlSite* site, DISPID id, VARIANT value) { return site->PutProperty(id, value); }

// Holds a plain number, so the result can be passed as a temporary with nothing to clear.
VARIANT Long(long number) {
    VARIANT value;
    V_VT(&value) = VT_I4;
    V_I4(&value) = number;
    return value;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace

int main(int argc, char** argv) {
    int months = 200;
    bool visible = false;
    for (int i = 1; i < argc; ++i) {
        // Any other argument is taken as the month count; atoi gives 0 for text that is no number,
        // which then becomes 1.
        if (std::strcmp(argv[i], "--visible") == 0) visible = true;
        else months = std::max(1, std::atoi(argv[i]));
    }
    // Declared before the COM pointers are obtained, so its destructor uninitialises COM after the
    // cleanup at the end of main.
    ControlTest::ComApartment apartment;
    HMODULE library = LoadLibraryW(ControlTest::UmbrixPath().c_str());
    typedef HRESULT(STDAPICALLTYPE * GetClassObjectFn)(REFCLSID, REFIID, void**);
    GetClassObjectFn getClassObject =
        library ? reinterpret_cast<GetClassObjectFn>(GetProcAddress(library, "DllGetClassObject")) : nullptr;
    IClassFactory* factory = nullptr;
    DWORD cookie = 0;
    // The order matters: a missing entry point stops the chain before the call through it, and a
    // failed call stops it before a null factory is registered. Registration must come before the
    // first label is created by class id.
    if (!getClassObject ||
        FAILED(getClassObject(Umbrix::kClsidShadowLabel, IID_IClassFactory, reinterpret_cast<void**>(&factory))) ||
        FAILED(CoRegisterClassObject(Umbrix::kClsidShadowLabel, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                     &cookie))) {
        std::fprintf(stderr, "label_cost_bench: Umbrix.ocx does not load beside the program\n");
        return 1;
    }
    // The same 313 by 225 pixels as the bitmap and the panel render below. The parent is shown
    // without being activated, since child windows appear on screen only if their parent is
    // visible.
    HWND parent = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"bench", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 313, 225,
                                  nullptr, nullptr, nullptr, nullptr);
    ShowWindow(parent, SW_SHOWNA);

    std::vector<OleHost::COleControlSite*> labels;
    std::vector<RECT> rects;
    int y = 0;
    for (const LabelKind& kind : kLabels) {
        for (int i = 0; i < kind.count; ++i) {
            OleHost::CDesignPropertyBag* bag = OleHost::CDesignPropertyBag::Create();
            OleHost::FontDesign font;
            font.name = kind.font;
            font.points = kind.points;
            font.bold = kind.bold;
            font.charset = 134;
            bag->SetString(L"Text", L"");
            bag->SetFont(L"Font", font);
            bag->SetLong(L"Alignment", Umbrix::AlignCenter);
            bag->SetInteger(L"BackStyle", 0);
            // Places labels seven to a row, 42 pixels apart across and 34 down, with each kind
            // starting 20 lower than the one before. Label 9 of the fourth kind (y = 60, 50 by 17)
            // gets left 84, top 94, right 134, bottom 111.
            RECT rect = {(i % 7) * 42, y + (i / 7) * 34, (i % 7) * 42 + kind.width, y + (i / 7) * 34 + kind.height};
            OleHost::COleControlSite* site = nullptr;
            HRESULT hr = OleHost::COleControlSite::Create(Umbrix::kClsidShadowLabel, parent, rect, bag, &site);
            // Released before the result is checked, so the failure path has no bag left to free.
            bag->Release();
            if (FAILED(hr)) {
                std::fprintf(stderr, "label_cost_bench: a label could not be made (0x%08lX)\n", hr);
                return 1;
            }
            // Stays null if the control offers no IOleWindow or has no window yet; the show or
            // hide step is then skipped.
            HWND window = nullptr;
            IOleWindow* oleWindow = nullptr;
            if (SUCCEEDED(site->Control()->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&oleWindow)))) {
                oleWindow->GetWindow(&window);
                oleWindow->Release();
            }
            if (window) ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
            labels.push_back(site);
            rects.push_back(rect);
        }
        y += 20;
    }
    // Handles what creating the labels left in the queue, so that it is not charged to the first
    // month.
    PumpMessages();

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 313, 225);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);

    std::vector<Velmora::PanelLabel> panelLabels;
    // The panel entries borrow the site pointers; the references stay with labels and are released
    // at the end.
    for (size_t i = 0; i < labels.size(); ++i) panelLabels.push_back({static_cast<int>(i), labels[i], rects[i], true});
    const Velmora::TodayMarker marker = {true, {40, 60, 95, 82}, RGB(255, 0, 0), false};

    std::vector<double> updates, paints, renders;
    for (int month = 0; month < months; ++month) {
        // Neighbouring measurements share a time stamp: updates run from start to middle, paints
        // from middle to end, renders from end to rendered.
        LARGE_INTEGER start, middle, end;
        QueryPerformanceCounter(&start);
        for (size_t i = 0; i < labels.size(); ++i) {
            VARIANT text;
            V_VT(&text) = VT_BSTR;
            // For month 3, label 4 takes (4 + 3) % 5 = 2, the third text. Allocating and freeing
            // the string falls within the measured update time.
            V_BSTR(&text) = SysAllocString(kTexts[(i + month) % (sizeof kTexts / sizeof kTexts[0])]);
            Put(labels[i], Umbrix::kDispIdText, text);
            VariantClear(&text);
            // Alternates between two colours, so this put changes the value each month, while the
            // shadow colour and flag are set to the same values again.
            Put(labels[i], Umbrix::kDispIdForeColor, Long(month % 2 ? 0xDFFFFF : 0x0000FF));
            Put(labels[i], Umbrix::kDispIdShadowColor, Long(0));
            VARIANT shadow;
            V_VT(&shadow) = VT_BOOL;
            V_BOOL(&shadow) = VARIANT_TRUE;
            Put(labels[i], Umbrix::kDispIdShowShadow, shadow);
        }
        // Pumped before the time stamp, so work that the puts left as messages counts as update
        // cost.
        PumpMessages();
        QueryPerformanceCounter(&middle);
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->Draw(memory, rects[i]);
        // GDI may batch calls; flushing makes the drawing finish before the clock is read.
        GdiFlush();
        QueryPerformanceCounter(&end);
        updates.push_back(Milliseconds(start, middle));
        paints.push_back(Milliseconds(middle, end));
        LARGE_INTEGER rendered;
        Velmora::RenderMainPanel(memory, 313, 225, RGB(0x96, 0x96, 0x96), marker, panelLabels);
        GdiFlush();
        QueryPerformanceCounter(&rendered);
        renders.push_back(Milliseconds(end, rendered));
    }
    std::printf("%zu labels, windows %s\n", labels.size(), visible ? "shown" : "hidden");
    Report("property updates of one month", updates);
    Report("paint of one month (Draw)", paints);
    Report("panel render into the buffer", renders);

    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    // Sites close while their parent window and COM still exist; the class registration and the
    // factory reference go last.
    for (OleHost::COleControlSite* site : labels) {
        site->Close();
        site->Release();
    }
    DestroyWindow(parent);
    CoRevokeClassObject(cookie);
    factory->Release();
    return 0;
}
