// What the whole library shares: its instance, the count of live objects and locks, and the
// type library embedded in it.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace Umbrix {

HINSTANCE ModuleInstance();
void ObjectCreated();
void ObjectDestroyed();
void LockModule(bool lock);
bool CanUnload();

// The type information of one entry of the embedded type library (AddRef'd), or an error.
HRESULT LoadTypeInfo(REFGUID guid, ITypeInfo** info);

// The full path of this library, for registration.
HRESULT ModulePath(wchar_t* path, DWORD capacity);

}  // namespace Umbrix
