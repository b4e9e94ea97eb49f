// The popup menu of the running program, opened by a real right click on the input overlay:
// its items and icons as a capture of the menu window shows them, its commands chosen with
// the keyboard, and what a hundred openings leave behind.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "PopupMenus.h"
#include "OverlayFixture.h"
#include "FestaDialogIds.h"
#include "WindowClasses.h"

using namespace VelmoraTest;

namespace {

const DWORD kMenuTimeoutMs = 5000;
const int kItemHeight = 20;
// The menu window shows before its tracking loop takes the keyboard.
const DWORD kMenuSettleMs = 150;

// The icons of the menu in their order, and how far below the first item each item lies.
struct MenuIcon {
    const wchar_t* file;
    int itemsBelowFirst;  // item rows of 20 px above it, the separator not counted
    bool afterSeparator;
};
const MenuIcon kIconsWithLock[] = {
    {L"CalendarEdit_small.png", 0, false}, {L"Jump_small.png", 1, false}, {L"Lock_small.png", 2, false},
    {L"Settings_small.png", 3, true},      {L"Exit_small.png", 6, true},
};

// The overlay's settings: the lock hint off, no tray icon, Alt + Z lifting the lock for a moment
// and Ctrl + Alt + K toggling it.
class PopupMenu : public OverlayTest {
protected:
    bool Start(bool withToggleLock = true) {
        WriteSettings(true, withToggleLock);
        return StartCalendar();
    }
    // A start that shows one message first (a taken hotkey): answered, then the overlay.
    bool StartPastOneMessage(bool withToggleLock) {
        WriteSettings(true, withToggleLock);
        if (!program.Start(folder->Executable())) return false;
        HWND box = Driver::FindMessageBox(program.Id(), kStartTimeoutMs);
        if (!box) return false;
        Driver::AnswerMessageBox(box, IDOK);
        main = Driver::FindMainWindow(kStartTimeoutMs);
        for (DWORD start = GetTickCount(); main && GetTickCount() - start < kStartTimeoutMs; Sleep(20)) {
            overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass);
            if (overlay && IsWindowVisible(overlay)) return true;
        }
        return false;
    }
    // A right click in the middle of the overlay; the menu window once it shows.
    HWND Open(DWORD* openMs = nullptr) {
        const DWORD start = GetTickCount();
        if (!Driver::ClickAt(Driver::CentreOf(overlay), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP)) return nullptr;
        HWND menu = Driver::FindPopupMenu(program.Id(), kMenuTimeoutMs);
        if (openMs) *openMs = GetTickCount() - start;
        return menu;
    }
    void Press(WORD key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Driver::SendKeys({key}, true);
            Driver::SendKeys({key}, false);
            Sleep(30);
        }
    }
    // Chooses an item with the keyboard, as a user would, once the menu has taken the keys.
    void Choose(HWND menu, WORD key, int times) {
        Sleep(kMenuSettleMs);
        Press(key, times);
        Press(VK_RETURN);
        EXPECT_TRUE(Driver::WaitUntilHidden(menu, kMenuTimeoutMs));
    }
    void Close(HWND menu) {
        Sleep(kMenuSettleMs);
        Press(VK_ESCAPE);
        EXPECT_TRUE(Driver::WaitUntilHidden(menu, kMenuTimeoutMs)) << "Escape closes the menu";
    }
    // The menu from the screen as it is: across processes PrintWindow gets only what a window
    // draws for WM_PRINTCLIENT, and the menu draws its owner-drawn items for nobody but the
    // screen. The overlay stays shown: hiding the menu's owner would close the menu.
    Driver::Pixels Capture(HWND menu) {
        Sleep(100);  // the items are drawn after the window shows
        Driver::Pixels pixels;
        RECT rect = {};
        EXPECT_TRUE(GetWindowRect(menu, &rect));
        EXPECT_TRUE(Driver::CaptureScreenAsIs(rect, pixels));
        return pixels;
    }
    Driver::ArgbImage Icon(const wchar_t* file) {
        Driver::ArgbImage icon;
        EXPECT_TRUE(Driver::ReadPng(folder->PathOf(std::wstring(L"Images\\") + file), icon)) << "read the PNG";
        return icon;
    }
    int Height(HWND window) {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return rect.bottom - rect.top;
    }
    // Each icon where its item draws it: at (5,2) of its item, all in one column, the items
    // 20 px apart with the separator between the third and the fourth.
    void ExpectIcons(const Driver::Pixels& picture, const MenuIcon* icons, size_t count) {
        const uint32_t menuColour = Driver::RgbOfColorref(GetSysColor(COLOR_MENU));
        POINT first = {-1, -1};
        int separator = 0;
        for (size_t i = 0; i < count; ++i) {
            POINT at = {};
            const int from = first.y < 0 ? 0 : first.y + icons[i].itemsBelowFirst * kItemHeight;
            ASSERT_TRUE(Driver::FindIcon(picture, Icon(icons[i].file), menuColour, 12, from, 2, at))
                << "icon of the menu: " << std::string(icons[i].file, icons[i].file + wcslen(icons[i].file));
            if (first.y < 0) {
                first = at;
                EXPECT_LE(first.y, 2 + 4) << "the first icon lies 2 px into the first item";
                continue;
            }
            EXPECT_EQ(first.x, at.x) << "one column";
            const int expected = first.y + icons[i].itemsBelowFirst * kItemHeight;
            if (icons[i].afterSeparator) {
                if (!separator) separator = at.y - expected;
                EXPECT_GT(separator, 0);
                EXPECT_EQ(expected + separator, at.y);
            } else {
                EXPECT_EQ(expected, at.y);
            }
        }
    }
};

}  // namespace

