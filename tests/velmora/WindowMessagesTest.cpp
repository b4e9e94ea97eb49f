// The month window's messages as the core forwards them: the pull onto the work area's edges,
// hotkeys that run a program, forged core events; and what the exit saves.
#include <gtest/gtest.h>

#include "common/WindowMessages.h"
#include "frmMainIds.h"
#include "VelmoraFixture.h"

using namespace VelmoraTest;

namespace {
RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Moves the window from this process, as a drag would propose it.
RECT MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return WindowRect(window);
}

}  // namespace

TEST_F(VelmoraExe, ADraggedWindowSnapsOntoTheWorkAreaNearItsEdgeOnly) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT start = MoveTo(window, 200, 200);
    const int width = start.right - start.left, height = start.bottom - start.top;
    ASSERT_GT(width, 100);

    struct Case {
        const char* what;
        int overshoot;  // pixels past the right edge, as proposed
        int expectedLeft;
    } cases[] = {
        {"30 past the right edge snaps onto it", 30, work.right - width},
        {"60 past stays", 60, work.right - width + 60},
        {"once past, 30 past stays", 30, work.right - width + 30},
        {"once past, 15 past snaps", 15, work.right - width},
    };
    for (const Case& c : cases) {
        RECT moved = MoveTo(window, work.right - width + c.overshoot, 300);
        EXPECT_EQ(c.expectedLeft, moved.left) << c.what;
        // A move without a size keeps the size the window has.
        EXPECT_EQ(width, moved.right - moved.left) << c.what;
        EXPECT_EQ(height, moved.bottom - moved.top) << c.what;
    }
    // A change of size alone proposes no place: the window stays where it is, even when its new
    // right edge ends near the work area's.
    MoveTo(window, work.right - width - 5, 300);
    SetWindowPos(window, nullptr, 0, 0, width + 35, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT sized = WindowRect(window);
    EXPECT_EQ(work.right - width - 5, sized.left);
    EXPECT_EQ(300, sized.top);
    EXPECT_EQ(width + 35, sized.right - sized.left);
    EndByExitRequest(window);
}

TEST_F(VelmoraExe, TheExplicitExitSavesTheLastPlaceAndRemovesTheAutoStartEntry) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(Driver::RunValueExists()) << "the start did not turn auto-start on";
    MoveTo(window, 237, 151);
    EXPECT_EQ(0u, EndByExitRequest(window));
    EXPECT_FALSE(Driver::RunValueExists());
    std::string display, log;
    ASSERT_TRUE(folder->ReadFile(L"User\\Display.xml", display));
    EXPECT_EQ("237", XmlElement(display, "m_iPosX"));
    EXPECT_EQ("151", XmlElement(display, "m_iPosY"));
    ASSERT_TRUE(folder->ReadFile(L"AlmCore.log", log));
    // The core writes its lines back at its end: here at least that no desktop shell was found.
    EXPECT_NE(std::string::npos, log.find(" Line:")) << log;
}

TEST_F(VelmoraExe, TheUnloadFromCloseOrEndSessionKeepsTheAutoStartEntryAndSavesThePlace) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"WM_CLOSE", WM_CLOSE, 0},
        {"WM_ENDSESSION", WM_ENDSESSION, TRUE},
    };
    for (const Case& c : cases) {
        Driver::Program copy;
        ASSERT_TRUE(Start(copy)) << c.what;
        HWND window = Driver::FindMainWindow(kStartTimeoutMs);
        ASSERT_NE(nullptr, window) << c.what;
        MoveTo(window, 321, 123);
        PostMessageW(window, c.message, c.wParam, 0);
        DWORD code = 0xDEAD;
        EXPECT_TRUE(copy.WaitForExit(kEndTimeoutMs, &code)) << c.what;
        EXPECT_EQ(0u, code) << c.what;
        copy.Terminate();
        EXPECT_TRUE(Driver::RunValueExists()) << c.what;
        std::string display;
        EXPECT_TRUE(folder->ReadFile(L"User\\Display.xml", display)) << c.what;
        EXPECT_EQ("321", XmlElement(display, "m_iPosX")) << c.what;
    }
}

