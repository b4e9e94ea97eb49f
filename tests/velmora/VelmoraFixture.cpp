/*
 * Gives each test its own program folder, named after the test, and drives the program from it.
 * SetUp clears the auto-start value, sets the Windows version and registers the folder's libraries
 * before a test starts anything. TearDown ends a leftover program first, then undoes those steps,
 * deleting the folder object only after the libraries in it are unregistered.
 */
#include "VelmoraFixture.h"

#include <objbase.h>

namespace VelmoraTest {

std::string XmlElement(const std::string& xml, const std::string& name) {
    size_t open = xml.find("<" + name + ">");
    if (open == std::string::npos) return "(none)";
    // Skips the name and its two angle brackets: 9 characters for "m_iPosX". Without a closing
    // tag, the rest of the text is returned.
    open += name.size() + 2;
    return xml.substr(open, xml.find("</" + name + ">", open) - open);
}

std::wstring HelperPath(const wchar_t* name) { return Driver::WindowsPathOf(VELMORA_HELPERS_DIR) + L"\\" + name; }

void VelmoraExe::SetUp() {
    CoInitialize(nullptr);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    // A case of a parameterised test is named "Test/3": not a folder name.
    for (char& c : name)
        if (c == '/') c = '_';
    folder.reset(new Driver::ScratchProgram(std::wstring(name.begin(), name.end())));
    ASSERT_TRUE(folder->Ready());
    Driver::DeleteRunValue();
    // Reads windowsVersion now, so a derived fixture must set it before SetUp runs.
    ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", windowsVersion));
    Register(L"Umbrix.ocx");
    Register(L"Almacore.dll");
}

void VelmoraExe::TearDown() {
    // A program still running here belongs to a test that failed already.
    if (program.Running()) {
        ADD_FAILURE() << "Velmora.exe still ran at the end of the test";
        program.Terminate();
    }
    // GoogleTest calls TearDown even after a failed ASSERT in SetUp, so these libraries may never
    // have been registered.
    Register(L"Almacore.dll", true);
    Register(L"Umbrix.ocx", true);
    Driver::SetProgramWindowsVersion(L"Velmora.exe", L"");
    Driver::DeleteRunValue();
    folder.reset();
    CoUninitialize();
}

void VelmoraExe::Register(const wchar_t* library, bool unregister) {
    // A library absent from the folder is skipped without failing the test.
    if (!folder->Exists(library)) return;
    EXPECT_EQ(0, Driver::RunRegsvr32(folder->PathOf(library), unregister)) << "regsvr32 of the copy's library";
}

bool VelmoraExe::Start(Driver::Program& copy) { return copy.Start(folder->Executable()); }

HWND VelmoraExe::StartAndFind() {
    if (!program.Start(folder->Executable())) return nullptr;
    return Driver::FindMainWindow(kStartTimeoutMs);
}

DWORD VelmoraExe::EndByExitRequest(HWND mainWindow) {
    // A nonzero preset, so an unset code cannot pass for a clean exit of 0.
    DWORD code = 0xDEAD;
    EXPECT_TRUE(Driver::EndByExitRequest(program, mainWindow, kEndTimeoutMs, &code)) << "did not end by 2025";
    return code;
}

}  // namespace VelmoraTest
