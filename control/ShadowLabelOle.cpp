// The OLE interfaces a container uses to site, activate, size and draw the control.
#include "Module.h"
#include "ShadowLabel.h"
#include "UmbrixIds.h"

namespace Umbrix {

// ---- IOleObject -----------------------------------------------------------------------------

STDMETHODIMP CShadowLabel::SetClientSite(IOleClientSite* site) {
    // The site kept here is the one ActivateInPlace asks for the in-place interface. A site passed
    // to DoVerb is adopted only while this one is null.
    m_site.Share(site);
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetClientSite(IOleClientSite** site) {
    // With no site set, the caller gets null and S_OK, so success alone does not mean there is a
    // site. A non-null site carries a reference that the caller must release.
    if (!site) return E_POINTER;
    *site = m_site.Get();
    if (*site) (*site)->AddRef();
    return S_OK;
}

STDMETHODIMP CShadowLabel::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

STDMETHODIMP CShadowLabel::Close(DWORD) {
    // The save option is ignored, and nothing is saved here. Deactivation comes first, so the
    // window and the in-place site are already gone when the advise sinks hear of the close.
    InPlaceDeactivate();
    if (m_adviseHolder) m_adviseHolder->SendOnClose();
    return S_OK;
}

STDMETHODIMP CShadowLabel::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

STDMETHODIMP CShadowLabel::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    // An out pointer is cleared even on failure, as COM callers expect, so a caller never releases
    // a stale value.
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CShadowLabel::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

STDMETHODIMP CShadowLabel::GetClipboardData(DWORD, IDataObject** data) {
    if (data) *data = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CShadowLabel::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT posRect) {
    // The four activating verbs share one path, which on an already active control only moves it
    // to posRect, if given, and shows it again.
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:  // the control never takes UI activation
        return ActivateInPlace(site, parent, posRect);
    case OLEIVERB_HIDE:
        // The window is hidden, not destroyed, and the in-place site stays held, so the next
        // activating verb reuses both.
        if (m_window) ShowWindow(m_window, SW_HIDE);
        return S_OK;
    default:
        // This is a success code: a caller testing only with FAILED does not notice that the verb
        // was not carried out.
        return OLEOBJ_S_INVALIDVERB;
    }
}

// The verbs are read from the registry entry of the class, not from the switch in DoVerb, so the
// two have to be kept in step.
STDMETHODIMP CShadowLabel::EnumVerbs(IEnumOLEVERB** verbs) { return OleRegEnumVerbs(kClsidShadowLabel, verbs); }

STDMETHODIMP CShadowLabel::Update() { return S_OK; }
STDMETHODIMP CShadowLabel::IsUpToDate() { return S_OK; }

STDMETHODIMP CShadowLabel::GetUserClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = kClsidShadowLabel;
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetUserType(DWORD form, LPOLESTR* type) {
    return OleRegGetUserType(kClsidShadowLabel, form, type);
}

STDMETHODIMP CShadowLabel::SetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    // The extent is stored unrounded for GetExtent, while the layout works in twips. One inch is
    // 2540 HIMETRIC or 1440 twips, so a cx of 5080 gives a width of 2880.
    m_extent = *size;
    // resize: the inner width follows the extent (HIMETRIC to twips).
    m_widthTwips = MulDiv(size->cx, 1440, 2540);
    // Layout needs the new width, so it runs last. The window itself is not resized here;
    // SetObjectRects does that and derives the width again from pixels.
    Layout();
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP CShadowLabel::Advise(IAdviseSink* sink, DWORD* cookie) {
    // The holder is made on the first Advise, so every other user of it has to cope with null.
    if (!m_adviseHolder) {
        HRESULT hr = CreateOleAdviseHolder(m_adviseHolder.Receive());
        if (FAILED(hr)) return hr;
    }
    return m_adviseHolder->Advise(sink, cookie);
}

STDMETHODIMP CShadowLabel::Unadvise(DWORD cookie) {
    return m_adviseHolder ? m_adviseHolder->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP CShadowLabel::EnumAdvise(IEnumSTATDATA** advise) {
    if (!advise) return E_POINTER;
    *advise = nullptr;
    return m_adviseHolder ? m_adviseHolder->EnumAdvise(advise) : S_OK;
}

STDMETHODIMP CShadowLabel::GetMiscStatus(DWORD aspect, DWORD* status) {
    if (!status) return E_POINTER;
    *status = aspect == DVASPECT_CONTENT ? kMiscStatus : 0;
    return S_OK;
}

STDMETHODIMP CShadowLabel::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject ----------------------------------

STDMETHODIMP CShadowLabel::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = m_window;
    return m_window ? S_OK : E_FAIL;
}

STDMETHODIMP CShadowLabel::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP CShadowLabel::InPlaceDeactivate() {
    // DestroyWindow sends WM_NCDESTROY before it returns, and WindowProc then clears m_window as
    // well. The in-place site is told only after the window is gone, and is dropped after that
    // call. A second call finds both members empty and does nothing.
    if (m_window) DestroyWindow(m_window);
    m_window = nullptr;
    if (m_inPlaceSite) {
        m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite.Reset();
    }
    return S_OK;
}

STDMETHODIMP CShadowLabel::UIDeactivate() { return S_OK; }
STDMETHODIMP CShadowLabel::ReactivateAndUndo() { return E_NOTIMPL; }
// S_FALSE tells the container that the key was not used, so it goes on handling the message
// itself.
STDMETHODIMP CShadowLabel::TranslateAccelerator(LPMSG) { return S_FALSE; }
STDMETHODIMP CShadowLabel::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP CShadowLabel::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP CShadowLabel::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
STDMETHODIMP CShadowLabel::EnableModeless(BOOL) { return S_OK; }

// ---- IViewObject2 ---------------------------------------------------------------------------

STDMETHODIMP CShadowLabel::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                                BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!dc || !bounds) return E_INVALIDARG;
    RECT rect = {bounds->left, bounds->top, bounds->right, bounds->bottom};
    // Needs no window, so an inactive control can be drawn too. Unlike PaintWindow, this does not
    // ask a parent to paint beneath a transparent control; whatever is already in dc shows
    // through.
    DrawLabels(dc, rect);
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
    if (colors) *colors = nullptr;
    return S_FALSE;
}