TEST_F(VelmoraExe, ARunProgramHotkeyStartsItsProgramInItsFolderAndAForgedEventDoesNothing) {
    ASSERT_TRUE(CreateDirectoryW(folder->PathOf(L"Tools").c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(HelperPath(L"record-start.exe").c_str(),
                          folder->PathOf(L"Tools\\record-start.exe").c_str(), FALSE));
    std::wstring tool = folder->PathOf(L"Tools\\record-start.exe");
    std::string parameters(tool.begin(), tool.end());
    parameters += "|started.txt two words";
    // Ctrl + Alt + F12, the only hotkey of the user's file.
    ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml",
                                  "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n"
                                  "    <m_mapHotkeyInfos>\r\n        <map>\r\n            <first>\r\n"
                                  "                <m_dwKey>123</m_dwKey>\r\n                <m_dwShift>3</m_dwShift>\r\n"
                                  "            </first>\r\n            <second>\r\n"
                                  "                <m_dwActionCode>1011</m_dwActionCode>\r\n"
                                  "                <m_strParams>" + parameters + "</m_strParams>\r\n"
                                  "            </second>\r\n        </map>\r\n    </m_mapHotkeyInfos>\r\n</root>\r\n"));
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);

    // An event whose stream another process made up: the core knows no such event.
    PostMessageW(window, Calendar::WM_CORE_NOTIFY, 1011, 0x1234);
    PostMessageW(window, Calendar::WM_CORE_NOTIFY, 1011, 0);
    Sleep(500);
    EXPECT_FALSE(folder->Exists(L"Tools\\started.txt")) << "a forged event started the program";
    ASSERT_TRUE(program.Running());

    ASSERT_TRUE(Driver::PostHotkey(window, 0xC000, MOD_CONTROL | MOD_ALT, VK_F12));
    std::string started;
    for (int i = 0; i < 100 && !folder->ReadFile(L"Tools\\started.txt", started); ++i) Sleep(100);
    ASSERT_FALSE(started.empty()) << "the hotkey's program did not start";
    std::wstring toolsFolder = folder->PathOf(L"Tools");
    EXPECT_EQ(std::string(toolsFolder.begin(), toolsFolder.end()), started.substr(0, started.find('\n')));
    EXPECT_NE(std::string::npos, started.find("started.txt two words"));
    EndByExitRequest(window);
}

TEST_F(VelmoraExe, TheMonthWindowShowsTheKeyColourAndItsRepaintsLeakNoGdiObjects) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    Driver::Pixels pixels;
    // The panel fills with the colour that the layered window keys out (the top left corner holds
    // no label): the screen shows what lies beneath, never the key itself.
    ASSERT_TRUE(Driver::CaptureScreen(WindowRect(window), pixels));
    EXPECT_NE(0x969696u, pixels.At(5, 5));

    // Each move repaints the panel at once; the first paints make what the labels keep.
    for (int i = 0; i < 20; ++i) MoveTo(window, 200 + i, 200);
    long before = Driver::GdiObjectCount(program.Process());
    ASSERT_GT(before, 0);
    for (int i = 0; i < 20; ++i) MoveTo(window, 300 + i, 200);
    long after = Driver::GdiObjectCount(program.Process());
    EXPECT_LE(after, before + 2) << "the repaints leave GDI objects behind";
    EndByExitRequest(window);
}

TEST_F(VelmoraExe, TheMonthWindowCarriesItsControlTable) {
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    const wchar_t* weekdays[] = {L"日", L"一", L"二", L"三", L"四", L"五", L"六"};
    for (int k = 0; k < Velmora::kWeekdays; ++k)
        EXPECT_EQ(weekdays[k], Driver::ControlText(window, Velmora::kLblSun + k)) << k;
    EXPECT_EQ(L"年", Driver::ControlText(window, Velmora::kLblYear));
    EXPECT_EQ(L"月", Driver::ControlText(window, Velmora::kLblMonth));

    // Every cell's two labels, on the month panel, where the design puts them (twips), in the
    // proportion of the window's size to its design size of 4695 x 3375 twips.
    HWND panel = Driver::FindControl(window, Velmora::kPicMainPanel);
    ASSERT_NE(nullptr, panel);
    RECT client;
    GetClientRect(window, &client);
    const double twipsX = 4695.0 / client.right, twipsY = 3375.0 / client.bottom;
    for (int i = 0; i < Velmora::kMonthCells; ++i) {
        for (int first : {Velmora::kLblDatesFirst, Velmora::kLblFestasFirst}) {
            HWND label = Driver::FindControl(window, first + i);
            ASSERT_NE(nullptr, label) << first + i;
            EXPECT_EQ(panel, GetParent(label)) << first + i;
            RECT rect;
            GetWindowRect(label, &rect);
            MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
            int left = first == Velmora::kLblDatesFirst ? 92 : 32;
            int top = (first == Velmora::kLblDatesFirst ? 705 : 960) + 510 * (i / 7);
            EXPECT_NEAR((left + 628 * (i % 7)) / twipsX, rect.left, 1) << first + i;
            EXPECT_NEAR(top / twipsY, rect.top, 1) << first + i;
        }
    }
    EndByExitRequest(window);
}
