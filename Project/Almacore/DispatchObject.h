// IUnknown and IDispatch for one dual interface. Late-bound calls are carried out by the type
// library itself (ITypeInfo::Invoke), which converts the arguments, fills in optional ones from
// their default values and calls the interface through its vtable.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "ComModule.h"

namespace AlmacoreServer {

template <class Interface>
class CDispatchObject : public Interface {
public:
    // The count starts at 1, so whoever creates the object owns a reference and must release it,
    // even after a QueryInterface. The iid must be that of Interface, because both QueryInterface
    // and the type information rely on it.
    explicit CDispatchObject(const IID& iid) : m_references(1), m_iid(iid), m_typeInfo(nullptr) { ObjectCreated(); }
    virtual ~CDispatchObject() {
        if (m_typeInfo) m_typeInfo->Release();
        ObjectDestroyed();
    }
    CDispatchObject(const CDispatchObject&) = delete;
    CDispatchObject& operator=(const CDispatchObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // All three IIDs yield the same pointer, which keeps COM's identity rule that IUnknown
        // compares equal for one object.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, m_iid)) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    STDMETHODIMP_(ULONG) Release() override {
        LONG left = InterlockedDecrement(&m_references);
        // The count is kept in a local because m_references is gone once the object has deleted
        // itself.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        HRESULT result = EnsureTypeInfo();
        if (FAILED(result)) return result;
        // The caller gets a reference of its own; the cached one stays with the object until its
        // destructor.
        m_typeInfo->AddRef();
        *info = m_typeInfo;
        return S_OK;
    }
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        HRESULT result = EnsureTypeInfo();
        if (FAILED(result)) return result;
        return m_typeInfo->GetIDsOfNames(names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {
        // The iid parameter is reserved in IDispatch and has to be IID_NULL.
        if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        HRESULT status = EnsureTypeInfo();
        if (FAILED(status)) return status;
        // The cast matters: ITypeInfo::Invoke calls through the vtable of the pointer it gets,
        // which has to be the interface that the type information describes.
        return m_typeInfo->Invoke(static_cast<Interface*>(this), member, flags, parameters, result, exception,
                                  argumentError);
    }

private:
    // Each late-bound entry point goes through here before it touches m_typeInfo, which is null
    // until the first successful load.
    HRESULT EnsureTypeInfo() {
        if (m_typeInfo) return S_OK;
        return LoadInterfaceTypeInfo(m_iid, &m_typeInfo);
    }

    volatile LONG m_references;
    IID m_iid;
    ITypeInfo* m_typeInfo;  // loaded on the first late-bound call
};

}  // namespace AlmacoreServer
