/*
 * Drives the running program from the test process with real mouse and keyboard input and with
 * window messages. The menu helpers share one path: a right click opens the popup, down-arrow taps
 * walk it and Return chooses, after which OpenFromMenu waits for the window that should appear.
 * The dialog helpers turn a control id into a screen point and click there, so the target has to
 * be on screen. The pauses between inputs give the other process time to act on one before the
 * next.
 */
#include "DialogDriving.h"

#include "Driver.h"
#include "DriverMouse.h"
#include "PopupMenus.h"
#include "StandInShell.h"
#include "VelmoraFixture.h"

namespace VelmoraTest {

// The parameters go into the XML as they are, so a caller must pass text that needs no escaping.
// The order given is kept in the file; HotkeyId does not depend on it.
std::string HotkeysXml(const std::vector<HotkeySpec>& hotkeys) {
    std::string maps;
    for (const HotkeySpec& hotkey : hotkeys)
        maps += "        <map>\r\n            <first>\r\n                <m_dwKey>" + std::to_string(hotkey.virtualKey) +
                "</m_dwKey>\r\n                <m_dwShift>" + std::to_string(hotkey.modifiers) +
                "</m_dwShift>\r\n            </first>\r\n            <second>\r\n                <m_dwActionCode>" +
                std::to_string(hotkey.action) + "</m_dwActionCode>\r\n                <m_strParams>" +
                hotkey.parameters + "</m_strParams>\r\n            </second>\r\n        </map>\r\n";
    return "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n    <m_mapHotkeyInfos>\r\n" +
           maps + "    </m_mapHotkeyInfos>\r\n</root>\r\n";
}

// Counts the hotkeys that sort before this one by key, then by modifiers. With {'Z', 1} and {'L',
// 2}, index 0 has 'L' (76) before 'Z' (90) and gets 0xC001, while index 1 gets 0xC000.
int HotkeyId(const std::vector<HotkeySpec>& hotkeys, size_t index) {
    const HotkeySpec& mine = hotkeys[index];
    int before = 0;
    for (const HotkeySpec& other : hotkeys) {
        if (other.virtualKey < mine.virtualKey ||
            (other.virtualKey == mine.virtualKey && other.modifiers < mine.modifiers))
            ++before;
    }
    return 0xC000 + before;
}

bool FireHotkey(HWND mainWindow, const std::vector<HotkeySpec>& hotkeys, size_t index) {
    return Driver::PostHotkey(mainWindow, HotkeyId(hotkeys, index), hotkeys[index].modifiers,
                              hotkeys[index].virtualKey);
}


HWND FindProcessWindow(DWORD processId, const wchar_t* className, DWORD timeoutMs) {
    // The window is looked for before the time is checked, so a timeout of 0 still makes one
    // attempt. The unsigned tick difference stays right when the counter wraps.
    for (DWORD start = GetTickCount();; Sleep(30)) {
        if (HWND found = Driver::FindProcessWindow(processId, className, 0)) return found;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
    }
}

bool DoubleClickAt(POINT screen) {
    return Driver::ClickAt(screen) && Driver::ClickAt(screen);
}

bool ClickControl(HWND window, int id) {
    HWND control = Driver::FindControl(window, id);
    return control && Driver::ClickAt(Driver::CentreOf(control));
}

POINT ListItemPoint(HWND list, int index) {
    RECT item = {};
    SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    POINT at = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &at);
    return at;
}

bool TypeCharacters(const std::wstring& text) {
    for (wchar_t c : text) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the character travels in wScan and wVk must be 0, which the
        // zeroed array provides. A character outside the basic plane goes as its two UTF-16 units,
        // one after the other.
        keys[0].ki.wScan = keys[1].ki.wScan = c;
        keys[0].ki.dwFlags = KEYEVENTF_UNICODE;
        keys[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        if (SendInput(2, keys, sizeof(INPUT)) != 2) return false;
        Sleep(60);
    }
    return true;
}

bool TapKey(WORD virtualKey) {
    const bool done = Driver::SendKeys({virtualKey}, true) && Driver::SendKeys({virtualKey}, false);
    Sleep(60);
    return done;
}

HWND ComboEditOf(HWND dialog, int comboId) {
    return FindWindowExW(Driver::FindControl(dialog, comboId), nullptr, L"Edit", nullptr);
}

bool FocusComboField(HWND dialog, int comboId, bool selectAll) {
    HWND edit = ComboEditOf(dialog, comboId);
    Driver::ClickAt(Driver::CentreOf(edit));
    Sleep(150);
    GUITHREADINFO info = {sizeof(info)};
    // GetFocus sees only the calling thread's input queue, so the focus is read from the thread
    // that owns the edit box.
    GetGUIThreadInfo(GetWindowThreadProcessId(edit, nullptr), &info);
    const bool focused = edit == info.hwndFocus;
    Sleep(250);
    const int length = static_cast<int>(Driver::WindowText(edit).size());
    SendMessageW(Driver::FindControl(dialog, comboId), CB_SETEDITSEL, 0,
                 selectAll ? MAKELPARAM(0, -1) : MAKELPARAM(length, length));
    return focused;
}

bool ChooseMenuItem(DWORD processId, int steps) {
    HWND overlay = nullptr;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(30)) {
        overlay = Driver::FindOverlay(processId);
        if (overlay && IsWindowVisible(overlay)) break;
    }
    if (!overlay || !IsWindowVisible(overlay)) return false;
    if (!Driver::ClickAt(Driver::CentreOf(overlay), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP)) return false;
    HWND menu = Driver::FindPopupMenu(processId, 5000);
    if (!menu) return false;
    Sleep(300);  // the menu takes the keys once it tracks them
    for (int i = 0; i < steps; ++i) TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    return Driver::WaitUntilHidden(menu, 5000);
}

HWND OpenFromMenu(DWORD processId, int steps, const wchar_t* className) {
    // A try fails when the menu does not show or close, or when the window does not come within
    // two seconds; only then is the menu opened again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!ChooseMenuItem(processId, steps)) continue;
        if (HWND window = FindProcessWindow(processId, className, 2000)) return window;
    }
    return nullptr;
}

void ToggleFirstCheck(HWND list) {
    SendMessageTimeoutW(list, WM_KEYDOWN, VK_HOME, 1, SMTO_NORMAL, 5000, nullptr);
    SendMessageTimeoutW(list, WM_KEYDOWN, VK_SPACE, 1, SMTO_NORMAL, 5000, nullptr);
    // A sent WM_KEYDOWN passes no TranslateMessage, so the space's WM_CHAR has to be sent as well.
    // The key-up's 0xC0000001 sets the previous-state and transition bits of a real release.
    SendMessageTimeoutW(list, WM_CHAR, L' ', 1, SMTO_NORMAL, 5000, nullptr);
    SendMessageTimeoutW(list, WM_KEYUP, VK_SPACE, 0xC0000001, SMTO_NORMAL, 5000, nullptr);
}

bool StandInShell::Start() { return StartStandInDesktop(m_program); }

StandInShell::~StandInShell() { EndStandIn(m_program, L"Progman"); }

bool ChooseContextItem(DWORD processId, POINT at, int steps) {
    // The left click selects what is under the point before the right click asks for its menu.
    Driver::ClickAt(at);
    Sleep(80);
    Driver::ClickAt(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    HWND menu = Driver::FindPopupMenu(processId, 3000);
    if (!menu) return false;
    Sleep(300);  // the menu takes the keys once it tracks them
    for (int i = 0; i < steps; ++i) TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    Driver::WaitUntilHidden(menu, 5000);
    Sleep(100);
    return true;
}

}  // namespace VelmoraTest
