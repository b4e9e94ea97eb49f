// The class objects of the two creatable classes.
#pragma once
#include <windows.h>
#include <unknwn.h>

namespace AlmacoreServer {

// DllGetClassObject: the factory of AlmCore or StreamData queried for `iid`.
HRESULT GetClassObjectOf(REFCLSID clsid, REFIID iid, void** object);

}  // namespace AlmacoreServer
