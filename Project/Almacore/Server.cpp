// The library's four exports (undecorated through Almacore.def).
#include <windows.h>
#include <objbase.h>

#include "ClassObjects.h"
#include "ComModule.h"
#include "Registration.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // DllMain does nothing for threads, so the notifications for their start and end are switched
    // off.
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    return TRUE;
}

// S_FALSE tells COM to keep the library loaded.
STDAPI DllCanUnloadNow() { return AlmacoreServer::CanUnloadModule() ? S_OK : S_FALSE; }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
    return AlmacoreServer::GetClassObjectOf(clsid, iid, object);
}

// If the path can't be found, it is empty and RegisterServer fails before writing anything.
STDAPI DllRegisterServer() { return AlmacoreServer::RegisterServer(AlmacoreServer::ThisModulePath()); }

STDAPI DllUnregisterServer() { return AlmacoreServer::UnregisterServer(); }

}
