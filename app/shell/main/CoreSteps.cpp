#include "CoreSteps.h"

#include "Actions.h"
#include "CoreInit.h"
#include "HotkeyTexts.h"
#include "InstanceMapping.h"
#include "NotifyEntry.h"
#include "Twips.h"
#include "WindowsVer.h"
#include "frmMain.h"

namespace Velmora {
namespace {

// The records the start-up reads once; later steps apply them.
CoreClient::AppConfig g_appConfig = {};
CoreClient::DisplayStatus g_displayStatus = {};
int32_t g_minSolarYear = 0;
int32_t g_maxSolarYear = 0;

void ShowWithStatus(const wchar_t* text, Status status) {
    ShowShellMessage((std::wstring(text) + std::to_wstring(status)).c_str(), MB_OK);
}

bool CoreFileNameOf(const std::wstring& path, std::wstring& name) {
    return CoreClient::GetPathFileName(path, CoreClient::kTrue, name) == 0;
}

}  // namespace

Status StepCoreInitialize() {
    return CoreClient::CoreInitialize(MainWindow(), ExecutableBaseName(), NotifyEntryProc);
}

Status StepLoadSettings() {
    Status status = CoreClient::GetAppConfig(g_appConfig, CoreClient::kFalse);
    if (status != 0) {
        ShowWithStatus(L"恢复应用程序配置信息失败,错误码:", status);
        return status;
    }
    status = CoreClient::GetDisplayStatus(g_displayStatus, CoreClient::kFalse);
    if (status != 0) ShowWithStatus(L"恢复应用程序显示状态失败,错误码:", status);
    return status;
}

// Flat when the user asks for it, and always after Windows 7, whose successors draw flat.
Status StepDecideFlatStyle() {
    SetFlatStyle(g_appConfig.m_blFlatStyleUse != 0 ||
                 CoreClient::IsVersionGreater(CoreClient::GetWindowsVersion(), CoreClient::g_verWin7));
    return 0;
}

// Windows 2000 draws an embedded window properly only with Active Desktop on: advice, no more.
Status StepCheckActiveDesktop() {
    if (!CoreClient::IsVersionEqual(CoreClient::GetWindowsVersion(), CoreClient::g_verWin2000)) return 0;
    CoreClient::VBool on = CoreClient::kTrue;
    if (CoreClient::IsActiveDesktopOn(on) == 0 && !on)
        ShowShellMessage(L"当前系统桌面未启用Active Desktop,建议Window 2000用户\r\n"
                         L"启用该选项，否则程序嵌入桌面后可能无法正常显示",
                         MB_OK);
    return 0;
}

// Hotkeys taken by other programs are listed in one message; the start goes on regardless. A
// failure that names no hotkey is not the user's to solve: it goes to the log.
Status StepRegisterHotkeys() {
    CoreClient::HotkeyFailResult result = CoreClient::ReapplyHotkeys(CoreClient::kTrue);
    if (result.status == 0) return 0;
    int32_t failed = CoreClient::SafeUpperBoundHotkeyFailRows(result.rows);
    if (failed == 0) {
        CoreClient::CoreLogWrite(L"ReapplyHotkeys failed at start-up, status " + std::to_wstring(result.status));
        return 0;
    }
    std::wstring text = L"下列热键已被其他应用程序占用:\r\n\r\n";
    for (int32_t i = 1; i <= failed; ++i) {
        const CoreClient::HotkeyFailRow& row = result.rows[i];
        text += GetHotkeyConflictLine(row.m_lngModifiers, row.m_lngVirtualKey, row.m_lngActionCode,
                                      row.m_strParameters, CoreFileNameOf) +
                L"\r\n";
    }
    text += L"\r\n请通过\"设置->热键设置\"页面换用其他无冲突热键解决此问题.\r\n";
    ShowShellMessage(text.c_str(), MB_OK);
    return 0;
}

Status StepGetSolarYearRange() { return CoreClient::GetSolarYearRange(g_minSolarYear, g_maxSolarYear); }

Status StepSetAutoStart() {
    CoreClient::SetAutoStart(CoreClient::kTrue);
    return 0;
}

void TurnAutoStartOffAtExit() {
    Status status = CoreClient::SetAutoStart(CoreClient::kFalse);
    // A core that never started (2003) has no entry to remove.
    if (status != 0 && status != CoreClient::kCoreNotReady) ShowWithStatus(L"取消启动项设置失败,错误码:", status);
}

// The place and width the window last had (kept as it moved), the lock state, into the stored
// display status.
Status SaveDisplayStatusAtExit() {
    CoreClient::DisplayStatus status = {};
    Status result = CoreClient::GetDisplayStatus(status, CoreClient::kFalse);
    if (result != 0) return result;
    RestoreMainWindow();
    const RECT last = LastMainWindowRect();
    status.m_iPosX = last.left;
    status.m_iPosY = last.top;
    status.m_blLocked = IsLocked() ? CoreClient::kTrue : CoreClient::kFalse;
    status.m_dwDisplayWidth = static_cast<uint32_t>(Forms::PixelsToTwipsX(last.right - last.left));
    return CoreClient::SaveDisplayStatus(status);
}

// The core's end takes the opposite sense of the mode: True for the explicit exit, which also
// unregisters before Vista.
void FinalizeCoreAtExit(ExitMode mode) {
    CoreClient::CoreFinalize(mode == ExitMode::Explicit ? CoreClient::kTrue : CoreClient::kFalse);
}

std::wstring ProgramFolder(const std::wstring& program) {
    std::wstring folder;
    if (CoreClient::GetPathFolder(program, folder) != 0) folder.clear();
    return folder;
}

const CoreClient::DisplayStatus& StartupDisplayStatus() { return g_displayStatus; }
const CoreClient::AppConfig& StartupAppConfig() { return g_appConfig; }
int32_t GetMinSolarYear() { return g_minSolarYear; }
int32_t GetMaxSolarYear() { return g_maxSolarYear; }

}  // namespace Velmora
