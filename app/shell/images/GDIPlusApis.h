// GDI+ loaded at run time. Windows 2000 has no gdiplus.dll unless the user installed Microsoft's
// redistributable, and a static import would keep the program from starting at all there, so
// the start-up could never say why. The library and its flat functions are looked up here; the
// types come from the system's headers.
#pragma once
#include <windows.h>
// The headers' C++ classes are never used (their inline calls would need the import library).
#include <gdiplus.h>

#include <cstdint>

namespace GdiPlus {

typedef Gdiplus::GpStatus Status;
typedef Gdiplus::GpImage Image;
typedef Gdiplus::GpGraphics Graphics;

const Status kOk = Gdiplus::Ok;
const Status kWrongState = Gdiplus::WrongState;

// The seven flat functions the program uses. A test may replace any of them (to count the
// calls) after the library has been loaded.
struct Apis {
    Status(WINAPI* Startup)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*, Gdiplus::GdiplusStartupOutput*);
    VOID(WINAPI* Shutdown)(ULONG_PTR);
    Status(WINAPI* LoadImageFromFile)(const WCHAR*, Image**);
    Status(WINAPI* DisposeImage)(Image*);
    Status(WINAPI* CreateFromHDC)(HDC, Graphics**);
    Status(WINAPI* DeleteGraphics)(Graphics*);
    Status(WINAPI* DrawImage)(Graphics*, Image*, Gdiplus::REAL, Gdiplus::REAL);
};

// The loaded functions; null when gdiplus.dll (or one of them) is missing. Loaded on first use,
// kept for the process's life (GDI+ must not be unloaded while a graphics object may exist).
Apis* LoadedApis();

// Starts GDI+ (version 1, no debug callback, its background thread and codecs on): WrongState
// when started already or when the library or a function is missing, else GdiplusStartup's status.
Status StartGdiPlus();
// GdiplusShutdown when started; the token is cleared.
void StopGdiPlus();
bool IsGdiPlusStarted();

}  // namespace GdiPlus
