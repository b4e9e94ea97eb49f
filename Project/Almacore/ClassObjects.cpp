/*
 * Serves the class objects of the two creatable classes through the shared
 * Calendar::CClassFactory, each built from a creator function and this module's lock function.
 */
#include "ClassObjects.h"

#include "AlmacoreIds.h"
#include "CAlmCore.h"
#include "CStreamData.h"
#include "ComModule.h"
#include "common/ClassFactory.h"

namespace AlmacoreServer {

namespace {

// Folds the module's separate lock and unlock calls into the single function that the shared
// factory's constructor takes.
void LockThisModule(bool lock) {
    if (lock) {
        LockModule();
    } else {
        UnlockModule();
    }
}

Calendar::CClassFactory g_almCoreFactory(&CAlmCore::Create, &LockThisModule);
Calendar::CClassFactory g_streamDataFactory(&CStreamData::Create, &LockThisModule);

}  // namespace

HRESULT GetClassObjectOf(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualCLSID(clsid, AlmacoreIds::kClsidAlmCore)) return g_almCoreFactory.QueryInterface(iid, object);
    if (IsEqualCLSID(clsid, AlmacoreIds::kClsidStreamData)) return g_streamDataFactory.QueryInterface(iid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace AlmacoreServer
