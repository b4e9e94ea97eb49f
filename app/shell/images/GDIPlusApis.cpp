/*
 * Loads the GDI+ functions at run time and starts and stops the library through them. LoadedApis
 * makes the single load attempt and hands out the shared function table; StartGdiPlus and
 * StopGdiPlus go through it. The token from start-up is also the record of whether GDI+ is
 * running.
 */
#include "GDIPlusApis.h"

namespace GdiPlus {
namespace {

ULONG_PTR g_token = 0;
Apis g_apis;
// Set before the attempt, so a failed load is remembered and not repeated.
bool g_loadTried = false;
bool g_loaded = false;

template <typename Function>
bool Find(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

bool LoadAll() {
    HMODULE library = LoadLibraryW(L"gdiplus.dll");
    if (!library) return false;
    // The chain stops at the first missing function and may leave the table partly filled;
    // LoadedApis then returns null, so callers do not receive it.
    bool all = Find(library, "GdiplusStartup", g_apis.Startup) && Find(library, "GdiplusShutdown", g_apis.Shutdown) &&
               Find(library, "GdipLoadImageFromFile", g_apis.LoadImageFromFile) &&
               Find(library, "GdipDisposeImage", g_apis.DisposeImage) &&
               Find(library, "GdipCreateFromHDC", g_apis.CreateFromHDC) &&
               Find(library, "GdipDeleteGraphics", g_apis.DeleteGraphics) &&
               Find(library, "GdipDrawImage", g_apis.DrawImage);
    if (!all) FreeLibrary(library);
    return all;
}

Status CallStartup() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    // The output argument may be null because the background thread is not suppressed. The token
    // is stored only on success, so a failed start can be tried again.
    Status status = g_apis.Startup(&token, &input, nullptr);
    if (status == kOk) g_token = token;
    return status;
}

}  // namespace

Apis* LoadedApis() {
    if (!g_loadTried) {
        g_loadTried = true;
        g_loaded = LoadAll();
    }
    return g_loaded ? &g_apis : nullptr;
}

Status StartGdiPlus() {
    if (g_token) return kWrongState;
    // A library or function that cannot be found is the error of the call itself.
    if (!LoadedApis()) return kWrongState;
    return CallStartup();
}

void StopGdiPlus() {
    if (g_token && LoadedApis()) g_apis.Shutdown(g_token);
    // Clearing the token makes a second stop harmless and lets GDI+ be started again.
    g_token = 0;
}

bool IsGdiPlusStarted() { return g_token != 0; }

}  // namespace GdiPlus
