/*
 * Holds the sinks that listen to one outgoing interface of a control, in two vectors that share an
 * index. Advise appends a pointer and its cookie, Unadvise erases both at the same place, and the
 * owner reads the list through Sinks() to fire its events. Each stored sink carries one reference,
 * taken by QueryInterface in Advise and given back by Unadvise or the destructor.
 */
#include "ConnectionPoint.h"

#include <olectl.h>

namespace Umbrix {

CConnectionPoint::~CConnectionPoint() {
    for (IUnknown* sink : m_sinks) sink->Release();
}

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = m_sinkIid;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    *container = m_owner;
    m_owner->AddRef();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    IUnknown* typed = nullptr;
    // The pointer kept is the one returned for m_sinkIid, not the caller's, so code that fires
    // events may static_cast a stored IUnknown to that interface.
    if (FAILED(sink->QueryInterface(m_sinkIid, reinterpret_cast<void**>(&typed))) || !typed)
        return CONNECT_E_CANNOTCONNECT;
    m_sinks.push_back(typed);
    m_cookies.push_back(m_nextCookie);
    *cookie = m_nextCookie++;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie) {
    for (size_t i = 0; i < m_cookies.size(); ++i) {
        if (m_cookies[i] != cookie) continue;
        IUnknown* sink = m_sinks[i];
        m_sinks.erase(m_sinks.begin() + static_cast<long>(i));
        m_cookies.erase(m_cookies.begin() + static_cast<long>(i));
        // Release can run the sink's own code, so both entries are gone before it is called.
        sink->Release();
        return S_OK;
    }
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (connections) *connections = nullptr;
    return E_NOTIMPL;
}

}  // namespace Umbrix
