#include "MeasureRun.h"

#include <algorithm>

namespace MeasureRun {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(share * (values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

std::wstring BesideThisTool(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring own = path;
    return own.substr(0, own.find_last_of(L'\\') + 1) + name;
}

bool RegisterLibraries(const Driver::ScratchProgram& folder) {
    return folder.Ready() && Driver::RunRegsvr32(folder.PathOf(L"Umbrix.ocx"), false) == 0 &&
           Driver::RunRegsvr32(folder.PathOf(L"Almacore.dll"), false) == 0;
}

void UnregisterLibraries(const Driver::ScratchProgram& folder) {
    Driver::RunRegsvr32(folder.PathOf(L"Almacore.dll"), true);
    Driver::RunRegsvr32(folder.PathOf(L"Umbrix.ocx"), true);
    Driver::DeleteRunValue();
}

bool StartStandInShell(Driver::Program& shell, const wchar_t* arguments) {
    if (!shell.Start(BesideThisTool(L"fake-shell.exe"), arguments)) return false;
    for (int i = 0; i < 250 && !FindWindowW(L"Progman", nullptr); ++i) Sleep(20);
    return FindWindowW(L"Progman", nullptr) != nullptr;
}

void EndStandInShell(Driver::Program& shell) {
    PostMessageW(FindWindowW(L"Progman", nullptr), WM_CLOSE, 0, 0);
    if (!shell.WaitForExit(5000)) shell.Terminate();
}

}  // namespace MeasureRun
