// One outgoing interface of a control: the sinks that containers advised, by cookie.
// The point lives inside its control and counts its references on the control.
#pragma once
#include <ocidl.h>

#include <vector>

namespace Umbrix {

class CConnectionPoint : public IConnectionPoint {
public:
    CConnectionPoint(IConnectionPointContainer* owner, REFIID sinkIid) : m_owner(owner), m_sinkIid(sinkIid) {}
    ~CConnectionPoint();
    CConnectionPoint(const CConnectionPoint&) = delete;
    CConnectionPoint& operator=(const CConnectionPoint&) = delete;

    // Every advised sink, each queried for the sink interface when it was advised.
    const std::vector<IUnknown*>& Sinks() const { return m_sinks; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_owner->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_owner->Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    IConnectionPointContainer* m_owner;
    IID m_sinkIid;
    std::vector<IUnknown*> m_sinks;  // parallel to m_cookies
    std::vector<DWORD> m_cookies;
    DWORD m_nextCookie = 1;
};

}  // namespace Umbrix
