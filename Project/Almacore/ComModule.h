// The library's module state: how many objects and server locks keep it loaded, and the type
// information of its interfaces, read from the type library embedded in this module.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace AlmacoreServer {

void ObjectCreated();
void ObjectDestroyed();
void LockModule();
void UnlockModule();
long LiveObjectCount();

// True when no object, no lock and no running core (its window subclassing and scheduler
// thread run code of this library) keeps the library in use.
bool CanUnloadModule();

// The file this code is linked into (the library, or a test program that links the layer).
HMODULE ThisModule();
std::wstring ThisModulePath();

// The type information of one interface of the embedded type library; the caller releases it.
HRESULT LoadInterfaceTypeInfo(REFIID iid, ITypeInfo** info);

}  // namespace AlmacoreServer
