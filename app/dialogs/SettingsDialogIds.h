// The control ids of the settings dialog, for the dialog and for the tests that drive it.
#pragma once

namespace Dialogs {

enum SettingsControlId {
    idFrameMainList = 3100,
    idLstMain,
    idFrameSettings0,  // the five pages follow in order
    idFrameSettings1,
    idFrameSettings2,
    idFrameSettings3,
    idFrameSettings4,
    idChkAtDesktop,
    idChkShadowUse,
    idChkWestWeekNumUse,
    idChkRelayFestaFirst,
    idChkEnableEdgeArrow,
    idChkShowSysTrayIcon,
    idChkMinMemUse,
    idLblColorItems,
    idLstColors,
    idLblCHIFont,
    idCmbCHIFont,
    idLblDateFont,
    idCmbDateFont,
    idLblFontErrMsg,
    idLblPrioritys,
    idLstPriority,
    idPanelPriorityButtons,
    idCmdIncreasePriority,
    idCmdDecreasePriority,
    idPanelPriorityNote,
    idLblPriorityNote,
    idLblHotkeys,
    idLstHotkeys,
    idLblHotErrMsg,
    idSettingsOk,
    idSettingsCancel,
    // context menu items
    idMenuReset = 3200,
    idMenuEditColor,
    idMenuCommonOnly,
    idMenuIncreasePriority,
    idMenuDecreasePriority,
    idMenuBatchEnablePriority,
    idMenuEditHotkey,
    idMenuAddHotkey,
    idMenuDelHotkey,
};

const wchar_t kSettingsClass[] = L"VelmoraSettings";
const unsigned kPreviewTimerId = 1;

}  // namespace Dialogs
