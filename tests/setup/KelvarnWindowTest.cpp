// Kelvarn's window as it opens: the picture and the button each Windows version gets, the
// window's form, its resources, and the single instance.
#include <gtest/gtest.h>

#include <string>

#include "KelvarnFixture.h"
#include "frmSetupIds.h"

using namespace KelvarnTest;
using namespace Kelvarn;

// Starts the built program as a process of its own, drives it with clicks, posted messages and
// injected mouse input, and compares what Windows reports with what is expected. A successful
// Start leaves the process in kelvarn and its window in window, which the later checks use. The
// tests of several starts and of the resources take the executable from folder instead. Since a
// running instance makes a further start show only a message, each started process has to end
// before the next case can open a window.
TEST_F(KelvarnExe, EachWindowsVersionShowsItsPictureAndInstallOnlyFromVista) {
    struct Case {
        const wchar_t* version;
        int picture;
        bool installEnabled;
    } cases[] = {
        {L"win2k", kPicWin2KId, false},
        {L"winxp", kPicWinXPId, false},
        {L"vista", kPicWinVistaInstallId, true},
        {L"", kPicWinVistaInstallId, true},  // the prefix's default, Windows 7
    };
    for (const Case& c : cases) {
        // The wide version string is turned into printable narrow text, because it is appended to
        // the failure messages.
        std::string what = testing::PrintToString(std::wstring(c.version));
        ASSERT_TRUE(Start(c.version)) << what;
        EXPECT_EQ(c.picture, VisiblePicture()) << what;
        EXPECT_TRUE(Visible(kCmdInstall)) << what;
        EXPECT_EQ(c.installEnabled, Enabled(kCmdInstall)) << what;
        EXPECT_FALSE(Visible(kCmdUninstall)) << what;
        EXPECT_TRUE(Visible(kCmdClose) && Enabled(kCmdClose)) << what;
        // A click on the disabled button does nothing: no message comes.
        if (!c.installEnabled) {
            // That no box comes can only be shown by waiting, here 1.5 seconds for each of the two
            // versions with a disabled button.
            Click(kCmdInstall);
            EXPECT_EQ(nullptr, Driver::FindMessageBox(kelvarn.Id(), 1500)) << what;
        }
        Click(kCmdClose);
        // The start value is not 0, so the check for exit code 0 cannot pass on a code that was
        // never written.
        DWORD code = 0xDEAD;
        EXPECT_TRUE(kelvarn.WaitForExit(10000, &code)) << what << ": 关闭 did not end the program";
        EXPECT_EQ(0u, code) << what;
        // Ends a process that did not close in time; left running, it would make the next case's
        // Start meet the single-instance message.
        kelvarn.Terminate();
    }
}

