// The class factory of a creatable class, one static object per class in the library that
// serves it.
#pragma once
#include <windows.h>
#include <unknwn.h>

namespace Calendar {

// Makes a new object of the class and queries it for `iid`.
typedef HRESULT (*ObjectCreator)(REFIID iid, void** object);
// Takes (true) or gives back (false) one lock on the library that serves the class.
typedef void (*ModuleLock)(bool lock);

// A static object with no count of its own: every reference to it, and every LockServer(TRUE),
// locks the module, so that a client holding a factory keeps the library loaded.
class CClassFactory : public IClassFactory {
public:
    CClassFactory(ObjectCreator creator, ModuleLock lockModule) : m_creator(creator), m_lockModule(lockModule) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    ObjectCreator m_creator;
    ModuleLock m_lockModule;
};

}  // namespace Calendar
