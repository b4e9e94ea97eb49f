/*
 * Writes the settings and hotkey files a test wants, starts the program, and waits until its
 * overlay window is ready. StartCalendar fills the two handles, main and overlay, that the
 * measuring methods read, so WriteSettings comes before it and the measurements after it.
 * Rectangles and points are in screen pixels and are read afresh on each call, because a test may
 * move or resize the calendar. The free functions at the end pair cursor actions with a pause, so
 * that the program can react before a test looks.
 */
#include "OverlayFixture.h"

#include <iostream>
#include <string>

#include "WindowClasses.h"
#include "frmMainIds.h"

namespace VelmoraTest {
namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n";

std::string Flag(const char* name, bool value) {
    return std::string("    <") + name + ">" + (value ? "1" : "0") + "</" + name + ">\r\n";
}

// The modifiers are RegisterHotKey's MOD_ bits, not virtual keys: Alt+Z is written as key 90 with
// shift 1, Ctrl+Alt+K as key 75 with shift 3 (2 | 1).
std::string HotkeyEntry(int key, int modifiers, int action) {
    return "        <map>\r\n            <first>\r\n                <m_dwKey>" + std::to_string(key) +
           "</m_dwKey>\r\n                <m_dwShift>" + std::to_string(modifiers) +
           "</m_dwShift>\r\n            </first>\r\n            <second>\r\n                <m_dwActionCode>" +
           std::to_string(action) +
           "</m_dwActionCode>\r\n                <m_strParams></m_strParams>\r\n            </second>\r\n"
           "        </map>\r\n";
}

}  // namespace

void OverlayTest::WriteSettings(bool edgeArrows, bool withToggleLock, bool trayIcon, bool flatTrayIcon) {
    const std::string config = std::string(kDeclaration) + "<root>\r\n" + Flag("m_blMinMemUse", false) +
                               Flag("m_blShowLockTip", false) + Flag("m_blEnableEdgeArrow", edgeArrows) +
                               "    <m_byFirstWeekday>0</m_byFirstWeekday>\r\n"
                               "    <m_byShortestWeek>4</m_byShortestWeek>\r\n" +
                               Flag("m_blShowSysTrayIcon", trayIcon) + Flag("m_blFlatTrayIconUse", flatTrayIcon) +
                               Flag("m_blFlatStyleUse", false) + "</root>\r\n";
    // A failed ASSERT returns from this method only, so the hotkey file is then not written.
    ASSERT_TRUE(folder->WriteFile(L"User\\AppData.xml", config));
    std::string hotkeys = std::string(kDeclaration) + "<root>\r\n    <m_mapHotkeyInfos>\r\n" +
                          HotkeyEntry('Z', MOD_ALT, 1000);
    if (withToggleLock) hotkeys += HotkeyEntry('K', MOD_CONTROL | MOD_ALT, 1010);
    hotkeys += "    </m_mapHotkeyInfos>\r\n</root>\r\n";
    ASSERT_TRUE(folder->WriteFile(L"User\\Hotkeys.xml", hotkeys));
}

bool OverlayTest::StartCalendar(bool overlayShown) {
    main = StartAndFind();
    if (!main) {
        HWND box = Driver::FindMessageBox(program.Id(), 100);
        ADD_FAILURE() << "no month window; message box: " << (box ? "yes" : "none");
        if (box) {
            std::wstring text = Driver::MessageBoxText(box);
            // Character codes in hex keep non-ASCII text readable on a narrow stream.
            for (wchar_t c : text) std::cerr << std::hex << int(c) << " ";
            std::cerr << std::endl;
        }
        return false;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    for (DWORD start = GetTickCount(); GetTickCount() - start < kStartTimeoutMs; Sleep(20)) {
        overlay = Driver::FindProcessWindow(program.Id(), Velmora::kCtrlPanelClass);
        // For a locked start the window's existence is enough; neither visibility nor position is
        // checked.
        if (overlay && !overlayShown) return true;
        if (!overlay || !IsWindowVisible(overlay)) continue;
        RECT panel = PanelRect(), over = OverlayRect();
        if (!EqualRect(&panel, &over)) continue;
        // The start schedules the overlay's realignment more than once; the edge zones wait for
        // the last one.
        Sleep(kSettleMs);
        return true;
    }
    // Reached on time-out only. If no overlay was found, its rectangle stays all zero and it is
    // reported as hidden.
    RECT panel = PanelRect(), over = OverlayRect();
    ADD_FAILURE() << "main " << main << ", overlay " << overlay << (IsWindowVisible(overlay) ? " visible" : " hidden")
                  << " at " << over.left << "," << over.top << "-" << over.right << "," << over.bottom << ", panel "
                  << panel.left << "," << panel.top << "-" << panel.right << "," << panel.bottom;
    return false;
}

RECT OverlayTest::PanelRect() const {
    RECT rect = {};
    GetWindowRect(Driver::FindControl(main, Velmora::kPicMainPanel), &rect);
    return rect;
}

RECT OverlayTest::OverlayRect() const {
    RECT rect = {};
    GetWindowRect(overlay, &rect);
    return rect;
}

POINT OverlayTest::PanelPoint(double fx, double fy) const {
    RECT panel = PanelRect();
    // The cast drops the fraction: 0.97 of a 313 pixel width is 303. A fraction of 1.0 would land
    // on the exclusive right or bottom edge, just outside the panel.
    return {panel.left + static_cast<LONG>((panel.right - panel.left) * fx),
            panel.top + static_cast<LONG>((panel.bottom - panel.top) * fy)};
}

POINT OverlayTest::PanelTwips(int x, int y) const {
    RECT panel = PanelRect();
    // Integer division, so 100 twips become 6 pixels.
    return {panel.left + x / 15, panel.top + y / 15};
}

std::wstring OverlayTest::ShownMonth() const {
    std::wstring year = Driver::ControlText(main, Velmora::kLblCurYear);
    std::wstring month = Driver::ControlText(main, Velmora::kLblCurMonth);
    return year.empty() && month.empty() ? std::wstring() : year + L"-" + month;
}

bool OverlayTest::WaitOverlayVisible(bool visible, DWORD timeoutMs) const {
    for (DWORD start = GetTickCount();; Sleep(10)) {
        // Tested before the time limit, so a timeout of 0 still looks once.
        if ((IsWindowVisible(overlay) != FALSE) == visible) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
    }
}

void OverlayTest::EndCalendar() { EndByExitRequest(main); }

}  // namespace VelmoraTest

namespace VelmoraTest {

HCURSOR ShownCursor() {
    CURSORINFO info = {};
    // GetCursorInfo fails unless the size is set first.
    info.cbSize = sizeof(info);
    return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

void RestCursorAt(POINT at, DWORD settleMs) {
    Driver::MoveMouseTo(at);
    Sleep(settleMs);
}

void DragBy(POINT from, int dx, int dy, int steps) {
    // The qualifier matters: a bare DragBy would call this function again.
    Driver::DragBy(from, dx, dy, steps);
    Sleep(kSettleMs);
}

}  // namespace VelmoraTest
