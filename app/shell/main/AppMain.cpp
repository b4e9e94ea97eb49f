#include "AppMain.h"

#include <algorithm>
#include <string>

#include "AppMainMonth.h"
#include "CalendarJump.h"
#include "CalSysTrayIconMain.h"
#include "CalendarFontColorDefine.h"
#include "CoreInit.h"
#include "ErrCodes.h"
#include "FrmMainBkgTransparent.h"
#include "FrmMainScaleFunction.h"
#include "MainPanelSmoothDraw.h"
#include "MainWindowWidth.h"
#include "CoreSteps.h"
#include "CoreThirdPartCtrlsReg.h"
#include "CtrlPanelMain.h"
#include "LockMode.h"
#include "LockTip.h"
#include "frmInfoTip.h"
#include "GDIPlusImageLoader.h"
#include "InstanceMapping.h"
#include "About.h"
#include "PowerCtrl.h"
#include "RegServer.h"
#include "SettingsDialogLink.h"
#include "Rounding.h"
#include "Twips.h"
#include "frmMain.h"
#include "frmMainBkg.h"
#include "frmFestaEdit.h"
#include "frmHotkeyEdit.h"
#include "frmFestaSettings.h"

namespace Velmora {
namespace {

bool g_appStarted = false;
bool g_shuttingDown = false;
bool g_asyncExitRequested = false;
ExitMode g_asyncExitMode = ExitMode::Unload;
bool g_flatStyle = false;
int32_t g_maxDisplayWidth = 0;
int32_t g_minDisplayWidth = 0;
PublishSettings g_publish = {false, 50, 0x80000, false};

// ---- start-up steps that live here -----------------------------------------------------------

Status StepApplyPublishSettings() {
    ApplyPublishSettings(MainWindow());
    return 0;
}

Status StepInitFontColorDefaults() {
    InitFontColorDefaults();
    return 0;
}

Status StepSetMainWindowStyle() {
    SetMainWindowStyle();
    return 0;
}

Status StepMakeMainWindowTransparent() { return MakeMainWindowTransparent(); }

// Another instance runs: it has been told, and this start ends without a message. A mapping
// that cannot be made does not stop the start.
Status StepCheckRunningInstance() {
    bool first = true;
    CheckRunningInstance(MainWindow(), first);
    if (!first) AppShutdown(ExitMode::Unload);
    return 0;
}

// The images of the menu, the dialogs and the tray, from the program folder's Images\: GDI+
// started here, the files decoded after the first paint (the month draws none of them).
Status StepInitImageCache() { return ImageCache::StartImageCache(CoreClient::ExecutableFolder()); }
Status StepLoadImages() { return ImageCache::LoadAllImages(CoreClient::ExecutableFolder()); }

Status StepInitTrayIcon() { return InitTrayIcon(StartupAppConfig()); }

Status StepInitMainBkg() { return InitMainBkg(); }

// After the festival lists were stored: the month on show again, with the stored lists.
void RedrawShownMonth() { RedrawMonthView(false); }

// The festival list window and its editor, over the core's year range.
Status StepInitFestaSettings() {
    const Dialogs::FestaSettingsHost host = {MainWindow, RestoreMainWindow, RedrawShownMonth};
    return Dialogs::InitFestaSettings(GetMinSolarYear(), GetMaxSolarYear(), host);
}

Status StepInitInfoTip() { return InitInfoTip(MainWindow()); }

// The way back from lock mode, also handed to the lock hint, which keeps its own copy.
Status StepChooseUnlockMethod() {
    Dialogs::SetUnlockHotkey(ChooseUnlockMethod());
    return 0;
}

// The jump dialog keeps the year range; it never stops the start-up.
Status StepInitCalendarJump() {
    Dialogs::InitCalendarJump(GetMinSolarYear(), GetMaxSolarYear());
    return 0;
}

Status StepInitCtrlPanel() { return InitCtrlPanel(StartupAppConfig()); }

// The popup menu was built with the overlay, before its icons were decoded: it is built again
// with them, its lock item as the lock stands.
Status StepGiveMenuItsIcons() {
    Status status = RebuildPopupMenu();
    if (status == 0) UpdateLockMenuItem(IsLocked());
    return status;
}

Status StepAlignCtrlPanelAndLock() {
    AlignCtrlPanel();
    ApplyLockState(StartupDisplayStatus());
    return 0;
}

Status StepLayoutMainPanel() {
    LayoutMainPanel();
    return 0;
}

// Half the screen at most; a tenth of the design width at least (the window still has it here).
Status StepSetWidthLimits() {
    RECT window;
    GetWindowRect(MainWindow(), &window);
    g_maxDisplayWidth = RoundHalfEven(Forms::PixelsToTwipsX(GetSystemMetrics(SM_CXSCREEN)) / 2.0);
    g_minDisplayWidth = RoundHalfEven(Forms::PixelsToTwipsX(window.right - window.left) / 10.0);
    return 0;
}

Status StepInitScaleInfo() { return InitScaleInfo() ? 0 : CoreClient::kClientFailure; }

// Made once, for the widest window: half the screen, or a wider saved width the window will take.
Status StepCreatePanelBuffer() {
    int32_t width = std::max(g_maxDisplayWidth, UsableSavedWidth(StartupDisplayStatus().m_dwDisplayWidth));
    return CreatePanelBuffer(MainForm().Control(kPicMainPanel), width, HeightForWidth(width));
}

Status StepApplyDisplayWidth() {
    ApplyDisplayWidth(StartupDisplayStatus());
    return 0;
}

// The month view takes the year range and the colours; its enable list is step 18.
Status StepInitMonthView() {
    InitMonthView(GetMinSolarYear(), GetMaxSolarYear(), StartupDisplayStatus().m_stFontColorDesc);
    return 0;
}

Status StepApplyFestaEnableList() {
    ApplyFestaEnableList(StartupDisplayStatus());
    return 0;
}

// A label that refuses a property is logged by the step itself; the start goes on.
Status StepApplyFontColors() {
    ApplyFontColors(StartupDisplayStatus());
    return 0;
}

// What a failing step shows. A step that shows its own message, or never fails, has none.
enum class OnFailure {
    ShowWithStatus,     // the message, then the status number
    ShowWithoutStatus,  // the message alone
    OwnMessage,         // the step shows its own message (or never fails)
};

struct StartupStep {
    int number;  // the step of the start-up sequence this operation belongs to
    Status (*run)();
    OnFailure onFailure;
    const wchar_t* message;
    // One status of some steps has a message of its own, shown without the number.
    Status specialStatus;
    const wchar_t* specialMessage;
};

// The start-up in its fixed order.
const StartupStep kStartupSteps[] = {
    {1, StepApplyPublishSettings, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {2, StepInitFontColorDefaults, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {3, StepSetMainWindowStyle, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {3, StepMakeMainWindowTransparent, OnFailure::ShowWithStatus, L"设置主窗口透明失败,错误码:", 0, nullptr},
    {4, StepCheckRunningInstance, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {5, StepCoreInitialize, OnFailure::ShowWithStatus, L"初始化Almacore失败,错误码:", CoreClient::kCoreObjectsNotCreated,
     L"加载Almacore.dll失败,请尝试通过当前目录\r\n下的\"Kelvarn.exe\"程序安装后再使用,谢谢!"},
    {6, StepLoadSettings, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {7, StepDecideFlatStyle, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {8, StepCheckActiveDesktop, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {9, StepRegisterHotkeys, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {10, StepGetSolarYearRange, OnFailure::ShowWithStatus, L"获取阳历年份范围失败,错误码:", 0, nullptr},
    {11, StepInitImageCache, OnFailure::ShowWithStatus, L"图片资源管理模块初始化失败,错误码:",
     ImageCache::kGdiPlusNotStarted, L"GDI+启动失败,系统中可能缺少GDIPlus.dll文件"},
    {12, StepInitTrayIcon, OnFailure::ShowWithStatus, L"系统托盘图标模块初始化失败,错误码:", 0, nullptr},
    {12, StepInitMainBkg, OnFailure::ShowWithStatus, L"主窗口后台窗口初始化失败,错误码:", 0, nullptr},
    {12, StepInitInfoTip, OnFailure::ShowWithStatus, L"信息提示窗口初始化失败,错误码:", 0, nullptr},
    {13, StepChooseUnlockMethod, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {14, StepLayoutMainPanel, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {14, StepInitScaleInfo, OnFailure::ShowWithoutStatus, L"初始主窗口缩放信息失败", 0, nullptr},
    {14, StepSetWidthLimits, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {14, StepCreatePanelBuffer, OnFailure::ShowWithStatus, L"创建主面板双缓存失败,错误码:", 0, nullptr},
    {15, StepInitCalendarJump, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {16, StepApplyDisplayWidth, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {16, StepApplyFontColors, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {16, StepInitMonthView, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {17, StepInitCtrlPanel, OnFailure::ShowWithStatus, L"控制板窗口初始化失败,错误码:", 0, nullptr},
    {17, StepAlignCtrlPanelAndLock, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {18, StepApplyFestaEnableList, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {19, StepSetAutoStart, OnFailure::OwnMessage, nullptr, 0, nullptr},
};

// The start-up's work that the month on the screen does not wait for, in its order: the menu's
// and the dialogs' images decoded (and the menu given its icons), the festival list window and
// its editor made. Neither shows anything before the user opens the menu or a dialog, and
// nothing between the first paint and the message loop reads them.
const StartupStep kStepsAfterMonthShown[] = {
    {11, StepLoadImages, OnFailure::OwnMessage, nullptr, 0, nullptr},
    {15, StepInitFestaSettings, OnFailure::ShowWithStatus, L"初始化节日定制窗口失败,错误码:", 0, nullptr},
    {17, StepGiveMenuItsIcons, OnFailure::ShowWithStatus, L"控制板窗口初始化失败,错误码:", 0, nullptr},
};

void ShowStepFailure(const StartupStep& step, Status status) {
    if (step.specialMessage && status == step.specialStatus) {
        ShowShellMessage(step.specialMessage, MB_OK);
        return;
    }
    switch (step.onFailure) {
    case OnFailure::ShowWithStatus:
        ShowShellMessage((std::wstring(step.message) + std::to_wstring(status)).c_str(), MB_OK);
        break;
    case OnFailure::ShowWithoutStatus:
        ShowShellMessage(step.message, MB_OK);
        break;
    case OnFailure::OwnMessage:
        break;
    }
}

// ---- shut-down -------------------------------------------------------------------------------

// The modules' ends, in their fixed order; each does nothing for a module that never started.
void (*const kModuleEnds[])() = {
    CloseSettingsDialog,  // first: its flags file is written through the core
    Dialogs::EndHotkeyEdit,
    EndCtrlPanel,
    Dialogs::ReleaseFestaSettings,
    Dialogs::ReleaseCalendarJump,
    FreePanelBuffer,
    EndInfoTip,
    EndMainBkg,
    EndTrayIcon,
    ImageCache::EndImageCache,
};

// Every form of the program, released in this order.
void UnloadAllForms() {
    ClearPanelLabels();
    DestroyCtrlPanelForm();
    MainForm().Destroy();
    if (MainBkgWindow()) DestroyWindow(MainBkgWindow());
    DestroyInfoTipForms();
    Dialogs::UnloadLockTip();
    Dialogs::DisplayAbout(0);
    Dialogs::DisplayPowerCtrl(0, 0, 0);
}

}  // namespace

void AppStartup() {
    for (const StartupStep& step : kStartupSteps) {
        Status status = step.run();
        if (status == 0) continue;
        ShowStepFailure(step, status);
        AppShutdown(ExitMode::Explicit, status);
    }
    RestoreMainWindow();
    RememberMainWindowPosition();
    g_appStarted = true;
}

void AppStartupAfterMonthShown() {
    for (const StartupStep& step : kStepsAfterMonthShown) {
        Status status = step.run();
        if (status == 0) continue;
        // As a failure inside the start-up: the display status is not saved at this exit.
        g_appStarted = false;
        ShowStepFailure(step, status);
        AppShutdown(ExitMode::Explicit, status);
    }
}

void AppShutdown(ExitMode mode, Status exitCode) {
    if (g_shuttingDown) return;
    g_shuttingDown = true;
    if (mode == ExitMode::Explicit) TurnAutoStartOffAtExit();
    if (g_appStarted) SaveDisplayStatusAtExit();
    for (void (*end)() : kModuleEnds) end();
    FinalizeCoreAtExit(mode);
    CloseInstanceMapping();
    g_appStarted = false;
    UnloadAllForms();
    OleUninitialize();
    ResumeRestartedCopy();
    ExitProcess(exitCode);
}

void RequestAsyncShutdown(ExitMode mode) {
    if (g_shuttingDown) return;
    g_asyncExitMode = mode;
    g_asyncExitRequested = true;
    StartAsyncShutdownTimer();
}

void RunAsyncShutdown() {
    if (g_asyncExitRequested) AppShutdown(g_asyncExitMode);
}

bool IsShuttingDown() { return g_shuttingDown; }
bool IsAppStarted() { return g_appStarted; }
bool IsFlatStyle() { return g_flatStyle; }
void SetFlatStyle(bool flat) { g_flatStyle = flat; }
bool IsPublished() { return g_publish.published; }
HWND GetMsgOwnerHwnd() { return CtrlPanelWindow() ? CtrlPanelWindow() : MainWindow(); }
bool IsModalEditorVisible() {
    return Dialogs::IsFestaEditVisible() || Dialogs::IsLockTipVisible() || Dialogs::IsHotkeyEditVisible();
}
int32_t GetMaxDisplayWidth() { return g_maxDisplayWidth; }
int32_t GetMinDisplayWidth() { return g_minDisplayWidth; }

int ShowShellMessage(const wchar_t* text, UINT type) {
    return CoreClient::ShowMsgBox(GetMsgOwnerHwnd(), text, type);
}

void ApplyPublishSettings(HWND mainWindow) {
    const LONG borders = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;
    if (GetWindowLongW(mainWindow, GWL_STYLE) & borders) {
        g_publish = {false, 50, WS_EX_LAYERED, false};
    } else {
        // The release build: the month window lets the mouse through to the overlay.
        g_publish = {true, 5, WS_EX_LAYERED | WS_EX_TRANSPARENT, true};
    }
    CoreClient::blUnregisterAtExit = g_publish.unregisterAtExit;
}

const PublishSettings& GetPublishSettings() { return g_publish; }

}  // namespace Velmora
