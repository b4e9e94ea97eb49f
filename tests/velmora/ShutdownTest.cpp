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
