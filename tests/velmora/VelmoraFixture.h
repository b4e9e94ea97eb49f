// A started Velmora.exe in a scratch program folder with its libraries registered from there.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Driver.h"

namespace VelmoraTest {

const DWORD kStartTimeoutMs = 30000;
const DWORD kEndTimeoutMs = 15000;

// The text of an XML file's first element of this name, or "(none)".
std::string XmlElement(const std::string& xml, const std::string& name);

// A helper program of these tests (built beside them).
std::wstring HelperPath(const wchar_t* name);

class VelmoraExe : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts one more copy of the program; the first one is `program`.
    bool Start(Driver::Program& copy);
    // Starts `program` and waits for its month window.
    HWND StartAndFind();
    // Ends `program` by the exit request; fails the test when it does not end in time.
    DWORD EndByExitRequest(HWND mainWindow);
    // Registers (or unregisters) one library of the program folder, awaited.
    void Register(const wchar_t* library, bool unregister = false);

    std::unique_ptr<Driver::ScratchProgram> folder;
    Driver::Program program;
    // The Windows version Wine shows the program ("winxp", "win7"); empty: the prefix's own.
    const wchar_t* windowsVersion = L"";
};

}  // namespace VelmoraTest
