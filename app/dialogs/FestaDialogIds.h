// Control ids and window classes of the festival dialogs, shared with the tests' driver.
#pragma once

namespace Dialogs {

const wchar_t kFestaEditClass[] = L"VelmoraFestaEdit";
const wchar_t kFestaSettingsClass[] = L"VelmoraFestaSettings";
const wchar_t kFestaSettingsCaption[] = L"松岩月笺:节日定制";

enum FestaEditIds {
    idFestaEditOk = 1,      // IDOK: Enter in the dialog
    idFestaEditCancel = 2,  // IDCANCEL: Escape
    idLblFestaName = 100,
    idTxtFestaName,
    idLblFestaFullName,
    idTxtFestaFullName,
    idLblFestaType,
    idCmbFestaType,
    idLblFestaDate,
    idFrameLunarFesta,
    idCmbLunarMonth,
    idCmbLunarDay,
    idFrameSolarFesta,
    idCmbMonth,
    idCmbDay,
    idFrameRelayFesta,
    idCmbRelayMonth,
    idCmbWeekSeq,
    idCmbWeekDay,
    idLblStartYear,
    idCmbStartYear,
    idLblErrMsg,
};

enum FestaSettingsIds {
    idFestaOk = 1,
    idFestaCancel = 2,
    idTxtSearchFrame = 200,
    idPicTextArea,
    idTxtSearch,
    idPicClear,
    idLstFestas,
};

// Commands of the context menu menuFestaList.
enum FestaMenuIds {
    idMenuDisplayFirst = 300,
    idMenuEdit,
    idMenuAdd,
    idMenuDelete,
    idMenuBatchEnable,
    idMenuImport,
    idMenuExport,
    idMenuReset,
};

}  // namespace Dialogs
