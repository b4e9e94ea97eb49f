// Registration of a library of the program folder through the system's regsvr32.
#pragma once
#include <string>

namespace CoreClient {

// The running executable's folder, with its trailing separator.
std::wstring ExecutableFolder();

// Runs regsvr32 from the system folder (never a copy found by bare name, which the program
// folder could shadow) with "/s" or "/s /u" and the quoted full path, its window minimised,
// and waits for it, at most 30 s. Answers its exit code (0 registered), or -1 when it could not
// be started or did not end in time.
int RunRegsvr32(const std::wstring& libraryPath, bool unregister);

// How many times RunRegsvr32 has started regsvr32 in this process (for diagnostics and tests).
int Regsvr32Runs();

}  // namespace CoreClient
