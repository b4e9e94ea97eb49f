// One program at a time: a second start tells the running one and ends; the mapping's handle
// counts only when it names a live month window.
#include <gtest/gtest.h>

#include <vector>

#include "common/WindowMessages.h"
#include "VelmoraFixture.h"

using namespace VelmoraTest;

TEST_F(VelmoraExe, ASecondStartEndsAtOnceWhileTheFirstSaysSo) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);

    Driver::Program second;
    // Taken before the start, so the 2000 ms limit covers the creation of the process too.
    DWORD started = GetTickCount();
    ASSERT_TRUE(Start(second));
    // A value no check expects: an exit code that was never filled in cannot pass for 0.
    DWORD code = 0xDEAD;
    ASSERT_TRUE(second.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_LT(GetTickCount() - started, 2000u) << "the second start waited";
    EXPECT_EQ(0u, code);

    HWND box = Driver::FindMessageBox(program.Id(), 5000);
    ASSERT_NE(nullptr, box) << "the running program showed no notice";
    EXPECT_EQ(L"当前应用程序已启动.", Driver::MessageBoxText(box));
    EXPECT_EQ(L"松岩月笺", Driver::WindowText(box));
    EXPECT_TRUE(Driver::AnswerMessageBox(box, IDOK));
    // The second start must not have replaced the first one's handle in the mapping.
    EXPECT_EQ(window, Driver::MappedWindow());
    EndByExitRequest(window);
}

// Any of the five may win the race, so the test takes the survivor from the process that owns the
// main window and does not assume it is `program`, although that one was started first.
TEST_F(VelmoraExe, OfFiveStartsAtOnceOneRemainsWithItsHandleInTheMapping) {
    Driver::Program others[4];
    ASSERT_TRUE(program.Start(folder->Executable()));
    for (Driver::Program& other : others) ASSERT_TRUE(Start(other));

    HWND window = Driver::FindMainWindow(kStartTimeoutMs);
    ASSERT_NE(nullptr, window);
    DWORD survivorId = 0;
    GetWindowThreadProcessId(window, &survivorId);

    // Every start but the one whose window is in the mapping ends by itself.
    std::vector<Driver::Program*> all = {&program, &others[0], &others[1], &others[2], &others[3]};
    Driver::Program* survivor = nullptr;
    for (Driver::Program* start : all) {
        // The survivor is left out of the wait, which would otherwise run to its time-out.
        if (start->Id() == survivorId) {
            survivor = start;
            continue;
        }
        DWORD code = 0xDEAD;
        EXPECT_TRUE(start->WaitForExit(kEndTimeoutMs, &code)) << "a second start kept running";
        EXPECT_EQ(0u, code);
    }
    ASSERT_NE(nullptr, survivor);
    // The notices the others caused are merged: answer whatever shows.
    for (int i = 0; i < 10; ++i) {
        // The first notice may still be on its way and gets 5 s; after it 300 ms without a box
        // means that no more follow. Ten rounds bound the loop.
        HWND box = Driver::FindMessageBox(survivorId, i == 0 ? 5000 : 300);
        if (!box) break;
        Driver::AnswerMessageBox(box, IDOK);
        Sleep(100);
    }
    EXPECT_TRUE(survivor->Running());
    EXPECT_EQ(window, Driver::MappedWindow());
    DWORD code = 0xDEAD;
    EXPECT_TRUE(Driver::EndByExitRequest(*survivor, window, kEndTimeoutMs, &code));
    // Expectations that failed above do not stop the test, so a start that kept running is ended
    // here.
    for (Driver::Program* start : all) start->Terminate();
}

namespace {
// A window of another class in this process; it counts the second-instance messages it gets.
int g_secondInstanceMessages = 0;
// Counts the one message and leaves everything, that message included, to the default handling.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == Calendar::WM_APP_SECOND_INSTANCE) ++g_secondInstanceMessages;
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

// The mapping exists before the start and holds a live window, but one of another class. The
// program must put its own window there and send the stranger nothing.
TEST_F(VelmoraExe, AForeignMappingIsTakenOverWithoutTellingItsWindow) {
    WNDCLASSW foreign = {};
    foreign.lpfnWndProc = CountingProc;
    foreign.lpszClassName = L"NotTheMonthWindow";
    RegisterClassW(&foreign);
    HWND stranger = CreateWindowExW(0, foreign.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(nullptr, stranger);
    // Four bytes hold one window handle as a DWORD; handles carry only 32 significant bits, also
    // in a 64-bit process. The mapping's handle stays open until the end, because the named object
    // would vanish with its last handle.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4,
                                        Calendar::kInstanceMappingName);
    ASSERT_NE(nullptr, mapping);
    DWORD* view = static_cast<DWORD*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 4));
    ASSERT_NE(nullptr, view);
    *view = static_cast<DWORD>(reinterpret_cast<uintptr_t>(stranger));
    // Only the view goes; the value stays in the mapping for the program to read.
    UnmapViewOfFile(view);

    g_secondInstanceMessages = 0;
    ASSERT_TRUE(program.Start(folder->Executable()));
    HWND window = nullptr;
    // The stranger belongs to this thread, so its messages arrive only while this thread pumps.
    // Without the pump a message sent to it would leave its sender waiting and the count at 0
    // would prove nothing.
    for (DWORD start = GetTickCount(); !window && GetTickCount() - start < kStartTimeoutMs;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        // A short wait on each pass, so that the pump above runs again soon.
        window = Driver::FindMainWindow(50);
    }
    ASSERT_NE(nullptr, window) << "the start did not take the mapping over";
    EXPECT_EQ(0, g_secondInstanceMessages);
    EXPECT_TRUE(program.Running());
    EndByExitRequest(window);
    CloseHandle(mapping);
    DestroyWindow(stranger);
}
