// The real core in this process under Wine without registration: Almacore.dll loaded by path
// and its objects made through the client's creation seam, started on a plain hidden window.
#pragma once
#include <windows.h>

#include <string>

#include "AlmacoreIds.h"
#include "CoreInit.h"
#include "CoreThirdPartCtrlsReg.h"

namespace CoreFromLibrary {

inline HMODULE& Library() {
    static HMODULE library = nullptr;
    return library;
}

inline HRESULT CreateFromLibrary(const wchar_t* progId, REFIID iid, void** object) {
    auto getClassObject = reinterpret_cast<HRESULT(__stdcall*)(REFCLSID, REFIID, void**)>(
        GetProcAddress(Library(), "DllGetClassObject"));
    if (!getClassObject) return E_FAIL;
    const CLSID& clsid = lstrcmpW(progId, AlmacoreIds::kProgIdAlmCore) == 0 ? AlmacoreIds::kClsidAlmCore
                                                                             : AlmacoreIds::kClsidStreamData;
    IClassFactory* factory = nullptr;
    HRESULT result = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(result)) return result;
    result = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    return result;
}

inline LRESULT CALLBACK PlainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
inline LONG __stdcall IgnoreEvents(LONG*, VARIANT*) { return 0; }

inline HWND& HostWindow() {
    static HWND window = nullptr;
    return window;
}

// The core's status, or 1 when the library did not load. The core's program folder is this
// executable's.
inline CoreClient::ClientStatus Start(const std::string& libraryPath, const wchar_t* product) {
    CoInitialize(nullptr);
    Library() = LoadLibraryA(libraryPath.c_str());
    if (!Library()) return 1;
    CoreClient::SetCoreObjectCreator(&CreateFromLibrary);
    CoreClient::blCtrlsRegistered = true;  // the program's control gate is not what runs here
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.lpszClassName = L"AlmCoreFromLibraryHost";
    RegisterClassW(&windowClass);
    HostWindow() = CreateWindowExW(0, L"AlmCoreFromLibraryHost", product, WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                   nullptr, nullptr, nullptr);
    return CoreClient::CoreInitialize(HostWindow(), product, &IgnoreEvents);
}

inline void End() {
    CoreClient::CoreFinalize(CoreClient::kFalse);
    DestroyWindow(HostWindow());
    CoUninitialize();
}

}  // namespace CoreFromLibrary