TEST_F(PopupMenu, ARightClickOpensTheMenuWithEachItemsIcon) {
    ASSERT_TRUE(Start());
    DWORD openMs = 0;
    HWND menu = Open(&openMs);
    ASSERT_NE(nullptr, menu) << "no menu window";
    std::cout << "menu open time (click to window shown): " << openMs << " ms" << std::endl;
    RecordProperty("menu_open_ms", static_cast<int>(openMs));
    ExpectIcons(Capture(menu), kIconsWithLock, sizeof kIconsWithLock / sizeof *kIconsWithLock);
    const int withLock = Height(menu);
    Close(menu);
    EXPECT_TRUE(program.Running());
    EndCalendar();

    // Without a way back from lock mode (Alt + Z taken, no other unlock hotkey, no tray icon)
    // there is no lock item.
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_ALT, 'Z'));
    const bool started = StartPastOneMessage(false);
    UnregisterHotKey(nullptr, 1);
    ASSERT_TRUE(started);
    menu = Open();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(withLock - kItemHeight, Height(menu));
    Close(menu);
    EndCalendar();
}

TEST_F(PopupMenu, WithoutItsPngAnItemHasNoIconAndTheOthersKeepTheirs) {
    ASSERT_TRUE(folder->Remove(L"Images\\Jump_small.png"));
    ASSERT_TRUE(Start());
    HWND menu = Open();
    ASSERT_NE(nullptr, menu);
    const Driver::Pixels picture = Capture(menu);
    const MenuIcon others[] = {
        {L"CalendarEdit_small.png", 0, false},
        {L"Lock_small.png", 2, false},
        {L"Settings_small.png", 3, true},
        {L"Exit_small.png", 6, true},
    };
    ExpectIcons(picture, others, 4);
    const uint32_t menuColour = Driver::RgbOfColorref(GetSysColor(COLOR_MENU));
    POINT first = {};
    ASSERT_TRUE(Driver::FindIcon(picture, Icon(L"CalendarEdit_small.png"), menuColour, 12, 0, 2, first));
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (picture.At(first.x + x, first.y + kItemHeight + y) != menuColour) ++drawn;
    EXPECT_EQ(0, drawn) << "the jump item shows no icon";
    Close(menu);
    EndCalendar();
}

TEST_F(PopupMenu, IconsAreDrawnFromAChineseProgramFolder) {
    Register(L"Almacore.dll", true);
    Register(L"Umbrix.ocx", true);
    folder.reset(new Driver::ScratchProgram(L"松岩 月笺"));
    ASSERT_TRUE(folder->Ready());
    Register(L"Umbrix.ocx");
    Register(L"Almacore.dll");
    ASSERT_TRUE(Start());
    HWND menu = Open();
    ASSERT_NE(nullptr, menu);
    ExpectIcons(Capture(menu), kIconsWithLock, sizeof kIconsWithLock / sizeof *kIconsWithLock);
    Close(menu);
    EndCalendar();
}

// Wine takes the overrides of its environment variable from the Unix side only, so the library
// is disabled for the one executable in the registry, for as long as the test runs.
struct DisabledLibrary {
    explicit DisabledLibrary(const wchar_t* name) : library(name) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)) return;
        const wchar_t kDisabled[] = L"disabled";
        made = RegSetValueExW(key, library, 0, REG_SZ, reinterpret_cast<const BYTE*>(kDisabled), sizeof kDisabled) == 0;
        RegCloseKey(key);
    }
    ~DisabledLibrary() { RegDeleteKeyW(HKEY_CURRENT_USER, kKey); }
    static constexpr const wchar_t* kKey = L"Software\\Wine\\AppDefaults\\Velmora.exe\\DllOverrides";
    const wchar_t* library;
    bool made = false;
};

