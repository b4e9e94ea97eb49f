// Uninstalling: the running calendar asked to exit first, the wait for its mapping, regsvr32 /u
// awaited and checked, then the probe.
#include <gtest/gtest.h>

#include <string>

#include "KelvarnFixture.h"
#include "common/WindowMessages.h"
#include "frmSetupIds.h"

using namespace KelvarnTest;
using namespace Kelvarn;

namespace {

// Compared as a whole, so the CR LF inside the text has to match too.
const wchar_t kQuestion[] = L"安装/卸载程序检测到待卸载的应用程序仍处于\r\n运行过程中,是否强行令其退出?";
const wchar_t kTimeOut[] = L"卸载失败!等待应用程序退出超时,建议手动\r\n令其退出后重试.";

// A window of the driver's own that counts the exit requests it receives.
int g_exitRequests = 0;
// Runs on the test's own thread, and only while that thread serves messages. A request is counted
// and then passed on, so the window does not react to it.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == Calendar::WM_APP_EXIT_REQUEST) ++g_exitRequests;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateCountingWindow() {
    WNDCLASSW counting = {};
    counting.lpfnWndProc = CountingProc;
    counting.hInstance = GetModuleHandleW(nullptr);
    counting.lpszClassName = L"KelvarnTest.Foreign";
    // On the second call the class already exists and registering fails. The result is ignored
    // because the window is then created from the class registered before.
    RegisterClassW(&counting);
    return CreateWindowExW(0, counting.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           counting.hInstance, nullptr);
}

// The mapping "Velmora" as another program could make it, holding `window`.
HANDLE CreateMapping(HWND window) {
    // Four bytes backed by the paging file, the size of the stored handle value. Window handles
    // carry 32 significant bits even in 64-bit processes, so the cast below loses nothing.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4,
                                        Calendar::kInstanceMappingName);
    if (!mapping) return nullptr;
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 4);
    if (view) {
        *static_cast<uint32_t*>(view) = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(window));
        UnmapViewOfFile(view);
    }
    // The name exists as long as some handle or view is open. The caller keeps this handle for as
    // long as the program should find the mapping, then closes it.
    return mapping;
}

// Serves this thread's messages until the program shows a box; null on time-out.
HWND PumpUntilMessageBox(DWORD processId, DWORD timeoutMs) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        std::vector<HWND> boxes = Driver::MessageBoxes(processId);
        if (!boxes.empty()) return boxes.front();
        // Sleeps for at most 20 ms but wakes early for a message, so requests to this thread's
        // windows are served promptly while the box is polled for.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return nullptr;
}

// A calendar started by a test, ended at the end of its scope whatever happened.
struct CalendarGuard {
    // Holds a reference, so the guard has to be declared after its program; it is then destroyed
    // first.
    Driver::Program& program;
    ~CalendarGuard() { program.Terminate(); }
};

// The calendar writes its auto-start entry as the last step of its start-up.
bool AwaitRunValue(DWORD timeoutMs) {
    // Looks for the entry before it checks the time, so an entry that is already there succeeds
    // even with a time-out of zero. Between looks it sleeps 50 ms.
    for (DWORD start = GetTickCount(); !Driver::RunValueExists(); Sleep(50))
        if (GetTickCount() - start >= timeoutMs) return false;
    return true;
}

}  // namespace

TEST_F(KelvarnExe, UninstallWithTheCalendarNotRunningUnregistersAfterHalfASecond) {
    ASSERT_TRUE(Start());
    Click(kCmdInstall);
    ExpectMessage(L"安装成功！");
    ASSERT_TRUE(AllCreatable());
    // Taken before the click so that the measured span cannot come out shorter than the real wait.
    DWORD clicked = GetTickCount();
    Click(kCmdUninstall);
    // Uses NextMessage rather than ExpectMessage because the time has to be taken when the box
    // appears, before it is answered.
    Message message = NextMessage();
    DWORD elapsed = GetTickCount() - clicked;
    ASSERT_NE(nullptr, message.box);
    EXPECT_EQ(L"卸载成功！", message.text);
    // The limit lies 50 ms below the half second, as GetTickCount advances in coarse steps.
    EXPECT_GE(elapsed, 450u) << "unregistered before the first tick";
    Answer(message, IDOK);
    EXPECT_TRUE(NoneCreatable());
    EXPECT_TRUE(ReadRegistration().core.empty());
    EXPECT_TRUE(Visible(kCmdInstall) && Enabled(kCmdInstall));
    EXPECT_FALSE(Visible(kCmdUninstall));
    EXPECT_EQ(kPicWinVistaInstallId, VisiblePicture());
}