TEST_F(KelvarnExe, WindowHasItsCaptionFixedBorderClientSizeAndTranslucency) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::wstring(kSetupCaption), Driver::WindowText(window));
    LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    // The mask joins three bits, and the check passes only if none is set: no sizing border, no
    // minimize box, no maximize box.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // The call succeeds only if the layering was set through SetLayeredWindowAttributes, so alpha
    // and flags are read only then. An alpha of 240 out of 255 is about 94 percent opaque.
    if (GetLayeredWindowAttributes(window, nullptr, &alpha, &flags)) {
        EXPECT_TRUE(flags & LWA_ALPHA);
        EXPECT_EQ(240, alpha);
    }
    // 4740 x 2505 twips at the screen's pixels per inch.
    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    // An inch has 1440 twips, so at 96 pixels per inch the client area is 4740 * 96 / 1440 = 316
    // by 2505 * 96 / 1440 = 167 pixels. A client rectangle starts at 0, 0, which makes right and
    // bottom its width and height; the tolerance of 1 takes up rounding.
    EXPECT_NEAR(4740.0 * dpiX / 1440, client.right, 1.0);
    EXPECT_NEAR(2505.0 * dpiY / 1440, client.bottom, 1.0);
    // Centred on the work area.
    RECT frame, work;
    GetWindowRect(window, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Midpoints are compared as doubles, since an odd width or height puts the centre on half a
    // pixel.
    EXPECT_NEAR((work.left + work.right) / 2.0, (frame.left + frame.right) / 2.0, 1.0);
    EXPECT_NEAR((work.top + work.bottom) / 2.0, (frame.top + frame.bottom) / 2.0, 1.0);
    // The install and uninstall buttons share one place.
    RECT install, uninstall;
    GetWindowRect(Control(kCmdInstall), &install);
    GetWindowRect(Control(kCmdUninstall), &uninstall);
    EXPECT_TRUE(EqualRect(&install, &uninstall));
    EXPECT_EQ(L"安装", Driver::WindowText(Control(kCmdInstall)));
    EXPECT_EQ(L"卸载", Driver::WindowText(Control(kCmdUninstall)));
    EXPECT_EQ(L"关闭", Driver::WindowText(Control(kCmdClose)));
    EXPECT_FALSE(Driver::WindowText(Control(kTxtMail)).empty());
    // Posting returns at once, so the test can go on to wait for the process to end.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kelvarn.WaitForExit(10000));
}

TEST_F(KelvarnExe, PressingTheWindowDragsIt) {
    ASSERT_TRUE(Start());
    RECT before;
    GetWindowRect(window, &before);
    // A press on the picture (it lets the mouse through to the window) and a move.
    RECT picture;
    GetWindowRect(Control(VisiblePicture()), &picture);
    POINT from = {picture.left + 40, picture.top + 40};
    ASSERT_TRUE(SetCursorPos(from.x, from.y));
    Sleep(100);
    // Zeroed, so the button events carry no movement. The move lacks MOUSEEVENTF_ABSOLUTE, which
    // makes dx and dy relative to the cursor.
    INPUT input[3] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dx = 30;
    input[1].mi.dy = 20;
    input[1].mi.dwFlags = MOUSEEVENTF_MOVE;
    input[2].type = INPUT_MOUSE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Press, move and release go out one by one with pauses, so that the window can handle the
    // press before the cursor moves and the move before the button comes up.
    SendInput(1, &input[0], sizeof(INPUT));
    Sleep(200);
    SendInput(1, &input[1], sizeof(INPUT));
    Sleep(200);
    SendInput(1, &input[2], sizeof(INPUT));
    RECT after = before;
    // Polls for up to 100 * 20 ms, about two seconds, and stops at the first change. Only a change
    // is asked for, not 30 by 20 pixels, because Windows scales relative movement by the user's
    // pointer speed and acceleration.
    for (int i = 0; i < 100 && EqualRect(&after, &before); ++i) {
        Sleep(20);
        GetWindowRect(window, &after);
    }
    EXPECT_FALSE(EqualRect(&after, &before)) << "the window did not move";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kelvarn.WaitForExit(10000));
}

TEST_F(KelvarnExe, ASecondStartSaysSoAndEndsWhileTheFirstStays) {
    ASSERT_TRUE(Start());
    Driver::Program second;
    ASSERT_TRUE(second.Start(folder->PathOf(L"Kelvarn.exe")));
    HWND box = Driver::FindMessageBox(second.Id(), kMessageTimeoutMs);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"松岩月笺Kelvarn程序已运行", Driver::MessageBoxText(box));
    EXPECT_EQ(L"Kelvarn", Driver::WindowText(box));
    // A timeout of 0 looks without waiting; the box is already up at this point.
    EXPECT_EQ(nullptr, FindSetupWindow(second.Id(), 0)) << "the second start made a window";
    Driver::AnswerMessageBox(box, IDOK);
    EXPECT_TRUE(second.WaitForExit(10000)) << "the second start did not end";
    second.Terminate();
    EXPECT_TRUE(kelvarn.Running());
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(Driver::MessageBoxes(kelvarn.Id()).empty());
    // The first one still acts.
    Click(kCmdInstall);
    ExpectMessage(L"安装成功！");
    // Once it has ended, a new start is the first again.
    PostMessageW(window, WM_CLOSE, 0, 0);
    // The first process must be gone before the third starts, or the third would be turned away
    // like the second.
    ASSERT_TRUE(kelvarn.WaitForExit(10000));
    Driver::Program third;
    ASSERT_TRUE(third.Start(folder->PathOf(L"Kelvarn.exe")));
    EXPECT_NE(nullptr, FindSetupWindow(third.Id(), kWindowTimeoutMs));
    EXPECT_TRUE(Driver::MessageBoxes(third.Id()).empty());
    third.Terminate();
}

TEST_F(KelvarnExe, ResourcesHoldTheManifestAndTheFivePictures) {
    // Mapped as a data file, the executable runs no code, so its resources can be read without
    // starting it or asking for elevation.
    HMODULE image = LoadLibraryExW(folder->PathOf(L"Kelvarn.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, image);
    // Resource type 24 is RT_MANIFEST, and 1 is the id under which Windows looks for a program's
    // own manifest.
    HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(nullptr, found);
    // Resource data has no terminating zero, so the length must come from SizeofResource.
    std::string manifest(static_cast<const char*>(LockResource(LoadResource(image, found))), SizeofResource(image, found));
    EXPECT_NE(std::string::npos, manifest.find("level=\"requireAdministrator\""));
    EXPECT_NE(std::string::npos, manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    for (int n = 0; n < 5; ++n) {
        // Width and height 0 without LR_DEFAULTSIZE load the bitmap in its own size, so the checks
        // below measure the resource itself.
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(image, MAKEINTRESOURCEW(kBitmapFirst + n), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(nullptr, bitmap) << "picture " << n;
        BITMAP info = {};
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(300, info.bmWidth) << "picture " << n;
        EXPECT_EQ(120, info.bmHeight) << "picture " << n;
        DeleteObject(bitmap);
    }
    FreeLibrary(image);
}

TEST_F(KelvarnExe, OfFourStartsAtOnceExactlyOneOpensItsWindow) {
    const int kStarts = 4;
    Driver::Program starts[kStarts];
    // Nothing is waited for between the starts, so that they overlap and compete to be first.
    for (Driver::Program& start : starts) ASSERT_TRUE(start.Start(folder->PathOf(L"Kelvarn.exe")));
    int windows = 0, boxes = 0;
    for (Driver::Program& start : starts) {
        // Each start either opens the window or says that one runs, never both, never neither.
        for (DWORD begin = GetTickCount(); GetTickCount() - begin < kWindowTimeoutMs; Sleep(20)) {
            // Window and box are looked up in the same round. A start that shows neither before
            // the timeout, or both throughout, adds to neither count, and the totals below then
            // fail.
            HWND own = FindSetupWindow(start.Id(), 0);
            std::vector<HWND> shown = Driver::MessageBoxes(start.Id());
            if (own && shown.empty()) {
                ++windows;
                break;
            }
            if (!shown.empty() && !own) {
                EXPECT_EQ(L"松岩月笺Kelvarn程序已运行", Driver::MessageBoxText(shown.front()));
                ++boxes;
                break;
            }
        }
    }
    EXPECT_EQ(1, windows);
    EXPECT_EQ(kStarts - 1, boxes);
    // Closing begins only after all four are counted; if the window went earlier, a slow start
    // could become the first again and open a second one.
    for (Driver::Program& start : starts) {
        for (HWND box : Driver::MessageBoxes(start.Id())) Driver::AnswerMessageBox(box, IDOK);
        HWND own = FindSetupWindow(start.Id(), 0);
        if (own) PostMessageW(own, WM_CLOSE, 0, 0);
        EXPECT_TRUE(start.WaitForExit(10000));
        start.Terminate();
    }
}
