// Installing: regsvr32 on the folder's two libraries, awaited and checked, then the probe.
#include <gtest/gtest.h>

#include <string>

#include "AlmacoreIds.h"
#include "KelvarnFixture.h"
#include "frmSetupIds.h"

using namespace KelvarnTest;
using namespace Kelvarn;

namespace {

// Works on its own copy, since CharLowerBuffW changes the buffer in place.
std::wstring Lower(std::wstring text) {
    CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// The added backslash keeps a sibling folder from matching: C:\ab\x.dll begins with C:\a but not
// with C:\a\. Searching backwards from position 0 tests the start of the path alone, and lowering
// both sides ignores case as Windows paths do.
bool InFolder(const std::wstring& path, const std::wstring& folder) {
    return Lower(path).rfind(Lower(folder + L"\\"), 0) == 0;
}

// A key below the class of the core library that the class can do without. Once deleted it serves
// as a mark: if it is back afterwards, the library has been registered again.
const wchar_t kProgrammableKey[] = L"CLSID\\" ALMACORE_BRACED_W(ALMACORE_CLSID_ALMCORE_TEXT) L"\\Programmable";

bool ProgrammableKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kProgrammableKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

}  // namespace

// Covers the plain path: button, picture, creatable classes and registered paths all have to
// change together. The paths matter because the classes could also be created from a copy in
// another folder.
TEST_F(KelvarnExe, InstallRegistersTheFolderLibrariesAndShowsUninstall) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(kPicWinVistaInstallId, VisiblePicture());
    Click(kCmdInstall);
    ExpectMessage(L"安装成功！");
    EXPECT_TRUE(Visible(kCmdUninstall) && Enabled(kCmdUninstall));
    EXPECT_FALSE(Visible(kCmdInstall));
    EXPECT_EQ(kPicWinVistaUninstallId, VisiblePicture());
    // Safe to read at this point because ExpectMessage has waited for the click's handler to
    // finish.
    EXPECT_TRUE(AllCreatable());
    Registration now = ReadRegistration();
    EXPECT_TRUE(InFolder(now.control, folder->Folder())) << testing::PrintToString(now.control);
    EXPECT_TRUE(InFolder(now.core, folder->Folder())) << testing::PrintToString(now.core);
    EXPECT_TRUE(InFolder(now.streams, folder->Folder())) << testing::PrintToString(now.streams);
}

TEST_F(KelvarnExe, InstallWhenEverythingIsRegisteredAlreadyRunsNoRegsvr32) {
    ASSERT_TRUE(Start());
    // The window was opened with nothing registered, so it offers the install and keeps offering
    // it after the registration below.
    EXPECT_TRUE(Visible(kCmdInstall));
    // Registered behind the program's back, with a mark that a registration would put back.
    RegisterScratch();
    // RegDeleteKeyW removes a key only if it has no subkeys, which holds for this one.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CLASSES_ROOT, kProgrammableKey));
    // Confirms that deleting the mark did not break the class. Otherwise the install would have a
    // reason to run regsvr32, and the test would prove nothing.
    ASSERT_TRUE(AllCreatable());
    Click(kCmdInstall);
    ExpectMessage(L"安装成功！");
    EXPECT_FALSE(ProgrammableKeyExists()) << "regsvr32 ran although everything was registered";
    EXPECT_TRUE(Visible(kCmdUninstall) && Enabled(kCmdUninstall));
}

TEST_F(KelvarnExe, InstallFailsOnACoreLibraryThatDoesNotLoad) {
    // regsvr32 exits non-zero for a file that is no library: the install reports failure.
    ASSERT_TRUE(folder->WriteFile(L"Almacore.dll", "this is not a library\r\n"));
    ASSERT_TRUE(Start());
    Click(kCmdInstall);
    ExpectMessage(L"安装失败！");
    EXPECT_TRUE(Visible(kCmdInstall) && Enabled(kCmdInstall));
    EXPECT_FALSE(Visible(kCmdUninstall));
    EXPECT_EQ(kPicWinVistaInstallId, VisiblePicture());
}

TEST_F(KelvarnExe, InstallNamesAMissingComponentThenFails) {
    struct Case {
        const wchar_t* missing;
        const wchar_t* message;
    } cases[] = {
        {L"Almacore.dll", L"缺少组件:Almacore.dll"},
        {L"Umbrix.ocx", L"缺少组件:Umbrix.ocx"},
    };
    for (const Case& c : cases) {
        std::string what = testing::PrintToString(std::wstring(c.missing));
        // The first reset destroys the previous folder before the new one is built; a single reset
        // with new would construct the second while the first still exists.
        folder.reset();
        folder.reset(new Driver::ScratchProgram(std::wstring(L"Kelvarn-missing-") + c.missing));
        ASSERT_TRUE(folder->Ready());
        ASSERT_TRUE(folder->Remove(c.missing)) << what;
        ASSERT_TRUE(Start()) << what;
        Click(kCmdInstall);
        // Two boxes come in a row, first the one naming the component and then the general
        // failure. Both have to be answered before the window takes the close below.
        ExpectMessage(c.message);
        ExpectMessage(L"安装失败！");
        EXPECT_TRUE(Visible(kCmdInstall) && Enabled(kCmdInstall)) << what;
        PostMessageW(window, WM_CLOSE, 0, 0);
        // The program has to be gone before the next round replaces its folder and starts it
        // again.
        EXPECT_TRUE(kelvarn.WaitForExit(10000)) << what;
        kelvarn.Terminate();
        // No core registered after a missing control library, and the control's own
        // registration undone for the next case.
        if (std::wstring(c.missing) == L"Umbrix.ocx") EXPECT_TRUE(ReadRegistration().core.empty()) << what;
        // The exit code is ignored, because in the Umbrix.ocx case there is nothing registered to
        // undo.
        Driver::RunRegsvr32(Driver::DistFolder() + L"\\Umbrix.ocx", true);
    }
}

TEST_F(KelvarnExe, NoCoreRegistrationAfterAFailedControlRegistration) {
    ASSERT_TRUE(folder->WriteFile(L"Umbrix.ocx", "not a control\r\n"));
    ASSERT_TRUE(Start());
    Click(kCmdInstall);
    ExpectMessage(L"安装失败！");
    // The core library in the folder is good and would have registered, so an empty path shows
    // that the flow stopped at the control.
    EXPECT_TRUE(ReadRegistration().core.empty()) << "Almacore was registered after Umbrix failed";
}

TEST_F(KelvarnExe, InstallTakesTheLibrariesOfItsOwnFolderNotOfTheCurrentOne) {
    // Started from another current folder that holds libraries of the same names (that do not
    // load): the program folder's own are registered.
    Driver::ScratchProgram elsewhere(L"Kelvarn-current-folder");
    ASSERT_TRUE(elsewhere.Ready());
    ASSERT_TRUE(elsewhere.WriteFile(L"Umbrix.ocx", "not a control\r\n"));
    ASSERT_TRUE(elsewhere.WriteFile(L"Almacore.dll", "not a library\r\n"));
    std::wstring executable = folder->PathOf(L"Kelvarn.exe");
    // Quoted because the path may contain spaces. The string also has to be writable, as
    // CreateProcessW may change its command line buffer.
    std::wstring command = L"\"" + executable + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Launched directly instead of through Start, because the current folder has to be the other
    // one. The fixture's kelvarn and window stay unset, so the helpers that rely on them cannot be
    // used, and the box is found by process id.
    ASSERT_TRUE(CreateProcessW(executable.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                               elsewhere.Folder().c_str(), &startup, &process));
    // The thread handle is not needed; the process handle is kept for the wait at the end.
    CloseHandle(process.hThread);
    HWND own = FindSetupWindow(process.dwProcessId, kWindowTimeoutMs);
    EXPECT_NE(nullptr, own);
    if (own) {
        PostMessageW(GetDlgItem(own, kCmdInstall), BM_CLICK, 0, 0);
        HWND box = Driver::FindMessageBox(process.dwProcessId, kMessageTimeoutMs);
        ASSERT_NE(nullptr, box);
        for (int i = 0; i < 100 && Driver::MessageBoxText(box).empty(); ++i) Sleep(20);
        EXPECT_EQ(L"安装成功！", Driver::MessageBoxText(box));
        Driver::AnswerMessageBox(box, IDOK);
        Registration now = ReadRegistration();
        EXPECT_TRUE(InFolder(now.control, folder->Folder())) << testing::PrintToString(now.control);
        EXPECT_TRUE(InFolder(now.core, folder->Folder())) << testing::PrintToString(now.core);
        PostMessageW(own, WM_CLOSE, 0, 0);
    }
    // Gives the posted close 10 seconds, then ends the process itself, since TearDown does not
    // know about it.
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hProcess);
}

TEST_F(KelvarnExe, CloseIsRefusedWhileTheInstallRuns) {
    struct Case {
        const char* what;
        bool closeButton;  // 关闭 pressed, else the window's own close
    } cases[] = {
        {"WM_CLOSE", false},
        {"关闭", true},
    };
    for (const Case& c : cases) {
        folder.reset();
        folder.reset(new Driver::ScratchProgram(std::wstring(L"Kelvarn-close-") + (c.closeButton ? L"button" : L"window")));
        ASSERT_TRUE(folder->Ready()) << c.what;
        ASSERT_TRUE(Start()) << c.what;
        // Both arrive while the click's handler waits for regsvr32 with the messages served.
        Click(kCmdInstall);
        if (c.closeButton)
            Click(kCmdClose);
        else
            PostMessageW(window, WM_CLOSE, 0, 0);
        ExpectMessage(L"安装成功！");
        // Shows that the refused close was dropped, not kept and carried out once the install had
        // finished.
        EXPECT_TRUE(kelvarn.Running()) << c.what;
        EXPECT_TRUE(IsWindowVisible(window)) << c.what;
        EXPECT_TRUE(Visible(kCmdUninstall) && Enabled(kCmdUninstall)) << c.what;
        // Once the flow is over, the close goes through.
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(kelvarn.WaitForExit(10000)) << c.what;
        kelvarn.Terminate();
        // The next case needs a window that offers the install, so the registration is removed
        // through the shipped copies.
        for (const wchar_t* library : {L"Umbrix.ocx", L"Almacore.dll"})
            Driver::RunRegsvr32(Driver::DistFolder() + L"\\" + library, true);
    }
}