TEST_F(KelvarnExe, UninstallWhenNothingIsRegisteredAnyMoreRunsNoRegsvr32) {
    // Registered before the start, because the window decides when it opens whether to offer the
    // uninstall.
    RegisterScratch();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Visible(kCmdUninstall));
    // Unregistered behind the program's back; a regsvr32 now would fail on the text file.
    RegisterScratch(true);
    // Comes after the unregistering, which still needs the real library.
    ASSERT_TRUE(folder->WriteFile(L"Almacore.dll", "not a library\r\n"));
    Click(kCmdUninstall);
    // The text differs from the one shown after a regsvr32 run, so the message itself also tells
    // which path was taken.
    ExpectMessage(L"卸载成功，现在可删除松岩月笺所在目录！");
    EXPECT_TRUE(Visible(kCmdInstall) && Enabled(kCmdInstall));
    EXPECT_EQ(kPicWinVistaInstallId, VisiblePicture());
}

TEST_F(KelvarnExe, UninstallFailsWhenTheCoreLibraryCannotBeUnregistered) {
    ASSERT_TRUE(Start());
    Click(kCmdInstall);
    ExpectMessage(L"安装成功！");
    // The probe let the library go, so the file can be replaced.
    ASSERT_TRUE(folder->WriteFile(L"Almacore.dll", "not a library\r\n"));
    Click(kCmdUninstall);
    ExpectMessage(L"卸载失败！");
    // After a failure the window stays in its installed state, so the user can try the uninstall
    // again.
    EXPECT_TRUE(Visible(kCmdUninstall) && Enabled(kCmdUninstall));
    EXPECT_EQ(kPicWinVistaUninstallId, VisiblePicture());
}

TEST_F(KelvarnExe, UninstallAsksTheRunningCalendarNoKeepsItYesEndsIt) {
    ASSERT_TRUE(Start());
    Click(kCmdInstall);
    ExpectMessage(L"安装成功！");
    Driver::Program velmora;
    CalendarGuard guard = {velmora};
    ASSERT_TRUE(velmora.Start(folder->Executable()));
    ASSERT_NE(nullptr, Driver::FindMainWindow(30000));
    // Waiting for the main window alone is too early: the auto-start entry is written after it,
    // and the check at the end needs an entry that could have been removed.
    ASSERT_TRUE(AwaitRunValue(30000));

    Click(kCmdUninstall);
    Message question = NextMessage();
    ASSERT_NE(nullptr, question.box);
    EXPECT_EQ(kQuestion, question.text);
    // The first round declines. The calendar has to stay running and the classes registered, and
    // the same window must allow a second attempt.
    Answer(question, IDNO);
    ExpectMessage(L"卸载失败！");
    EXPECT_TRUE(velmora.Running());
    EXPECT_TRUE(AllCreatable());
    EXPECT_TRUE(Visible(kCmdUninstall) && Enabled(kCmdUninstall));

    Click(kCmdUninstall);
    question = NextMessage();
    ASSERT_NE(nullptr, question.box);
    EXPECT_EQ(kQuestion, question.text);
    Answer(question, IDYES);
    // A starting value other than zero, so an exit code that was never filled in cannot pass for a
    // normal exit.
    DWORD code = 0xDEAD;
    EXPECT_TRUE(velmora.WaitForExit(20000, &code)) << "the calendar did not exit";
    // Zero shows that the calendar ended by itself on request.
    EXPECT_EQ(0u, code);
    velmora.Terminate();
    ExpectMessage(L"卸载成功！");
    EXPECT_FALSE(Driver::RunValueExists()) << "the explicit exit leaves its auto-start entry";
    EXPECT_TRUE(NoneCreatable());
    EXPECT_TRUE(Visible(kCmdInstall) && Enabled(kCmdInstall));
}

