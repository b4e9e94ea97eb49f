// The ways the program ends: the exit request, the window's close and the end of the session.
#include <gtest/gtest.h>

#include "common/WindowMessages.h"
#include "VelmoraFixture.h"

using namespace VelmoraTest;

TEST_F(VelmoraExe, TheExitRequestReturnsAtOnceAndEndsTheProgram) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    DWORD code = 0xDEAD, sendMs = 0;
    ASSERT_TRUE(Driver::EndByExitRequest(program, window, kEndTimeoutMs, &code, &sendMs));
    EXPECT_LT(sendMs, 1000u) << "the shut-down ran inside the request";
    EXPECT_EQ(0u, code);
    EXPECT_EQ(nullptr, Driver::MappedWindow()) << "the mapping outlived the program";
}

TEST_F(VelmoraExe, RepeatedExitRequestsEndItOnce) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    for (int i = 0; i < 3; ++i) PostMessageW(window, Calendar::WM_APP_EXIT_REQUEST, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 0xDEAD;
    EXPECT_TRUE(program.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_EQ(0u, code);
}

TEST_F(VelmoraExe, RequestsDuringTheShutDownsOwnMessageDoNothing) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    // Without the user's Run key the core cannot turn auto-start off (it would have to make the
    // key): the shut-down says so in a message box and waits for the user there.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
    PostMessageW(window, Calendar::WM_APP_EXIT_REQUEST, 0, 0);
    HWND box = Driver::FindMessageBox(program.Id(), kStartTimeoutMs);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(0u, Driver::MessageBoxText(box).find(L"取消启动项设置失败,错误码:"));

    // Another exit request, the close and the end of the session while the box shows.
    PostMessageW(window, Calendar::WM_APP_EXIT_REQUEST, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    PostMessageW(window, WM_ENDSESSION, TRUE, 0);
    Sleep(500);
    EXPECT_TRUE(program.Running()) << "a second shut-down ended the program under the first one's message";
    EXPECT_EQ(1u, Driver::MessageBoxes(program.Id()).size());
    Driver::AnswerMessageBox(box, IDOK);
    DWORD code = 0xDEAD;
    ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_EQ(0u, code);
}
