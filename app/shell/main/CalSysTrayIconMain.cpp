/*
 * Keeps one day-number icon in the notification area and turns its mouse messages into the date
 * tip, the popup menu or a beep. All state sits in g_tray: InitTrayIconModule must fill its record
 * before an icon can be added, UpdateTrayIcon loads today's icon and hands it to the shell, and
 * DeleteIcon takes it away again. A mouse move starts the tip and a watcher, whose ticks stop both
 * when the hover ends. The shown flag follows what the shell accepted, the wanted flag what the
 * option asks for, and ReAddTrayIcon consults both.
 */
#include "CalSysTrayIconMain.h"

#include <shellapi.h>

#include <string>

#include "AppMain.h"
#include "CoreInit.h"
#include "CtrlPanelMain.h"
#include "ErrCodes.h"
#include "GDIPlusCachedImageDef.h"
#include "LateSystemApis.h"
#include "LockMode.h"
#include "TrayIconRules.h"
#include "WindowsVer.h"
#include "common/WindowMessages.h"
#include "frmMain.h"
#include "frmMainBkg.h"

namespace Velmora {
namespace {

const UINT kTrayIconId = 1;
// With 10 ms between tries, each window gets at least 8 seconds to appear. WaitForTaskbar looks
// for up to four windows in turn, so it can hold the calling thread for 32 seconds or more.
const int kTaskbarTries = 800;
const DWORD kTaskbarTrySleepMs = 10;

struct TrayIconModule {
    bool initialised = false;
    bool shown = false;
    // What the option asks for: the icon comes back after a shell restart whenever it is wanted.
    bool wanted = false;
    bool flat = false;
    NOTIFYICONDATAA record = {};
    // Screen position of the cursor at the last mouse move over the icon; the watcher measures the
    // hover against it.
    POINT hovered = {0, 0};
};

TrayIconModule g_tray;

// Widens char by char, which is right only for plain ASCII text.
void Log(const char* text) { CoreClient::CoreLogWrite(std::wstring(text, text + strlen(text))); }

bool UsesFlatSet() { return g_tray.flat || CoreClient::IsWin2000OrEarlier(); }

// Never shared: the icon must outlive the library it came from.
HICON LoadDayIcon(int day) {
    // File names are appended directly, so the path must already end with a separator.
    const std::wstring& folder = ImageCache::strImagesPath;
    const int id = DayIconId(day, UsesFlatSet());
    HICON icon = nullptr;
    // An id of 0 means no icon for this day; that case, a library that does not load and a missing
    // resource all fall through to the icon file below. Whichever handle is returned belongs to
    // the caller, who must destroy it.
    if (id) {
        HMODULE library = LoadLibraryW((folder + L"Dates.rsc").c_str());
        if (library) {
            icon = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_LOADMAP3DCOLORS));
            FreeLibrary(library);
        }
    }
    if (icon) return icon;
    const std::wstring lost = folder + (UsesFlatSet() ? L"Lost_poor.ico" : L"Lost.ico");
    return static_cast<HICON>(
        LoadImageW(nullptr, lost.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
}

// The shell as the tray's rules see it: Shell_NotifyIcon with the module's record.
class WindowsTrayShell : public TrayShell {
public:
    bool Notify(NotifyCall call) override {
        // The enum value goes to the shell as the message number, so the NotifyCall values must
        // equal the NIM_ constants.
        return LateApis::Shell_NotifyIconA(static_cast<DWORD>(call), &g_tray.record) != FALSE;
    }
    // The qualifier is needed: the bare name would find this member and recurse without end. The
    // free function's 0 for success becomes true here.
    bool WaitForTaskbar() override { return Velmora::WaitForTaskbar() == 0; }
    void Sleep(unsigned milliseconds) override { ::Sleep(milliseconds); }
};

// Every change of the shown flag chooses the lock's way back again; a re-add reports only its
// outcome, or its passing delete would lift a lock whose way back comes straight back.
void SetShown(bool shown, bool report = true) {
    g_tray.shown = shown;
    if (report) SetTrayIconShownForUnlock(shown);
}

uint32_t DeleteIcon(bool report) {
    if (!g_tray.initialised) return CoreClient::kClientFailure;
    WindowsTrayShell shell;
    TrayDeleteOutcome outcome = DeleteShownIcon(shell, g_tray.shown);
    // No delete was sent, so the record and the shown flag stay as they are and the caller gets
    // success.
    if (!outcome.sent) return 0;
    // Refused or not, the icon is not there afterwards: the next update adds it anew.
    if (g_tray.record.hIcon) DestroyIcon(g_tray.record.hIcon);
    // Cleared so that the next update does not take the destroyed handle for an old icon and
    // destroy it twice.
    g_tray.record.hIcon = nullptr;
    SetShown(false, report);
    return outcome.succeeded ? 0 : CoreClient::kClientFailure;
}

// A null title matches any window text. Returns null once the tries are used up.
HWND FindWithTries(HWND parent, const wchar_t* className, const wchar_t* title) {
    for (int i = 0; i < kTaskbarTries; ++i) {
        HWND found = FindWindowExW(parent, nullptr, className, title);
        if (found) return found;
        Sleep(kTaskbarTrySleepMs);
    }
    return nullptr;
}

bool CursorPosition(POINT& cursor) { return GetCursorPos(&cursor) != FALSE; }

}  // namespace

uint32_t InitTrayIconModule(HWND window, UINT callbackMessage, bool flat) {
    // A repeated call succeeds but ignores its arguments: the first window, message and icon set
    // stay until EndTrayIconModule.
    if (g_tray.initialised) return 0;
    if (ImageCache::strImagesPath.find_first_not_of(L" ") == std::wstring::npos) return CoreClient::kClientFailure;
    g_tray.record = NOTIFYICONDATAA();
    // The first form of the record (88 bytes), which every shell from Windows 2000 on takes.
    g_tray.record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    g_tray.record.hWnd = window;
    g_tray.record.uID = kTrayIconId;
    g_tray.record.uFlags = NIF_MESSAGE | NIF_ICON;  // no tip text: the calendar shows its own tip
    g_tray.record.uCallbackMessage = callbackMessage;
    StopTrayWatcher();
    g_tray.hovered = POINT{0, 0};
    g_tray.flat = flat;
    g_tray.initialised = true;
    return 0;
}

void EndTrayIconModule() {
    if (!g_tray.initialised) return;
    // Comes first because the delete needs the record's window and id, and is refused once the
    // module no longer counts as initialised.
    DeleteTrayIcon();
    g_tray.record = NOTIFYICONDATAA();
    StopTrayWatcher();
    g_tray.initialised = false;
}

uint32_t InitTrayIcon(const CoreClient::AppConfig& config) {
    uint32_t status = InitTrayIconModule(MainWindow(), Calendar::WM_TRAY_CALLBACK, config.m_blFlatTrayIconUse != 0);
    if (status != 0) return status;
    g_tray.wanted = config.m_blShowSysTrayIcon != 0;
    // The result is dropped on purpose of the return value's meaning: set-up succeeded even if the
    // icon could not be added, and wanted stays true for a later re-add.
    if (g_tray.wanted) UpdateTrayIcon(true);
    return 0;
}

void EndTrayIcon() { EndTrayIconModule(); }

void SetTrayIconVisible(bool show) {
    g_tray.wanted = show;
    if (show) UpdateTrayIcon(false);
    else DeleteTrayIcon();
}

uint32_t SetFlatTrayIcon(bool flat) {
    if (!g_tray.initialised) return CoreClient::kClientFailure;
    // Only stores the choice; the icon on the screen changes with the next UpdateTrayIcon.
    g_tray.flat = flat;
    return 0;
}

bool IsTrayIconShown() { return g_tray.initialised && g_tray.shown; }

uint32_t UpdateTrayIcon(bool wait) {
    if (!g_tray.initialised) return CoreClient::kClientFailure;
    SYSTEMTIME today;
    GetLocalTime(&today);
    HICON icon = LoadDayIcon(today.wDay);
    if (!icon) {
        Log("Load Lost Icon Failed");
        return CoreClient::kClientFailure;
    }
    // The old handle is kept until the shell has answered. When the 14th gives way to the 15th,
    // the icon for 14 is destroyed only after the one for 15 was accepted; on a refusal the new
    // one is destroyed and the old one goes back into the record.
    HICON old = g_tray.record.hIcon;
    g_tray.record.hIcon = icon;
    WindowsTrayShell shell;
    TrayUpdateOutcome outcome = UpdateShownFlag(shell, g_tray.shown, wait);
    if (!outcome.succeeded) {
        DestroyIcon(icon);
        g_tray.record.hIcon = old;
        // The icon is not in the notification area: its handle goes with it.
        if (!outcome.shown && old) {
            DestroyIcon(old);
            g_tray.record.hIcon = nullptr;
        }
        SetShown(false);
        // Failures without waiting stay out of the log, and a missing taskbar is left out because
        // WaitForTaskbar logs the window it could not find.
        if (wait && !outcome.taskbarMissing)
            Log(outcome.failedCall == NotifyCall::Modify ? "Shell_NotifyIcon 1 Failed" : "Shell_NotifyIcon 0 Failed");
        return CoreClient::kClientFailure;
    }
    if (old) DestroyIcon(old);
    SetShown(true);
    return 0;
}

// Walks down the taskbar's window tree, each search inside the window found before, and reports
// success only when the icons' toolbar exists.
uint32_t WaitForTaskbar() {
    HWND tray = FindWithTries(nullptr, L"Shell_TrayWnd", L"");
    if (!tray) {
        Log("Find Shell_TrayWnd Failed");
        return CoreClient::kClientFailure;
    }
    HWND notify = FindWithTries(tray, L"TrayNotifyWnd", L"");
    if (!notify) {
        Log("Find TrayNotifyWnd Failed");
        return CoreClient::kClientFailure;
    }
    HWND toolbar = nullptr;
    // Up to Windows 2000 the toolbar sits directly in the notification area; later systems put a
    // pager between them.
    if (CoreClient::IsWin2000OrEarlier()) {
        toolbar = FindWithTries(notify, L"ToolbarWindow32", nullptr);
    } else {
        HWND pager = FindWithTries(notify, L"SysPager", L"");
        if (!pager) {
            Log("Find SysPager Failed");
            return CoreClient::kClientFailure;
        }
        toolbar = FindWithTries(pager, L"ToolbarWindow32", nullptr);
    }
    if (!toolbar) {
        Log("Find ToolbarWindow32 Failed");
        return CoreClient::kClientFailure;
    }
    return 0;
}

uint32_t DeleteTrayIcon() { return DeleteIcon(true); }

uint32_t ReAddTrayIcon() {
    if (!g_tray.initialised) return CoreClient::kClientFailure;
    if (!ShouldReAddTrayIcon(g_tray.shown, g_tray.wanted)) return 0;
    // Its result does not matter: a delete that was sent clears the shown flag even when refused,
    // so the update starts from an icon that is not shown.
    DeleteIcon(false);
    return UpdateTrayIcon(true);
}

uint32_t HandleTrayMessage(UINT message, LPARAM mouseEvent) {
    if (!g_tray.initialised || message != g_tray.record.uCallbackMessage) return CoreClient::kClientFailure;
    switch (static_cast<UINT>(mouseEvent)) {
    case WM_MOUSEMOVE:
        if (CursorPosition(g_tray.hovered)) {
            if (!IsModalEditorVisible()) StartDateTip(TipMode::Tray);
            // The watcher runs even when a modal editor keeps the tip from starting.
            StartTrayWatcher();
        }
        break;
    case WM_LBUTTONDOWN:
        StopTrayTip(false);
        if (IsModalEditorVisible()) MessageBeep(MB_OK);
        break;
    case WM_LBUTTONDBLCLK:
        if (IsModalEditorVisible()) MessageBeep(MB_OK);
        break;
    case WM_RBUTTONDOWN:
        StopTrayTip(false);
        break;
    // The menu opens on release; the press before it has already stopped the tip.
    case WM_RBUTTONUP:
        if (IsModalEditorVisible()) MessageBeep(MB_OK);
        else ShowPopupMenuAt(true);
        break;
    }
    return 0;
}

// None of the mouse events handled above tells that the cursor has left the icon, so each tick
// compares its present position with the recorded one.
void OnTrayWatcherTick() {
    POINT cursor;
    const bool read = CursorPosition(cursor);
    const HoverPoint now = {cursor.x, cursor.y}, recorded = {g_tray.hovered.x, g_tray.hovered.y};
    if (HoverContinues(IsTrayIconShown(), read, now, recorded, IsTrayTipActive())) return;
    StopTrayWatcher();
    StopTrayTip(true);
}

}  // namespace Velmora
