// The settings dialog's operations over its window (module frmSettingsMain): loading and
// unloading the pages, page switching, the preview, OK, undo, reset, the colour-list mode
// switch and the batch command. The window procedure (frmSettings) calls them.
#pragma once
#include <windows.h>

#include "Dialog.h"
#include "SettingsController.h"
#include "frmSettings.h"

namespace Dialogs {

class SettingsDialog : public Forms::Dialog {
public:
    SettingsDialog() : Dialog(OnClose::Destroy) {}
    HWND Control(int id) { return m_form.Control(id); }

protected:
    DWORD Open() override;
};

SettingsDialog& TheSettingsDialog();
const SettingsHost& TheSettingsHost();
SettingsController& TheSettingsController();

Status LoadSettings();
void UnloadSettings();
Status ResetSettings();
void ShowSettingsPage(int index, bool force);
Status ApplySettings(bool preview);
void StartPreview();
void OnPreviewTimer();
void UndoPreview();
void SwitchColorMode();
void BatchEnablePriority();
// The font page's boxes: filled the first time page 2 shows.
void FillFontPage();

}  // namespace Dialogs
