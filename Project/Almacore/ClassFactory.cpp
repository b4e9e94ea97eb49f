/*
 * Hands out the library's two class factories and lets each create its objects. GetClassObjectOf
 * picks a static factory by CLSID, and the client then calls CreateInstance on it, which forwards
 * to the creator function given at construction. The factories keep no count of their own:
 * references and server locks both go into the module's lock count, which CanUnloadModule tests.
 */
#include "ClassFactory.h"

#include "AlmacoreIds.h"
#include "CAlmCore.h"
#include "CStreamData.h"
#include "ComModule.h"

namespace AlmacoreServer {

namespace {

typedef HRESULT (*Creator)(REFIID iid, void** object);

// One static factory per class. A reference to a factory locks the module, so that a client
// holding a factory keeps the library loaded.
class CClassFactory : public IClassFactory {
public:
    explicit CClassFactory(Creator creator) : m_creator(creator) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        // The factory is a static object that no Release deletes, so the returned counts are
        // constants and only the module lock changes.
        LockModule();
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override {
        UnlockModule();
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return m_creator(iid, object);
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock) {
            LockModule();
        } else {
            UnlockModule();
        }
        return S_OK;
    }

private:
    Creator m_creator;
};

CClassFactory g_almCoreFactory(&CAlmCore::Create);
CClassFactory g_streamDataFactory(&CStreamData::Create);

}  // namespace

HRESULT GetClassObjectOf(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // QueryInterface takes the reference, so a successful answer already holds one module lock
    // until the client's Release; an unsupported iid takes none.
    if (IsEqualCLSID(clsid, AlmacoreIds::kClsidAlmCore)) return g_almCoreFactory.QueryInterface(iid, object);
    if (IsEqualCLSID(clsid, AlmacoreIds::kClsidStreamData)) return g_streamDataFactory.QueryInterface(iid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace AlmacoreServer
