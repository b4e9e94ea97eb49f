// What the start-up does with the control, the core, the settings and the hotkeys, seen from
// outside: messages shown, windows made, registrations and the auto-start entry.
#include <gtest/gtest.h>

#include "VelmoraFixture.h"

using namespace VelmoraTest;

namespace {
// The names the tests try to create objects by: whether that works shows whether the control and
// the core are registered.
const wchar_t kShadowLabel[] = L"Umbrix.ShadowLabel";
const wchar_t kCore[] = L"Almacore.AlmCore";

// Waits for the program's one message box, checks its text and answers it.
std::wstring AnswerTheBox(const Driver::Program& program, int button = IDOK) {
    HWND box = Driver::FindMessageBox(program.Id(), kStartTimeoutMs);
    // No expected text equals this one, so a missing box fails the caller's comparison and the
    // output says why.
    if (!box) return L"(no message box)";
    // Read before the answer, which closes the box.
    std::wstring text = Driver::MessageBoxText(box);
    Driver::AnswerMessageBox(box, button);
    return text;
}
}  // namespace

TEST_F(VelmoraExe, WithoutTheControlOnWindows7TheGateEndsTheStartBeforeAnyWindow) {
    // Takes the control's registration away; the fixture has it registered otherwise.
    Register(L"Umbrix.ocx", true);
    ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", L"win7"));
    ASSERT_TRUE(program.Start(folder->Executable()));
    EXPECT_EQ(L"该软件在当前系统下不支持绿色运行,请先通过当前目录\r\n下的\"Kelvarn.exe\"程序安装后再使用,谢谢!",
              AnswerTheBox(program));
    // Starts at 0, the one value the check below refuses, so an exit code that was never filled in
    // fails.
    DWORD code = 0;
    ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_NE(0u, code);
    EXPECT_EQ(nullptr, Driver::MappedWindow()) << "a window was made";
    EXPECT_FALSE(Driver::CanCreate(kShadowLabel)) << "the program registered the control on 6.1";
}

// The control is unregistered at first and can be created once the window is up. The program is
// then ended by WM_CLOSE and not by the exit request, since the exit request on this version
// unregisters both libraries.
TEST_F(VelmoraExe, WithoutTheControlOnWindowsXpTheProgramRegistersItAndGoesOn) {
    Register(L"Umbrix.ocx", true);
    // Without this the later check would also pass if the control had been registered all along.
    ASSERT_FALSE(Driver::CanCreate(kShadowLabel));
    ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", L"winxp"));
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(Driver::CanCreate(kShadowLabel));
    // The unload keeps what the start registered.
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs));
    EXPECT_TRUE(Driver::CanCreate(kShadowLabel));
    EXPECT_TRUE(Driver::CanCreate(kCore));
}

TEST_F(VelmoraExe, OnWindowsXpAControlThatStillCannotBeMadeEndsTheStartWithAMessage) {
    Register(L"Umbrix.ocx", true);
    // Unregistered first, while the file is still there, and then removed: the program finds
    // neither a registration nor a file to register.
    ASSERT_TRUE(folder->Remove(L"Umbrix.ocx"));  // its registration can only fail now
    ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", L"winxp"));
    ASSERT_TRUE(program.Start(folder->Executable()));
    // Not the text of 6.0 and later: running from the folder is allowed here.
    EXPECT_EQ(L"加载Umbrix.ocx失败,请尝试通过当前目录\r\n下的\"Kelvarn.exe\"程序安装后再使用,谢谢!",
              AnswerTheBox(program));
    DWORD code = 0;
    ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_NE(0u, code);
    EXPECT_EQ(nullptr, Driver::MappedWindow()) << "a window was made";
}

// The counterpart of the close: here the exit request takes away the core, the control and the
// auto-start entry.
TEST_F(VelmoraExe, OnWindowsXpTheExplicitExitUnregistersBothLibraries) {
    ASSERT_TRUE(Driver::SetProgramWindowsVersion(L"Velmora.exe", L"winxp"));
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    // The entry has to exist while the program runs, or its absence after the exit would show
    // nothing.
    EXPECT_TRUE(Driver::RunValueExists());
    EXPECT_EQ(0u, EndByExitRequest(window));
    EXPECT_FALSE(Driver::CanCreate(kCore));
    EXPECT_FALSE(Driver::CanCreate(kShadowLabel));
    EXPECT_FALSE(Driver::RunValueExists());
}

TEST_F(VelmoraExe, WithoutTheCoreLibraryTheStartSaysSoAndTouchesNothing) {
    ASSERT_TRUE(folder->Remove(L"Almacore.dll"));  // still registered, from this folder
    // An entry that points to another folder stands for an earlier installation; the failed start
    // must leave it in place.
    ASSERT_TRUE(Driver::SetRunValue(L"\"C:\\elsewhere\\Velmora.exe\""));
    ASSERT_TRUE(program.Start(folder->Executable()));
    EXPECT_EQ(L"加载Almacore.dll失败,请尝试通过当前目录\r\n下的\"Kelvarn.exe\"程序安装后再使用,谢谢!",
              AnswerTheBox(program));
    DWORD code = 0;
    ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_EQ(1u, code) << "the failed step's status";
    EXPECT_TRUE(Driver::RunValueExists());
    // The control's registration has to survive the failed start as well.
    EXPECT_TRUE(Driver::CanCreate(kShadowLabel));
}

TEST_F(VelmoraExe, AHotkeyHeldByAnotherProgramIsNamedInOneMessageAndTheStartGoesOn) {
    // Alt + Z is the shipped temporary-unlock hotkey.
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_ALT, 'Z'));
    ASSERT_TRUE(program.Start(folder->Executable()));
    // The box is answered before the main window is looked for, because the start goes on only
    // after the answer.
    std::wstring text = AnswerTheBox(program);
    // Given back before the checks, so that a failing one cannot leave the combination taken for
    // later tests.
    UnregisterHotKey(nullptr, 1);
    EXPECT_EQ(L"下列热键已被其他应用程序占用:\r\n\r\nAlt + Z 本次启动将可能无法进入锁定状态\r\n\r\n"
              L"请通过\"设置->热键设置\"页面换用其他无冲突热键解决此问题.\r\n",
              text);
    HWND window = Driver::FindMainWindow(kStartTimeoutMs);
    ASSERT_NE(nullptr, window) << "the start stopped";
    // Looked at only once the window is there, when a second message of the start-up would be
    // showing.
    EXPECT_TRUE(Driver::MessageBoxes(program.Id()).empty()) << "more than one message";
    EndByExitRequest(window);
}