TEST_F(KelvarnExe, AMappingWithoutTheCalendarsWindowGetsNoQuestionAndTimesOut) {
    struct Case {
        const char* what;
        bool destroyWindow;  // stale: the handle names no window any more
    } cases[] = {
        {"a foreign live window", false},
        {"a stale handle", true},
    };
    // Done once for both cases: a timed-out uninstall has to leave the classes registered, so the
    // second round starts from the same state.
    RegisterScratch();
    for (const Case& c : cases) {
        HWND foreign = CreateCountingWindow();
        ASSERT_NE(nullptr, foreign) << c.what;
        HANDLE mapping = CreateMapping(foreign);
        ASSERT_NE(nullptr, mapping) << c.what;
        // Destroyed only after the mapping holds its value, which leaves a number that no longer
        // names this window.
        if (c.destroyWindow) DestroyWindow(foreign);
        g_exitRequests = 0;
        ASSERT_TRUE(Start()) << c.what;
        ASSERT_TRUE(Visible(kCmdUninstall)) << c.what;
        DWORD clicked = GetTickCount();
        Click(kCmdUninstall);
        // NextMessage would not do here, because it does not serve messages. The foreign window
        // belongs to this thread, so a wrongly sent exit request would go uncounted and could hold
        // up its sender.
        HWND box = PumpUntilMessageBox(kelvarn.Id(), 30000);
        DWORD elapsed = GetTickCount() - clicked;
        ASSERT_NE(nullptr, box) << c.what;
        for (int i = 0; i < 100 && Driver::MessageBoxText(box).empty(); ++i) Sleep(20);
        EXPECT_EQ(kTimeOut, Driver::MessageBoxText(box)) << c.what;
        // The wait for the mapping to vanish has to last at least 10 seconds before it is given
        // up, even though no window can be asked.
        EXPECT_GE(elapsed, 10000u) << c.what;
        EXPECT_EQ(0, g_exitRequests) << c.what;
        // Filled in by hand because the box was found without NextMessage; Answer uses nothing but
        // the handle.
        Message timedOut;
        timedOut.box = box;
        Answer(timedOut, IDOK);
        EXPECT_TRUE(AllCreatable()) << c.what;
        EXPECT_TRUE(Visible(kCmdUninstall) && Enabled(kCmdUninstall)) << c.what;
        // Kept open until the uninstall has given up, and closed before the next round creates the
        // mapping under the same name.
        CloseHandle(mapping);
        if (!c.destroyWindow) DestroyWindow(foreign);
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(kelvarn.WaitForExit(10000)) << c.what;
        kelvarn.Terminate();
    }
}

TEST_F(KelvarnExe, AHungCalendarCannotFreezeTheUninstall) {
    // A month window whose thread stops serving its messages once the mapping names it.
    struct Hung {
        HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HWND window = nullptr;
        // The window has to be created on this thread, since a window's messages are handled by
        // the thread that made it. Blocking here is what makes the window hang, while the test
        // thread stays free to work the boxes.
        static DWORD WINAPI Run(void* self) {
            Hung& hung = *static_cast<Hung*>(self);
            WNDCLASSW main = {};
            main.lpfnWndProc = DefWindowProcW;
            main.hInstance = GetModuleHandleW(nullptr);
            main.lpszClassName = Calendar::kMainWindowClass;
            RegisterClassW(&main);
            hung.window = CreateWindowExW(0, Calendar::kMainWindowClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          main.hInstance, nullptr);
            // Signalled after the handle has been stored, so the test thread reads a finished
            // value once its wait returns.
            SetEvent(hung.made);
            // The limit of 120 seconds ends the thread even if the test stops before it signals
            // the release.
            WaitForSingleObject(hung.release, 120000);  // hung: no message is taken meanwhile
            // Only the thread that created a window can destroy it, so this happens here and not
            // in the test.
            DestroyWindow(hung.window);
            return 0;
        }
    } hung;
    HANDLE thread = CreateThread(nullptr, 0, Hung::Run, &hung, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    WaitForSingleObject(hung.made, 10000);
    ASSERT_NE(nullptr, hung.window);
    HANDLE mapping = CreateMapping(hung.window);
    ASSERT_NE(nullptr, mapping);
    RegisterScratch();
    ASSERT_TRUE(Start());

    Click(kCmdUninstall);
    // The question is expected because the window has the class of the calendar's main window,
    // unlike the foreign window in the test above.
    Message question = NextMessage();
    ASSERT_NE(nullptr, question.box);
    EXPECT_EQ(kQuestion, question.text);
    Answer(question, IDYES);
    // Each request gives up on the hung window; the wait ends with its time-out message.
    Message timedOut = NextMessage(120000);
    // If no box came, the text is empty and this check fails; the null box is then not answered.
    EXPECT_EQ(kTimeOut, timedOut.text);
    if (timedOut.box) Answer(timedOut, IDOK);
    EXPECT_TRUE(AllCreatable());

    // The thread is released and awaited before the handles are closed, because it uses them
    // through hung, which lives on this function's stack.
    SetEvent(hung.release);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    CloseHandle(mapping);
    CloseHandle(hung.made);
    CloseHandle(hung.release);
}
