// The library's entry points, its class factory and the counts that decide when it unloads.
#include "Module.h"
#include "TextMeasure.h"

#include <olectl.h>

#include "common/ClassFactory.h"
#include "Registration.h"
#include "ShadowLabel.h"
#include "UmbrixIds.h"

namespace Umbrix {

namespace {
HINSTANCE g_instance = nullptr;
LONG g_objects = 0;
LONG g_locks = 0;
ITypeLib* g_typeLib = nullptr;  // loaded on first use, released when the last object goes

Calendar::CClassFactory g_factory(&CShadowLabel::Create, &LockModule);
}  // namespace

HINSTANCE ModuleInstance() { return g_instance; }

void ObjectCreated() { InterlockedIncrement(&g_objects); }

void ObjectDestroyed() {
    // The count reaching zero drops the cached library; a control created later makes LoadTypeInfo
    // load it again.
    if (InterlockedDecrement(&g_objects) == 0 && g_typeLib) {
        g_typeLib->Release();
        g_typeLib = nullptr;
    }
}

void LockModule(bool lock) {
    if (lock) InterlockedIncrement(&g_locks);
    else InterlockedDecrement(&g_locks);
}

bool CanUnload() { return g_objects == 0 && g_locks == 0; }

HRESULT ModulePath(wchar_t* path, DWORD capacity) {
    DWORD length = GetModuleFileNameW(g_instance, path, capacity);
    // A path that does not fit is cut off and the returned length equals the capacity, so this
    // test catches truncation as well as failure. With MAX_PATH, 260, the longest accepted path
    // has 259 characters.
    if (length == 0 || length >= capacity) return E_FAIL;
    return S_OK;
}

HRESULT LoadTypeInfo(REFGUID guid, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    // A control's constructor counts the object before Initialise comes here, so the cached
    // library is released only after that control has gone.
    if (!g_typeLib) {
        wchar_t path[MAX_PATH];
        HRESULT hr = ModulePath(path, MAX_PATH);
        if (FAILED(hr)) return hr;
        // REGKIND_NONE loads the library without writing to the registry; registering is left to
        // RegisterServer.
        hr = LoadTypeLibEx(path, REGKIND_NONE, &g_typeLib);
        if (FAILED(hr)) return hr;
    }
    return g_typeLib->GetTypeInfoOfGuid(guid, info);
}

}  // namespace Umbrix

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // ModulePath, and through it registration and type library loading, depends on this
        // handle.
        Umbrix::g_instance = instance;
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        // Windows does not remove a DLL's window classes when the DLL unloads, and one left behind
        // would point to a window procedure that is no longer mapped.
        Umbrix::CShadowLabel::UnregisterWindowClass();
        Umbrix::ReleaseMeasuringDc();
    }
    return TRUE;
}

STDAPI DllCanUnloadNow() { return Umbrix::CanUnload() ? S_OK : S_FALSE; }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, Umbrix::kClsidShadowLabel)) return CLASS_E_CLASSNOTAVAILABLE;
    return Umbrix::g_factory.QueryInterface(iid, object);
}

STDAPI DllRegisterServer() { return Umbrix::RegisterServer(); }
STDAPI DllUnregisterServer() { return Umbrix::UnregisterServer(); }

}
