// Measures a width step of the month window from key to paint (a measuring tool, not a test):
// the shipped Alt + = and Alt + - hotkeys typed alternately, each timed from the key press until
// the window has its new width and the first WM_GETTEXT round trip to one of its labels after the
// resize has come back (the step, its rescale and its paint all run before the program reads its
// next message). Median and 95th percentile of the steps.
//
//   width-step-measure.exe [steps]     (under Wine: cmake/wine-run.sh --prefix PREFIX ...)
//
// It uses a scratch program folder beside a copy of dist/, registers the libraries from there for
// the time of the run, and writes User\Display.xml for a normal window at 100,100.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Driver.h"
#include "frmMainIds.h"

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

LONG Width(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect.right - rect.left;
}

// The stored display status with the defaults, except a normal window at 100,100.
std::string DisplayXml() {
    std::string colours;
    const std::pair<const char*, unsigned> table[] = {
        {"m_dwBkgColor", 0x808080},          {"m_dwYearMonthColor", 0xFFFFDF},     {"m_dwDateColor", 0xFFFFDF},
        {"m_dwDateShdColor", 0},             {"m_dwWeedendDateColor", 0xFFFFDF},   {"m_dwWeekendDateShdColor", 0xFF0000},
        {"m_dwLunarMonthColor", 0x80FF80},   {"m_dwDay9PeriodColor", 0xC0FFFF},    {"m_dwBaiuColor", 0x00C0C0},
        {"m_dwHotSeasonColor", 0xC00000},    {"m_dwSolarTermColor", 0xFFC080},     {"m_dwSolarFestivalColor", 0xC0C000},
        {"m_dwLunarFestivalColor", 0xFF8080}, {"m_dwCurDayColor", 0xFFFFFF},        {"m_dwCurDayBkgColor", 0xFF0000},
    };
    for (const auto& c : table)
        colours += std::string("<") + c.first + ">" + std::to_string(c.second) + "</" + c.first + ">";
    return "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?><root><m_iPosX>100</m_iPosX>"
           "<m_iPosY>100</m_iPosY><m_blLocked>0</m_blLocked><m_blRelayFestivalFirst>0</m_blRelayFestivalFirst>"
           "<m_byZOrder>0</m_byZOrder><m_dwDisplayWidth>4000</m_dwDisplayWidth><m_stFontColorDesc>"
           "<m_strFontName>Arial</m_strFontName><m_strCHIFontName>\xCB\xCE\xCC\xE5</m_strCHIFontName>"
           "<m_blShowShd>1</m_blShowShd>" +
           colours +
           "</m_stFontColorDesc><m_strFestaRestrainRule>5-4-3-2-1-0</m_strFestaRestrainRule>"
           "<m_strFestaEnableList>5,4,3,2,1,0</m_strFestaEnableList></root>";
}

}  // namespace

int main(int argc, char** argv) {
    int steps = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    CoInitialize(nullptr);
    Driver::ScratchProgram folder(L"width-step-measure");
    if (!folder.Ready() || !folder.WriteFile(L"User\\Display.xml", DisplayXml()) ||
        Driver::RunRegsvr32(folder.PathOf(L"Umbrix.ocx"), false) != 0 ||
        Driver::RunRegsvr32(folder.PathOf(L"Almacore.dll"), false) != 0) {
        std::fprintf(stderr, "width-step-measure: no program folder, or its libraries do not register\n");
        return 1;
    }
    Driver::Program program;
    HWND window = program.Start(folder.Executable()) ? Driver::FindMainWindow(30000) : nullptr;
    if (!window) {
        std::fprintf(stderr, "width-step-measure: Velmora.exe did not start\n");
        return 1;
    }
    Sleep(1000);  // past the start's own work
    std::vector<double> samples;
    for (int i = 0; i < steps; ++i) {
        const LONG before = Width(window);
        LARGE_INTEGER start, now;
        QueryPerformanceCounter(&start);
        Driver::PressCombination({VK_MENU}, i % 2 ? VK_OEM_MINUS : VK_OEM_PLUS);
        while (Width(window) == before) {
            QueryPerformanceCounter(&now);
            if (Milliseconds(start, now) > 2000) break;
        }
        Driver::ControlText(window, Velmora::kLblSun);
        QueryPerformanceCounter(&now);
        samples.push_back(Milliseconds(start, now));
    }
    std::sort(samples.begin(), samples.end());
    std::printf("width step, key to paint: median %.1f ms, p95 %.1f ms (%d steps)\n", samples[samples.size() / 2],
                samples[std::min(samples.size() - 1, samples.size() * 95 / 100)], steps);
    Driver::EndByExitRequest(program, window, 15000);
    Driver::RunRegsvr32(folder.PathOf(L"Almacore.dll"), true);
    Driver::RunRegsvr32(folder.PathOf(L"Umbrix.ocx"), true);
    CoUninitialize();
    return 0;
}
