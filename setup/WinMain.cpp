// Kelvarn.exe: the setup and uninstall program of the program folder.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "OnInstanceRunning.h"
#include "SetupRules.h"
#include "frmSetup.h"
#include "frmSetupMain.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    InitCommonControls();
    Kelvarn::InitWindowsVersions();
    // A second start leaves here before COM is initialised, so it has nothing to undo.
    if (!Kelvarn::CheckSingleInstance()) return 0;
    // The probe creates the components' objects in this thread's apartment.
    if (FAILED(CoInitialize(nullptr))) {
        Kelvarn::ReleaseSingleInstance();
        return 1;
    }
    if (Kelvarn::CreateSetupForm(instance) != 0) {
        Kelvarn::ReleaseSingleInstance();
        CoUninitialize();
        return 1;
    }
    Kelvarn::InitSetup();
    HWND window = Kelvarn::SetupWindow();
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    // GetMessage returns 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and the other dialog keys; a message it has consumed must not be dispatched
        // again.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // OnClose in setup/frmSetup.cpp has already released the mutex before destroying the window.
    CoUninitialize();
    return static_cast<int>(message.wParam);
}
