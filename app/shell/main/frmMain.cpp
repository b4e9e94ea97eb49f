#include "frmMain.h"

#include <ole2.h>

#include "AppMain.h"
#include "AppMainMonth.h"
#include "CalendarFontColorDefine.h"
#include "MainPanelSmoothDraw.h"
#include "CoreInit.h"
#include "CoreThirdPartCtrlsReg.h"
#include "CtrlPanelMain.h"
#include "LockMode.h"
#include "frmMainBkg.h"
#include "ErrCodes.h"
#include "WindowsVer.h"
#include "common/WindowMessages.h"
#include "Twips.h"
#include "UmbrixIds.h"

namespace Velmora {
namespace {

const wchar_t kMainPanelClass[] = L"Velmora.picMainPanel";
const COLORREF kKeyColour = RGB(0x96, 0x96, 0x96);  // shown transparent once the window is layered

// Design values of the month view's labels (the run time applies the user's fonts and colours):
// transparent over the key colour; the Latin face with its own character set, the Chinese faces
// with GB2312.
const short kLatinCharset = 0;
const Forms::LabelDesign kDateDesign = {L"Arial", 10.5, false, Umbrix::AlignCenter, 0, true, 0, kKeyColour, 0x808080,
                                        kLatinCharset};
const Forms::LabelDesign kFestaDesign = {L"宋体", 10.5, false, Umbrix::AlignCenter, 0, true, 0, kKeyColour, 0x808080};
const Forms::LabelDesign kWeekdayDesign = {L"宋体", 10.5, true, Umbrix::AlignCenter, 0, true, 0, kKeyColour, 0x808080};
const Forms::LabelDesign kYearMonthDesign = {L"Arial", 14.25, true, Umbrix::AlignRight, 0, true, 0, kKeyColour,
                                             0x808080, kLatinCharset};
const Forms::LabelDesign kSuffixDesign = {L"宋体", 12, true, Umbrix::AlignCenter, 0, true, 0, kKeyColour, 0x808080};
// The panel's own font size: it draws no text, but as the first control with a font it is the
// reference of the font factor.
const double kPanelFontPoints = 9;

const wchar_t* const kWeekdayTexts[kWeekdays] = {L"日", L"一", L"二", L"三", L"四", L"五", L"六"};

#ifdef VELMORA_PUBLISHED
// The release build's month window has no border: that is what the release switch reads.
const DWORD kMainStyle = WS_POPUP | WS_CLIPCHILDREN;
#else
const DWORD kMainStyle = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
#endif

Forms::Form g_mainForm;
RECT g_lastRect = {0, 0, 0, 0};

void FillKeyColour(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(kKeyColour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
}

// The month panel draws the key colour, the today marker and every visible label (through the
// double buffer once it exists). A paint message that hands over a context is drawn into it;
// WM_PRINTCLIENT is answered so that a capture from another process sees what the screen shows.
LRESULT CALLBACK MainPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PRINTCLIENT:
        PrintMainPanel(window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        if (wParam) PrintMainPanel(window, reinterpret_cast<HDC>(wParam));
        else PaintMainPanel(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The labels' windows stay hidden: the panel draws them. Each keeps its id and text.
void RegisterPanelLabels() {
    std::vector<PanelLabel> labels;
    for (const Forms::ControlSpec& control : MainFormControls()) {
        OleHost::COleControlSite* site = g_mainForm.Label(control.id);
        if (!site) continue;
        if (HWND window = g_mainForm.Control(control.id)) ShowWindow(window, SW_HIDE);
        labels.push_back(
            {control.id, site, Forms::TwipsRectToPixels(control.left, control.top, control.width, control.height),
             false});
    }
    SetPanelLabels(labels);
}

LRESULT OnClose() {
    // The window's close (its system menu) is the unload: auto-start and registrations stay.
    if (!IsShuttingDown()) AppShutdown(ExitMode::Unload);
    return 0;
}

LRESULT OnEndSession(WPARAM ending) {
    if (ending && !IsShuttingDown()) AppShutdown(ExitMode::Unload);
    return 0;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        return OnClose();
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        return OnEndSession(wParam);
    case WM_MOVE:
    case WM_SIZE:
        RememberMainWindowPosition();
        return 0;
    case WM_PRINTCLIENT:
        FillKeyColour(window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_DESTROY:
        RemovePropW(window, kMonthShownProperty);
        RemovePropW(window, kStartupFinishedProperty);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance) {
    WNDCLASSW main = {};
    main.lpfnWndProc = MainWindowProc;
    main.hInstance = instance;
    main.hCursor = LoadCursor(nullptr, IDC_ARROW);
    main.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    main.lpszClassName = Calendar::kMainWindowClass;
    WNDCLASSW panel = {};
    panel.lpfnWndProc = MainPanelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursor(nullptr, IDC_ARROW);
    panel.lpszClassName = kMainPanelClass;
    return RegisterClassW(&main) && RegisterClassW(&panel);
}

Forms::ControlSpec Label(int id, int left, int top, int width, int height, const wchar_t* text,
                         const Forms::LabelDesign& design) {
    return {nullptr, id, kPicMainPanel, left, top, width, height, text, 0, 0, &design};
}

}  // namespace

Forms::ControlTable MainFormControls() {
    Forms::ControlTable table = {
        {kMainPanelClass, kPicMainPanel, 0, 0, 0, kMainDesignWidth, 3400, nullptr, WS_VISIBLE | WS_CLIPCHILDREN, 0,
         nullptr},
        {L"STATIC", kLblMainPanel, kPicMainPanel, 0, 0, kMainDesignWidth, 3400, nullptr, 0, 0, nullptr},
        {L"STATIC", kShpCurDay, kPicMainPanel, 0, 0, 0, 0, nullptr, 0, 0, nullptr},
        Label(kLblCurYear, 1885, 0, 930, 405, L"", kYearMonthDesign),
        Label(kLblYear, 2815, 60, 285, 285, L"年", kSuffixDesign),
        Label(kLblCurMonth, 3100, 0, 660, 405, L"", kYearMonthDesign),
        Label(kLblMonth, 3745, 60, 285, 285, L"月", kSuffixDesign),
    };
    for (int k = 0; k < kWeekdays; ++k)
        table.push_back(Label(kLblSun + k, 280 + 628 * k, 420, 375, 285, kWeekdayTexts[k], kWeekdayDesign));
    // Cell i lies in row i / 7 and column i % 7 (column 0 is Sunday).
    for (int i = 0; i < kMonthCells; ++i)
        table.push_back(Label(kLblDatesFirst + i, 92 + 628 * (i % 7), 705 + 510 * (i / 7), 750, 255, L"", kDateDesign));
    for (int i = 0; i < kMonthCells; ++i)
        table.push_back(
            Label(kLblFestasFirst + i, 32 + 628 * (i % 7), 960 + 510 * (i / 7), 870, 255, L"", kFestaDesign));
    return table;
}

DWORD CreateMainForm(HINSTANCE instance) {
    if (!RegisterClasses(instance)) return GetLastError();
    const Forms::FormSpec form = {Calendar::kMainWindowClass, L"松岩月笺", kMainDesignWidth, kMainDesignHeight, kMainStyle,
                                  WS_EX_TOOLWINDOW};
    DWORD status = g_mainForm.Create(form, MainFormControls(), instance, nullptr);
    if (status == 0) RegisterPanelLabels();
    return status;
}

bool IsScalableControl(const Forms::ControlSpec& control) { return control.id != kShpCurDay; }

double DesignFontSize(const Forms::ControlSpec& control) {
    if (control.label) return control.label->fontPoints;
    return control.id == kPicMainPanel ? kPanelFontPoints : -1;
}

HWND MainWindow() { return g_mainForm.Window(); }
Forms::Form& MainForm() { return g_mainForm; }

void MainFormInitialize() {
    // The common controls are not started here: only the dialogs use them, and they load them.
    OleInitialize(nullptr);
    CoreClient::InitWindowsVersions();
    // The control gate: without the shadow-label control there is no month window to build.
    if (CoreClient::RegisterThirdPartCtrls(CoreClient::kTrue) != 0) {
        // Windows 6.0 and later let no program register itself: the setup program must.
        CoreClient::ShowMsgBox(nullptr,
                               L"该软件在当前系统下不支持绿色运行,请先通过当前目录\r\n"
                               L"下的\"Kelvarn.exe\"程序安装后再使用,谢谢!",
                               MB_OK);
        ExitProcess(CoreClient::kClientFailure);
    }
    if (!CoreClient::blCtrlsRegistered) {
        // Before 6.0 the program registered the control itself, and still cannot create it.
        CoreClient::ShowMsgBox(nullptr,
                               L"加载Umbrix.ocx失败,请尝试通过当前目录\r\n"
                               L"下的\"Kelvarn.exe\"程序安装后再使用,谢谢!",
                               MB_OK);
        ExitProcess(CoreClient::kClientFailure);
    }
}

void MainFormLoad() {
    SetPanelLabelsVisible(false);
    AppStartup();
    RedrawMonthView(true);
    SetPanelLabelsVisible(true);
    if (IsLocked()) ShowCtrlPanelWhileLocked(false);
    else DisplayCtrlPanel(true, true);
    FocusMainBkg();
    AppStartupAfterMonthShown();
    SetPropW(MainWindow(), kStartupFinishedProperty, reinterpret_cast<HANDLE>(1));
}

void SetMainWindowStyle() {
    HWND window = MainWindow();
    SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_SYSMENU | WS_MINIMIZEBOX);
    HMENU menu = GetSystemMenu(window, FALSE);
    for (UINT command : {SC_MOVE, SC_RESTORE, SC_SIZE, SC_MAXIMIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

void LayoutMainPanel() {
    RECT client;
    GetClientRect(MainWindow(), &client);
    HWND panel = g_mainForm.Control(kPicMainPanel);
    // Flat and borderless, as large as the window's inside.
    SetWindowLongW(panel, GWL_STYLE, GetWindowLongW(panel, GWL_STYLE) & ~WS_BORDER);
    SetWindowLongW(panel, GWL_EXSTYLE, GetWindowLongW(panel, GWL_EXSTYLE) & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    SetWindowPos(panel, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    GetClientRect(panel, &client);
    SetWindowPos(g_mainForm.Control(kLblMainPanel), nullptr, 0, 0, client.right, client.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Every label of the month view lets the panel show through.
    for (int id : {kLblSun, kLblDatesFirst, kLblFestasFirst}) {
        int count = id == kLblSun ? kWeekdays : kMonthCells;
        for (int i = 0; i < count; ++i) Forms::SetLabelLong(g_mainForm.Label(id + i), Umbrix::kDispIdBackStyle, 0);
    }
    // The today marker: square in the flat style, rounded otherwise, in today's background colour.
    TodayMarker& marker = PanelTodayMarker();
    marker.square = IsFlatStyle();
    marker.fill = FontColorTable().m_dwCurDayBkgColor;
}

void RestoreMainWindow() {
    HWND window = MainWindow();
    if (IsIconic(window) || IsZoomed(window)) ShowWindow(window, SW_RESTORE);
    if (!IsLocked()) DisplayCtrlPanel(true, false);
}

void SetPanelLabelsVisible(bool show) {
    BeginPanelUpdate();
    for (int id : {kLblCurYear, kLblYear, kLblCurMonth, kLblMonth}) SetPanelLabelVisible(id, show);
    for (int i = 0; i < kWeekdays; ++i) SetPanelLabelVisible(kLblSun + i, show);
    for (int i = 0; i < kMonthCells; ++i) {
        SetPanelLabelVisible(kLblDatesFirst + i, show);
        SetPanelLabelVisible(kLblFestasFirst + i, show);
    }
    if (show) ShowWindow(MainWindow(), SW_SHOWNA);
    EndPanelUpdate();
    if (show) SetPropW(MainWindow(), kMonthShownProperty, reinterpret_cast<HANDLE>(1));
    else RemovePropW(MainWindow(), kMonthShownProperty);
    DisplayCtrlPanel(show, false);
}

void RememberMainWindowPosition() {
    HWND window = MainWindow();
    RECT rect;
    // A minimised window reports the parking place of icons, not a place to come back to.
    if (!window || IsIconic(window) || !GetWindowRect(window, &rect)) return;
    // Embedded in the desktop the window is a child: its place is taken in its parent's terms.
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    g_lastRect = rect;
}

RECT LastMainWindowRect() { return g_lastRect; }

}  // namespace Velmora
