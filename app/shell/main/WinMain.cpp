// Velmora.exe: the month window's life from its initialisation to the end of the process,
// which always comes from the shut-down.
#include <windows.h>

#include "CtrlPanelMain.h"
#include "frmInfoTip.h"
#include "frmMain.h"
#include "frmMainBkg.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Velmora::MainFormInitialize();
    DWORD status = Velmora::CreateMainBkg(instance);
    if (status == 0) status = Velmora::CreateMainForm(instance);
    if (status == 0) status = Velmora::CreateCtrlPanelForm(instance, Velmora::MainWindow());
    if (status == 0) status = Velmora::CreateInfoTipForms(instance);
    if (status != 0) return static_cast<int>(status);
    Velmora::MainFormLoad();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
