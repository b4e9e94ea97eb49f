#include "NotifyEntry.h"

#include <shellapi.h>

#include <string>

#include "AppMain.h"
#include "AppMainMonth.h"
#include "Almacore_h.h"
#include "AlmacoreIds.h"
#include "HotkeyEditRules.h"
#include "HotkeyTexts.h"
#include "LateSystemApis.h"
#include "common/ActionCodes.h"
#include "common/WindowMessages.h"
#include "WorkAreaSnap.h"
#include "CalendarJump.h"
#include "CoreSteps.h"
#include "PowerCtrl.h"
#include "frmMain.h"
#include "frmMainBkg.h"
#include "MainWindowWidth.h"
#include "CtrlPanelCommands.h"
#include "CtrlPanelMain.h"
#include "LockMode.h"
#include "CalSysTrayIconMain.h"
#include "common/ActionCodes.h"

namespace Velmora {
namespace {

// The StreamData object of one callback (no reference of our own is kept).
IDispatch* StreamOf(VARIANT* holder) {
    VARIANT* value = holder;
    while (value && V_VT(value) == (VT_VARIANT | VT_BYREF)) value = V_VARIANTREF(value);
    if (!value) return nullptr;
    IDispatch* dispatch = nullptr;
    if (V_VT(value) == VT_DISPATCH) dispatch = V_DISPATCH(value);
    else if (V_VT(value) == (VT_DISPATCH | VT_BYREF) && V_DISPATCHREF(value)) dispatch = *V_DISPATCHREF(value);
    return dispatch;
}

IStreamData* AsStreamData(IDispatch* dispatch, IStreamData** held) {
    *held = nullptr;
    if (!dispatch) return nullptr;
    if (FAILED(dispatch->QueryInterface(AlmacoreIds::kIidIStreamData, reinterpret_cast<void**>(held))))
        *held = nullptr;
    return *held;
}

LONG ReadLong(IStreamData* stream) {
    long value = 0;
    if (FAILED(stream->GetLong(&value))) return 0;
    return value;
}

std::wstring ReadString(IStreamData* stream) {
    BSTR text = nullptr;
    if (FAILED(stream->GetString(&text)) || !text) return std::wstring();
    std::wstring copy(text, SysStringLen(text));
    SysFreeString(text);
    return copy;
}

// ---- window messages -------------------------------------------------------------------------

void RepaintMainPanel() {
    HWND panel = MainForm().Control(kPicMainPanel);
    if (panel) RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void OnMainWindowMoved(WPARAM, LPARAM) {
    RememberMainWindowPosition();
    RepaintMainPanel();
}

// A width step sizes the window: the exit saves the width it has last.
void OnMainWindowSized(WPARAM, LPARAM) {
    RememberMainWindowPosition();
    RepaintMainPanel();
}

void OnWindowPosChanging(WPARAM, LPARAM lParam) { SnapToWorkArea(lParam); }

bool IsMinimisedOrMaximised(HWND window) { return IsIconic(window) || IsZoomed(window); }

// In the release build the overlay comes back above the month window whenever that is activated.
void HandleActivate(WPARAM wParam, LPARAM) {
    if (!IsPublished() || (wParam != WA_ACTIVE && wParam != WA_CLICKACTIVE)) return;
    if (!IsLocked() && IsCtrlPanelVisible()) ShowWindow(CtrlPanelWindow(), SW_SHOWNA);
}

// An overlay that was minimised or maximised along with the month window returns to its place.
void OnMainWindowPaint(WPARAM, LPARAM) {
    HWND overlay = CtrlPanelWindow();
    if (!overlay || !IsMinimisedOrMaximised(overlay)) return;
    ShowWindow(overlay, SW_SHOWNOACTIVATE);
    ScheduleAlignCtrlPanel();
}

// The wheel steps months; with Ctrl alone it changes the width.
void HandleMouseWheel(WPARAM wParam, LPARAM) {
    if (!IsCtrlPanelVisible()) return;
    StopDateTip();
    const bool away = static_cast<LONG>(wParam) > 0;
    if (LOWORD(wParam) == MK_CONTROL) StepDisplayWidth(away);
    else RunMonthCommand(away ? PanelCommand::NextMonth : PanelCommand::PrevMonth);
}

// The command is in the upper 12 bits; the system uses the low 4 bits for itself.
void HandleSysCommand(WPARAM wParam, LPARAM) {
    if (!IsAppStarted()) return;
    if ((wParam & 0xFFF0) == SC_RESTORE) RestoreMainWindow();
    if ((wParam & 0xFFF0) == SC_MINIMIZE) DisplayCtrlPanel(false, false);
}

void HandleSecondInstance(WPARAM, LPARAM) {
    RestoreMainWindow();
    HWND overlay = CtrlPanelWindow();
    if (overlay && IsMinimisedOrMaximised(overlay)) ShowWindow(overlay, SW_SHOWNOACTIVATE);
    // Shown later from the message loop: the second start's SendMessage returns at once.
    PostSecondInstanceNotice();
}

void CmdExit(WPARAM, LPARAM) { RequestAsyncShutdown(ExitMode::Explicit); }

void OnDesktopRepaint(WPARAM, LPARAM) { ScheduleMainPanelRefresh(); }

void OnTrayCallback(WPARAM, LPARAM lParam) { HandleTrayMessage(Calendar::WM_TRAY_CALLBACK, lParam); }

typedef void (*MessageReaction)(WPARAM, LPARAM);

struct MessageRow {
    UINT message;
    MessageReaction reaction;  // null: nothing to do but the answer
    bool handled;
    LONG value;
};

const MessageRow kMessageRows[] = {
    {WM_MOVE, OnMainWindowMoved, true, 0},
    {WM_SIZE, OnMainWindowSized, true, 0},
    {WM_ACTIVATE, HandleActivate, false, 0},
    {WM_PAINT, OnMainWindowPaint, false, 0},
    {WM_ERASEBKGND, nullptr, true, 0},  // the panel covers the whole window
    {WM_WINDOWPOSCHANGING, OnWindowPosChanging, true, 0},
    {WM_SYSCOMMAND, HandleSysCommand, false, 0},  // the window's own procedure still acts on it
    {WM_MOUSEWHEEL, HandleMouseWheel, true, 0},
    {WM_MOVING, nullptr, true, TRUE},             // the rectangle stays as proposed
    {Calendar::WM_APP_SECOND_INSTANCE, HandleSecondInstance, true, 0},
    {Calendar::WM_APP_EXIT_REQUEST, CmdExit, true, 0},
    {Calendar::WM_DESKTOP_REPAINT, OnDesktopRepaint, true, 0},
    {Calendar::WM_TRAY_CALLBACK, OnTrayCallback, false, 0},
};

// ---- events ----------------------------------------------------------------------------------

// Starts the hotkey's program with its arguments in its own folder; a failed start is ignored.
void HotkeyRunProgram(const std::wstring& parameters) {
    std::wstring program, arguments;
    SplitExternFileParam(parameters, program, arguments);
    std::wstring folder = ProgramFolder(program);
    LateApis::ShellExecuteW(nullptr, L"open", program.c_str(), arguments.c_str(), folder.empty() ? nullptr : folder.c_str(),
                            SW_SHOWNORMAL);
}

void OnRunProgram(IStreamData* stream) { HotkeyRunProgram(ReadString(stream)); }

void OnJumpToDate(IStreamData*) { Dialogs::DisplayCalendarJump(-1); }

// The four power actions differ only in their code.
template <uint32_t kAction>
void OnPowerAction(IStreamData* stream) {
    Dialogs::HotkeyPowerAction(kAction, ReadString(stream));
}

void OnShrinkCalendar(IStreamData*) { StepDisplayWidth(false); }
void OnEnlargeCalendar(IStreamData*) { StepDisplayWidth(true); }
// The date tip is stopped first: it would otherwise point at a moved cell.
void OnResetCalendarSize(IStreamData*) {
    StopDateTip();
    ResetDisplayWidth();
}

// The overlay shows while locked until 1.1 s after the last press; nothing on a minimised or
// maximised window.
void HotkeyTempUnlock(IStreamData*) {
    if (IsMinimisedOrMaximised(MainWindow())) return;
    ShowCtrlPanelWhileLocked(true);
    StartLockedPanelTimer();
}

// Without a way back no lock is taken, and the focus stays where it is.
void HotkeyToggleLock(IStreamData*) {
    if (IsLocked()) {
        SetLocked(false);
        UpdateLockMenuItem(false);
    } else if (IsLockAvailable()) {
        SetLocked(true);
        UpdateLockMenuItem(true);
    } else {
        return;
    }
    FocusMainBkg();
}

// The date tip is stopped first: its day may leave the panel.
void OnShowToday(IStreamData*) {
    StopDateTip();
    RedrawMonthView(true);
}
void OnPrevMonth(IStreamData*) { ShowPrevMonth(); }
void OnNextMonth(IStreamData*) { ShowNextMonth(); }
void OnPrevYear(IStreamData*) { ShowPrevYear(); }
void OnNextYear(IStreamData*) { ShowNextYear(); }
// The new day's month, then the new day's icon when one is shown.
void OnDateChanged(IStreamData*) {
    HandleDateChanged();
    // Renews a shown icon for the new day; one that is not shown stays away.
    if (IsTrayIconShown()) SetTrayIconVisible(true);
}

typedef void (*EventReaction)(IStreamData*);

struct EventRow {
    LONG code;
    EventReaction reaction;
};

const EventRow kEventRows[] = {
    {Calendar::TempUnlock, HotkeyTempUnlock},
    {Calendar::ShrinkCalendar, OnShrinkCalendar},
    {Calendar::EnlargeCalendar, OnEnlargeCalendar},
    {Calendar::ResetCalendarSize, OnResetCalendarSize},
    {Calendar::ShowToday, OnShowToday},
    {Calendar::PrevMonth, OnPrevMonth},
    {Calendar::NextMonth, OnNextMonth},
    {Calendar::PrevYear, OnPrevYear},
    {Calendar::NextYear, OnNextYear},
    {Calendar::ToggleLock, HotkeyToggleLock},
    {Calendar::RunProgram, OnRunProgram},
    {Calendar::JumpToDate, OnJumpToDate},
    {Calendar::PowerShutdown, OnPowerAction<Calendar::PowerShutdown>},
    {Calendar::PowerRestart, OnPowerAction<Calendar::PowerRestart>},
    {Calendar::PowerStandby, OnPowerAction<Calendar::PowerStandby>},
    {Calendar::PowerHibernate, OnPowerAction<Calendar::PowerHibernate>},
    {Calendar::DateChanged, OnDateChanged},
};

}  // namespace

LONG __stdcall NotifyEntryProc(LONG* code, VARIANT* stream) {
    if (!code) return 0;
    IDispatch* data = StreamOf(stream);
    if (*code == Calendar::WindowMessage) return DispatchWindowMessage(data);
    IStreamData* held = nullptr;
    if (!AsStreamData(data, &held)) return 0;
    for (const EventRow& row : kEventRows)
        if (row.code == *code) row.reaction(held);
    held->Release();
    return 0;
}

LONG DispatchWindowMessage(IDispatch* stream) {
    IStreamData* held = nullptr;
    if (!AsStreamData(stream, &held)) return 0;
    UINT message = static_cast<UINT>(ReadLong(held));
    WPARAM wParam = static_cast<WPARAM>(static_cast<ULONG>(ReadLong(held)));
    LPARAM lParam = static_cast<LPARAM>(ReadLong(held));
    LONG handledAddress = ReadLong(held);
    held->Release();
    for (const MessageRow& row : kMessageRows) {
        if (row.message != message) continue;
        if (row.reaction) row.reaction(wParam, lParam);
        SetHandledFlag(handledAddress, row.handled);
        return row.value;
    }
    return 0;
}

void SetHandledFlag(LONG address, bool flag) {
    if (address) *reinterpret_cast<unsigned char*>(static_cast<uintptr_t>(static_cast<ULONG>(address))) = flag ? 1 : 0;
}

void ShowSecondInstanceNotice() {
    RestoreMainWindow();
    if (!IsLocked()) {
        ShowShellMessage(L"当前应用程序已启动.", MB_OK);
        return;
    }
    if (ShowShellMessage(L"当前应用程序已启动,是否需要退出锁定状态?", MB_YESNO) != IDYES) return;
    SetLocked(false);
    UpdateLockMenuItem(false);
}

void SnapToWorkArea(LPARAM windowPos) {
    if (!IsAppStarted() || !windowPos) return;
    WINDOWPOS* proposed = reinterpret_cast<WINDOWPOS*>(windowPos);
    // A change that does not move the window carries no position to pull.
    if (proposed->flags & SWP_NOMOVE) return;
    RECT work, window, client;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    if (!GetWindowRect(proposed->hwnd, &window) || !GetClientRect(proposed->hwnd, &client)) return;
    ProposedPosition position = {proposed->x, proposed->y, proposed->cx, proposed->cy};
    // Without a new size the window keeps the one it has.
    if (proposed->flags & SWP_NOSIZE) {
        position.cx = window.right - window.left;
        position.cy = window.bottom - window.top;
    }
    const PixelRect present = {window.left, window.top, window.left + client.right, window.top + client.bottom};
    const PixelRect area = {work.left, work.top, work.right, work.bottom};
    ProposedPosition snapped = SnapToWorkAreaEdges(position, present, area);
    proposed->x = snapped.x;
    proposed->y = snapped.y;
}

}  // namespace Velmora
