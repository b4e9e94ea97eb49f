// The hotkey editor's window class and control ids, for the editor and for the tests that
// drive it from another process.
#pragma once

namespace Dialogs {

const wchar_t kHotkeyEditClass[] = L"Velmora.frmHotkeyEdit";

enum HotkeyEditControlId {
    idLblHotkeyType = 3300,
    idCmbHotkeyType,
    idFrameExternFile,
    idLblExternFile,
    idTxtExternFile,
    idPanelExternFile,
    idCmdExternFile,
    idLblExtraParam,
    idTxtExtraParam,
    idFrameTime,
    idLblTime,
    idCmbHour,
    idCmbMinute,
    idCmbSecond,
    idFrameHotkey,
    idLblHotkey,
    idTxtHotKey,
    idHotkeyEditOk,
    idHotkeyEditCancel,
    idLblHotkeyErrMsg,
};

}  // namespace Dialogs