TEST_F(PopupMenu, WithoutGdiPlusTheStartSaysSoAndEnds) {
    DisabledLibrary gdiplus(L"gdiplus");
    ASSERT_TRUE(gdiplus.made);
    ASSERT_TRUE(program.Start(folder->Executable()));
    HWND box = Driver::FindMessageBox(program.Id(), kStartTimeoutMs);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"GDI+启动失败,系统中可能缺少GDIPlus.dll文件", Driver::MessageBoxText(box));
    Driver::AnswerMessageBox(box, IDOK);
    DWORD code = 0;
    ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_EQ(2u, code);
    EXPECT_FALSE(Driver::RunValueExists());
}

TEST_F(PopupMenu, TheLockItemLocksAndTheToggleLockHotkeyUnlocks) {
    ASSERT_TRUE(Start());
    HWND menu = Open();
    ASSERT_NE(nullptr, menu);
    Choose(menu, VK_DOWN, 3);
    EXPECT_TRUE(WaitOverlayVisible(false)) << "locked: the overlay hides";
    EXPECT_TRUE(Driver::MessageBoxes(program.Id()).empty());
    ASSERT_TRUE(Driver::PressCombination({VK_CONTROL, VK_MENU}, 'K'));
    EXPECT_TRUE(WaitOverlayVisible(true)) << "the hotkey unlocks";
    EndCalendar();
}

// Opened on a day cell, the festival list searches that day: its Gregorian date from the
// day-number half, its lunar date from the information half.
TEST_F(PopupMenu, FestivalsOpensTheFestivalListSearchingTheDayUnderTheMenu) {
    ASSERT_TRUE(Start());
    HWND menu = Open();
    ASSERT_NE(nullptr, menu);
    Choose(menu, VK_DOWN, 1);
    HWND festivals = Driver::FindProcessWindow(program.Id(), Dialogs::kFestaSettingsClass, kStartTimeoutMs);
    ASSERT_NE(nullptr, festivals) << "no festival list window";
    const std::wstring search = Driver::ControlText(festivals, Dialogs::idTxtSearch);
    const std::wstring kind = search.substr(0, 2);
    EXPECT_TRUE(kind == L"阳历" || kind == L"农历") << "search text of " << search.size() << " characters";
    EXPECT_NE(std::wstring::npos, search.find(L"月"));
    EXPECT_EQ(L'日', search.empty() ? 0 : search.back());
    EndCalendar();
}

TEST_F(PopupMenu, HelpOpensTheHelpFileOwnedByTheMonthWindow) {
    ASSERT_TRUE(Start());
    HWND menu = Open();
    ASSERT_NE(nullptr, menu);
    Choose(menu, VK_DOWN, 5);
    HWND help = Driver::FindProcessWindow(program.Id(), L"HH Parent", kStartTimeoutMs);
    ASSERT_NE(nullptr, help) << "no help viewer";
    EXPECT_EQ(main, GetWindow(help, GW_OWNER));
    EXPECT_EQ(L"松岩月笺帮助", Driver::WindowText(help));
    PostMessageW(help, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Driver::WaitUntilHidden(help, kEndTimeoutMs));
    EndCalendar();
}

TEST_F(PopupMenu, ExitEndsTheProgramAndTurnsAutoStartOff) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Driver::RunValueExists());
    HWND menu = Open();
    ASSERT_NE(nullptr, menu);
    Choose(menu, VK_UP, 1);  // from no selection, Up goes to the last item
    DWORD code = 0xDEAD;
    ASSERT_TRUE(program.WaitForExit(kEndTimeoutMs, &code));
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(Driver::RunValueExists());
}

// Escape closes the menu and nothing else happens; the GDI objects of the program stay as they
// were after the first opening, over a hundred openings.
TEST_F(PopupMenu, EscapeDoesNothingAndOpeningsLeaveNoGdiObjects) {
    ASSERT_TRUE(Start());
    long afterFirst = -1;
    for (int i = 0; i < 100; ++i) {
        HWND menu = Open();
        ASSERT_NE(nullptr, menu) << "opening " << i + 1;
        Close(menu);
        // Off the overlay, so that no date tip comes and goes between the counts.
        Driver::MoveMouseTo({0, 0});
        Sleep(20);
        if (i == 0) {
            afterFirst = Driver::GdiObjectCount(program.Process());
            ASSERT_GT(afterFirst, 0);
            EXPECT_TRUE(program.Running());
            EXPECT_TRUE(IsWindowVisible(overlay)) << "not locked";
            EXPECT_TRUE(Driver::MessageBoxes(program.Id()).empty());
            EXPECT_EQ(nullptr, Driver::FindProcessWindow(program.Id(), L"HH Parent"));
        }
    }
    EXPECT_EQ(afterFirst, Driver::GdiObjectCount(program.Process()));
    EndCalendar();
}
