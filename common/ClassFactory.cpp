/*
 * Hands object creation to m_creator and keeps no reference count of its own, passing each AddRef
 * and Release to m_lockModule instead.
 */
#include "common/ClassFactory.h"

namespace Calendar {

STDMETHODIMP CClassFactory::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CClassFactory::AddRef() {
    m_lockModule(true);
    return 2;
}

// The returned count is a constant and nothing is deleted here, so the factory's owner must
// outlive its users.
STDMETHODIMP_(ULONG) CClassFactory::Release() {
    m_lockModule(false);
    return 1;
}

STDMETHODIMP CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return m_creator(iid, object);
}

STDMETHODIMP CClassFactory::LockServer(BOOL lock) {
    m_lockModule(lock != FALSE);
    return S_OK;
}

}  // namespace Calendar
