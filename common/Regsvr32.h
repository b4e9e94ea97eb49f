// Registration of a library of the program folder through the system's regsvr32, shared by the
// main program and the setup program so that both start it the same safe way.
#pragma once
#include <string>

namespace Calendar {

// The running executable's folder, with its trailing separator; empty when it cannot be read.
std::wstring ExecutableFolder();
// The system folder, with its trailing separator; empty when it cannot be read.
std::wstring SystemFolder();

// How the caller spends the wait for regsvr32.
enum class Regsvr32Wait {
    Block,         // no window to serve: a plain wait
    PumpMessages,  // the caller's windows stay responsive (paint, move); it must refuse its own
                   // commands meanwhile, since they are dispatched from inside the wait
};

// Runs regsvr32 from the system folder (never a copy found by bare name, which the program
// folder could shadow) with "/s" or "/s /u" and the quoted full path, its window minimised,
// and waits for it, at most 30 s. Answers its exit code (0 registered), or -1 when it could not
// be started or did not end in time.
int RunRegsvr32(const std::wstring& libraryPath, bool unregister, Regsvr32Wait wait = Regsvr32Wait::Block);

// How many times RunRegsvr32 has started regsvr32 in this process (for diagnostics and tests).
int Regsvr32Runs();

}  // namespace Calendar
