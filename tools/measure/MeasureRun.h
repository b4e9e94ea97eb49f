// What the main program's measuring tools share: the timing arithmetic, the programs built
// beside the tool, the libraries registered from the scratch program folder for the run, and
// the tests' stand-in desktop shell.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"

namespace MeasureRun {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to);
// The value at this share (0.5 the median, 0.95 the 95th percentile) of the sorted values.
double Percentile(std::vector<double> values, double share);

// A program built beside this tool.
std::wstring BesideThisTool(const wchar_t* name);

// The control and the core registered from the folder for the time of the run; false when
// either does not register.
bool RegisterLibraries(const Driver::ScratchProgram& folder);
// Their registrations taken back, and the auto-start entry a start wrote.
void UnregisterLibraries(const Driver::ScratchProgram& folder);

// Windows has a desktop shell, Wine has none: the stand-in shell of the tests gives the core the
// "Progman" window it embeds the calendar in (and the settings dialog's previews need). False
// when it did not show within 5 s.
bool StartStandInShell(Driver::Program& shell, const wchar_t* arguments);
void EndStandInShell(Driver::Program& shell);

}  // namespace MeasureRun
