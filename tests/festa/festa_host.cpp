// The test host: an invisible main window on which the core is started (by ProgID, as the main
// program does), the festival dialogs set up over the core's year range, and the festival list
// window opened at once and on kOpenFestaSettings. WM_CLOSE ends it as the main program's
// shut-down does: the dialogs first, then the core.
#include <windows.h>

#include "Actions.h"
#include "CoreInit.h"
#include "CoreThirdPartCtrlsReg.h"
#include "FestaHost.h"
#include "GDIPlusImageLoader.h"
#include "RegServer.h"
#include "frmFestaSettings.h"

namespace {

HWND g_main = nullptr;

HWND MainWindow() { return g_main; }
void Nothing() {}

LONG __stdcall IgnoreCoreEvents(LONG*, VARIANT*) { return 0; }

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case FestaHost::kOpenFestaSettings: Dialogs::FestaSettingsDisplay(-1); return 0;
    case FestaHost::kCloseFestaSettings: Dialogs::FestaSettingsDisplay(0); return 0;
    case WM_CLOSE:
        Dialogs::ReleaseFestaSettings();
        ImageCache::EndImageCache();
        CoreClient::CoreFinalize(CoreClient::kFalse);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    OleInitialize(nullptr);
    WNDCLASSW main = {};
    main.lpfnWndProc = MainProc;
    main.hInstance = instance;
    main.lpszClassName = FestaHost::kMainClass;
    RegisterClassW(&main);
    g_main = CreateWindowExW(WS_EX_TOOLWINDOW, FestaHost::kMainClass, L"FestaHost", WS_POPUP, 0, 0, 10, 10, nullptr,
                             nullptr, instance, nullptr);
    // The core starts only where the shadow-label control is available, as in the main program.
    CoreClient::ClientStatus status = CoreClient::RegisterThirdPartCtrls(CoreClient::kTrue);
    if (status == 0) status = CoreClient::CoreInitialize(g_main, L"FestaHost", IgnoreCoreEvents);
    int32_t firstYear = 0, lastYear = 0;
    if (status == 0) status = CoreClient::GetSolarYearRange(firstYear, lastYear);
    if (status == 0) status = ImageCache::InitImageCache(CoreClient::ExecutableFolder());
    if (status == 0) status = Dialogs::InitFestaSettings(firstYear, lastYear, {MainWindow, Nothing, Nothing});
    if (status != 0) {
        // The status tells the driver which step failed: it is also the exit code.
        wchar_t text[64];
        wsprintfW(text, L"festa_host: start-up failed with %lu\n", static_cast<unsigned long>(status));
        WriteConsoleW(GetStdHandle(STD_ERROR_HANDLE), text, lstrlenW(text), nullptr, nullptr);
        CoreClient::CoreFinalize(CoreClient::kFalse);
        return static_cast<int>(status);
    }
    Dialogs::FestaSettingsDisplay(-1);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    OleUninitialize();
    return 0;
}