STDMETHODIMP CShadowLabel::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }
STDMETHODIMP CShadowLabel::Unfreeze(DWORD) { return E_NOTIMPL; }

STDMETHODIMP CShadowLabel::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    m_viewAspects = aspects;
    m_viewFlags = flags;
    // There is one view sink: a new call replaces the previous one, and null ends the connection.
    m_viewSink.Share(sink);
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects) *aspects = m_viewAspects;
    if (flags) *flags = m_viewFlags;
    if (sink) {
        *sink = m_viewSink.Get();
        if (*sink) (*sink)->AddRef();
    }
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
    // Index and target device make no difference; both GetExtent overloads report the size last
    // set by the container.
    return GetExtent(aspect, size);
}

// ---- IOleControl ----------------------------------------------------------------------------

STDMETHODIMP CShadowLabel::GetControlInfo(CONTROLINFO* info) {
    if (!info) return E_POINTER;
    info->cb = sizeof(CONTROLINFO);
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP CShadowLabel::OnMnemonic(MSG*) { return E_NOTIMPL; }
STDMETHODIMP CShadowLabel::OnAmbientPropertyChange(DISPID) { return S_OK; }
STDMETHODIMP CShadowLabel::FreezeEvents(BOOL) { return S_OK; }

// ---- IConnectionPointContainer, IProvideClassInfo2 ------------------------------------------

STDMETHODIMP CShadowLabel::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (points) *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CShadowLabel::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    // Both connection points are members of the control, so nothing is allocated; the reference
    // added below belongs to the caller.
    if (IsEqualIID(iid, IID_IPropertyNotifySink)) *point = &m_propertyNotify;
    else if (IsEqualIID(iid, kDiidShadowLabelEvents)) *point = &m_events;
    else return CONNECT_E_NOCONNECTION;
    (*point)->AddRef();
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetClassInfo(ITypeInfo** info) { return LoadTypeInfo(kClsidShadowLabel, info); }

STDMETHODIMP CShadowLabel::GetGUID(DWORD kind, GUID* guid) {
    if (!guid) return E_POINTER;
    // Only the default event interface can be asked for. The id returned is one
    // FindConnectionPoint accepts, so a container can pass it straight on to connect its event
    // sink.
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *guid = GUID_NULL;
        return E_INVALIDARG;
    }
    *guid = kDiidShadowLabelEvents;
    return S_OK;
}

}  // namespace Umbrix
