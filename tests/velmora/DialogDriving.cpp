#include "DialogDriving.h"

#include <algorithm>

#include "Driver.h"

namespace VelmoraTest {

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

namespace {

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindOne(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    if (owner == search->processId && lstrcmpW(name, search->className) == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

bool SendMouse(POINT screen, DWORD down, DWORD up, int times) {
    const int width = GetSystemMetrics(SM_CXSCREEN) - 1, height = GetSystemMetrics(SM_CYSCREEN) - 1;
    std::vector<INPUT> inputs;
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(screen.x, 65535, width);
    move.mi.dy = MulDiv(screen.y, 65535, height);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(move);
    for (int i = 0; i < times; ++i) {
        INPUT press = move;
        press.mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
        inputs.push_back(press);
        press.mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
        inputs.push_back(press);
    }
    if (SendInput(1, &inputs[0], sizeof(INPUT)) != 1) return false;
    Sleep(100);  // the pointer arrives before the buttons
    for (size_t i = 1; i < inputs.size(); ++i) {
        if (SendInput(1, &inputs[i], sizeof(INPUT)) != 1) return false;
        Sleep(30);
    }
    return true;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const wchar_t* className, DWORD timeoutMs) {
    for (DWORD start = GetTickCount();; Sleep(30)) {
        Search search = {processId, className, nullptr};
        EnumWindows(FindOne, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
    }
}

bool WaitUntilGone(HWND window, DWORD timeoutMs) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(30))
        if (!IsWindow(window) || !IsWindowVisible(window)) return true;
    return false;
}

bool ClickAt(POINT screen, bool doubleClick) {
    return SendMouse(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, doubleClick ? 2 : 1);
}

bool RightClickAt(POINT screen) { return SendMouse(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 1); }

POINT CentreOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool TypeCharacters(const std::wstring& text) {
    for (wchar_t c : text) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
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

bool ChooseMenuItem(HWND mainWindow, DWORD processId, int steps) {
    HWND overlay = FindProcessWindow(processId, L"Velmora.frmCtrlPanel", 5000);
    if (!RightClickAt(CentreOf(overlay ? overlay : mainWindow))) return false;
    HWND menu = FindProcessWindow(processId, L"#32768", 5000);
    if (!menu) return false;
    for (int i = 0; i < steps; ++i) TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    return WaitUntilGone(menu, 5000);
}

}  // namespace VelmoraTest
