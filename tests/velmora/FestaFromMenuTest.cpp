// The festival list window opened as a user opens it: the popup menu's 节日定制... on the
// running Velmora.exe.
#include <gtest/gtest.h>

#include "DialogDriving.h"
#include "FestaDialogIds.h"
#include "OverlayFixture.h"
#include "PopupMenus.h"

using namespace VelmoraTest;

namespace {

class FestaFromMenu : public OverlayTest {
protected:
    // A right click in the middle of the overlay, then the menu's first item by keyboard; the
    // festival list window once it shows.
    HWND OpenFromMenu() {
        if (!Driver::ClickAt(Driver::CentreOf(overlay), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP)) return nullptr;
        HWND menu = Driver::FindPopupMenu(program.Id(), 5000);
        if (!menu) return nullptr;
        Sleep(150);  // the menu window shows before its tracking loop takes the keyboard
        for (WORD key : {static_cast<WORD>(VK_DOWN), static_cast<WORD>(VK_RETURN)}) {
            Driver::SendKeys({key}, true);
            Driver::SendKeys({key}, false);
            Sleep(30);
        }
        HWND window = nullptr;
        for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
            window = Driver::FindProcessWindow(program.Id(), Dialogs::kFestaSettingsClass, 0);
            if (window && IsWindowVisible(window)) return window;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(FestaFromMenu, TheMenuOpensTheShippedListsAndASecondOpeningDoesNotReload) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    HWND window = OpenFromMenu();
    ASSERT_TRUE(window) << "节日定制... opened no window";
    EXPECT_EQ(main, GetWindow(window, GW_OWNER));
    HWND list = Driver::FindControl(window, Dialogs::idLstFestas);
    std::vector<std::wstring> lines = Driver::ListViewTexts(list);
    ASSERT_EQ(124u, lines.size());
    EXPECT_EQ(L"[农历]01月01日 春节", lines.front());
    EXPECT_EQ(L"[阳历]11月第4个 星期四 感恩节", lines.back());
    EXPECT_GE(Driver::ListViewSelected(list), 0);

    ToggleFirstCheck(list);
    ASSERT_FALSE(Driver::ListViewChecked(list, 0));
    ASSERT_EQ(window, OpenFromMenu());
    EXPECT_FALSE(Driver::ListViewChecked(list, 0)) << "the second opening reloaded the lists";

    SendMessageTimeoutW(Driver::FindControl(window, Dialogs::idFestaCancel), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EndCalendar();
}
