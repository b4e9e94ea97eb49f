/*
 * Hosts one in-process OLE control inside a parent window and acts as its client, in-place and
 * control site. Create builds the site and runs Start, which creates the control, loads or
 * initialises it, connects change notifications and activates it in place. From then on the owner
 * reads and writes properties by DISPID and moves, draws or saves the control, while the control
 * calls back through the site interfaces. Close undoes the connections, and after it these owner
 * calls answer E_UNEXPECTED.
 */
#include "OleControlSite.h"

#include <olectl.h>

#include <new>

namespace OleHost {

using Calendar::ComRef;

namespace {
// The screen's resolution, read once: a month window moves 81 controls at every width step.
struct ScreenResolution {
    // These values stay in use when no screen DC can be had or a capability comes back as zero.
    int x = 96, y = 96;
    ScreenResolution() {
        HDC screen = GetDC(nullptr);
        if (!screen) return;
        int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        if (dpiX > 0) x = dpiX;
        if (dpiY > 0) y = dpiY;
    }
};

SIZEL HimetricSizeOf(const RECT& rect) {
    static const ScreenResolution dpi;
    // HIMETRIC counts 2540 units to the inch, so 48 pixels at 96 dpi give 1270. MulDiv keeps a
    // 64-bit intermediate product and rounds.
    SIZEL size = {MulDiv(rect.right - rect.left, 2540, dpi.x), MulDiv(rect.bottom - rect.top, 2540, dpi.y)};
    return size;
}

HRESULT FindPropertyNotifyPoint(IUnknown* control, ComRef<IConnectionPoint>& point) {
    point.Reset();
    ComRef<IConnectionPointContainer> container;
    HRESULT hr =
        control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.Receive()));
    // A control without connection points is reported as a failure here; both callers treat that
    // as having no notifications to connect.
    if (FAILED(hr)) return hr;
    return container->FindConnectionPoint(IID_IPropertyNotifySink, point.Receive());
}
}  // namespace

HRESULT COleControlSite::Create(REFCLSID clsid, HWND parent, const RECT& rect, IPropertyBag* designValues,
                                COleControlSite** site) {
    if (!site) return E_POINTER;
    *site = nullptr;
    COleControlSite* created = new (std::nothrow) COleControlSite(parent, rect);
    if (!created) return E_OUTOFMEMORY;
    HRESULT hr = created->Start(clsid, designValues);
    if (FAILED(hr)) {
        // Start may have failed after the control took the site or the notification sink. Close
        // makes it let go of both before the creator's own reference is released.
        created->Close();
        created->Release();
        return hr;
    }
    *site = created;
    return S_OK;
}

// The order matters: a control that asks for its site first gets it before it loads, so that
// it can read the ambient properties while loading.
HRESULT COleControlSite::Start(REFCLSID clsid, IPropertyBag* designValues) {
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                  reinterpret_cast<void**>(m_object.Receive()));
    if (FAILED(hr)) return hr;
    // Starts at zero, so a control that does not report its status gets its site after loading.
    DWORD status = 0;
    m_object->GetMiscStatus(DVASPECT_CONTENT, &status);
    bool siteFirst = (status & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (siteFirst && FAILED(hr = m_object->SetClientSite(this))) return hr;

    // With design values the control must support IPersistPropertyBag, or creation fails rather
    // than dropping them.
    if (designValues) {
        ComRef<IPersistPropertyBag> persist;
        hr = m_object->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(persist.Receive()));
        if (FAILED(hr)) return hr;
        hr = persist->Load(designValues, nullptr);
    } else {
        ComRef<IPersistStreamInit> persist;
        // Without design values initialisation is optional: a control lacking this interface
        // leaves hr at its earlier success and goes on.
        if (SUCCEEDED(m_object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(persist.Receive()))))
            hr = persist->InitNew();
    }
    if (FAILED(hr)) return hr;
    if (!siteFirst && FAILED(hr = m_object->SetClientSite(this))) return hr;

    hr = m_object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(m_dispatch.Receive()));
    if (FAILED(hr)) return hr;
    ComRef<IConnectionPoint> point;
    // Connected after loading, so changes announced during the load do not mark the site as
    // modified. A control that offers no notifications is still hosted, but then OnChanged does
    // not run.
    if (SUCCEEDED(FindPropertyNotifyPoint(m_object.Get(), point)))
        point->Advise(static_cast<IPropertyNotifySink*>(this), &m_notifyCookie);
    SIZEL extent = HimetricSizeOf(m_rect);
    m_object->SetExtent(DVASPECT_CONTENT, &extent);
    // Activation calls back into this object for the window and the rectangle, so m_parent and
    // m_rect must be set by now. The extent goes in first, so the control knows its size when it
    // activates.
    return m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_parent, &m_rect);
}

void COleControlSite::Close() {
    // A second call does nothing, which lets the destructor call Close again after the owner has.
    if (!m_object) return;
    // Taken out first: what the control calls back during the close finds the site closed.
    ComRef<IOleObject> object = m_object;
    m_object.Reset();
    if (m_notifyCookie) {
        ComRef<IConnectionPoint> point;
        // Disconnected before the deactivation, so property changes during the shutdown do not
        // reach the listener. The cookie is zero when Advise was skipped or gave none.
        if (SUCCEEDED(FindPropertyNotifyPoint(object.Get(), point))) point->Unadvise(m_notifyCookie);
        m_notifyCookie = 0;
    }
    ComRef<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(inPlace.Receive()))))
        inPlace->InPlaceDeactivate();
    object->Close(OLECLOSE_NOSAVE);
    // Makes the control give up its reference on this site; the two would otherwise keep each
    // other alive.
    object->SetClientSite(nullptr);
    m_dispatch.Reset();
}

// A control holding its client site keeps the count above zero, so an owner calls Close before its
// last Release, as Create does on failure.
COleControlSite::~COleControlSite() { Close(); }

HRESULT COleControlSite::Invoke(DISPID id, WORD flags, VARIANT* argument, VARIANT* result) {
    if (!m_dispatch) return E_UNEXPECTED;
    DISPID named = DISPID_PROPERTYPUT;
    // An argument means a property put, which IDispatch expects as one argument named
    // DISPID_PROPERTYPUT. A get passes no arguments and no names.
    DISPPARAMS params = {argument, argument ? &named : nullptr, argument ? 1u : 0u, argument ? 1u : 0u};
    EXCEPINFO exception = {};
    HRESULT hr = m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception, nullptr);
    if (hr == DISP_E_EXCEPTION) {
        // The control's own error code, as a caller of the property sees it.
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        if (FAILED(exception.scode)) hr = exception.scode;
    }
    // The caller of Invoke owns these strings. They are null when no exception was reported, which
    // SysFreeString accepts.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

HRESULT COleControlSite::PutProperty(DISPID id, const VARIANT& value) {
    // A shallow copy, because the call needs a non-const argument. The caller still owns the
    // contents, so it is not cleared here.
    VARIANT argument = value;
    return Invoke(id, DISPATCH_PROPERTYPUT, &argument, nullptr);
}

HRESULT COleControlSite::PutPropertyRef(DISPID id, IDispatch* object) {
    VARIANT argument;
    V_VT(&argument) = VT_DISPATCH;
    // The pointer is borrowed for the call without AddRef, so the variant must not be cleared; a
    // control that keeps the object takes its own reference.
    V_DISPATCH(&argument) = object;
    return Invoke(id, DISPATCH_PROPERTYPUTREF, &argument, nullptr);
}

HRESULT COleControlSite::GetProperty(DISPID id, VARIANT* value) {
    if (!value) return E_POINTER;
    // The old contents are overwritten without being freed, so the caller passes a variant that
    // owns nothing and clears it afterwards.
    VariantInit(value);
    return Invoke(id, DISPATCH_PROPERTYGET, nullptr, value);
}

HRESULT COleControlSite::Move(const RECT& rect) {
    if (!m_object) return E_UNEXPECTED;
    // Kept for GetWindowContext, which reports this rectangle when the control asks for its place.
    m_rect = rect;
    SIZEL extent = HimetricSizeOf(rect);
    m_object->SetExtent(DVASPECT_CONTENT, &extent);
    ComRef<IOleInPlaceObject> inPlace;
    HRESULT hr = m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(inPlace.Receive()));
    if (FAILED(hr)) return hr;
    // Position and clip rectangle are the same, so the control is not clipped inside its own
    // bounds.
    return inPlace->SetObjectRects(&m_rect, &m_rect);
}

HRESULT COleControlSite::Draw(HDC dc, const RECT& rect) {
    if (!m_object) return E_UNEXPECTED;
    ComRef<IViewObject> view;
    HRESULT hr = m_object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(view.Receive()));
    if (FAILED(hr)) return hr;
    RECTL bounds = {rect.left, rect.top, rect.right, rect.bottom};
    // The index -1 draws the whole content. The rectangle is in the logical coordinates of the DC,
    // which need not belong to the control's window.
    return view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
}

HRESULT COleControlSite::Save(IPropertyBag* bag) {
    if (!m_object) return E_UNEXPECTED;
    ComRef<IPersistPropertyBag> persist;
    HRESULT hr = m_object->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(persist.Receive()));
    if (FAILED(hr)) return hr;
    // The first TRUE lets the control clear its own modified state; the second asks for all
    // properties, including those still at their defaults.
    hr = persist->Save(bag, TRUE, TRUE);
    // A failed save leaves the flag set, so the change still counts as unsaved.
    if (SUCCEEDED(hr)) m_modified = false;
    return hr;
}

// ---- IUnknown -------------------------------------------------------------------------------

STDMETHODIMP COleControlSite::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Each cast picks the base whose method table matches the requested interface; returning a
    // plain this would hand out the wrong one. IUnknown resolves to the same base on every query,
    // as COM identity requires, and IOleWindow is served by the interface derived from it.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *object = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
        *object = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(iid, IID_IOleControlSite)) *object = static_cast<IOleControlSite*>(this);
    else if (IsEqualIID(iid, IID_IDispatch)) *object = static_cast<IDispatch*>(this);
    else if (IsEqualIID(iid, IID_IPropertyNotifySink)) *object = static_cast<IPropertyNotifySink*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef() { return InterlockedIncrement(&m_refs); }

STDMETHODIMP_(ULONG) COleControlSite::Release() {
    LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    // The count is returned from the local copy, since the members are gone once the object has
    // deleted itself.
    return refs;
}

// ---- IOleClientSite -------------------------------------------------------------------------

STDMETHODIMP COleControlSite::SaveObject() { return S_OK; }

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    // The out pointer is cleared even on refusal, so a caller that ignores the result does not use
    // a stale value.
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    // Tells the control that it has no container object to enumerate or lock.
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::ShowObject() { return S_OK; }
STDMETHODIMP COleControlSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

// ---- IOleInPlaceSite ------------------------------------------------------------------------

STDMETHODIMP COleControlSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = m_parent;
    return S_OK;
}

STDMETHODIMP COleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
// Agreement here is what lets the activation started by DoVerb in Start go ahead.
STDMETHODIMP COleControlSite::CanInPlaceActivate() { return S_OK; }
STDMETHODIMP COleControlSite::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP COleControlSite::OnUIActivate() { return S_OK; }

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT posRect, LPRECT clipRect, LPOLEINPLACEFRAMEINFO frameInfo) {
    // The controls hosted here never take UI activation: no frame or document window is offered.
    if (frame) *frame = nullptr;
    if (document) *document = nullptr;
    // The control gets the rectangle last set by Start or Move, with no smaller clip area.
    if (posRect) *posRect = m_rect;
    if (clipRect) *clipRect = m_rect;
    if (frameInfo) {
        frameInfo->fMDIApp = FALSE;
        // The parent window stands as the frame, with no accelerator table to consult.
        frameInfo->hwndFrame = m_parent;
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP COleControlSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP COleControlSite::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::DeactivateAndUndo() { return E_NOTIMPL; }

// A control asking for a new place gets it through Move, which updates the stored rectangle and
// extent and then confirms with SetObjectRects.
STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT posRect) { return posRect ? Move(*posRect) : E_POINTER; }

// ---- IOleControlSite ------------------------------------------------------------------------

STDMETHODIMP COleControlSite::OnControlInfoChanged() { return S_OK; }
STDMETHODIMP COleControlSite::LockInPlaceActive(BOOL) { return S_OK; }

STDMETHODIMP COleControlSite::GetExtendedControl(IDispatch** control) {
    if (control) *control = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::TransformCoords(POINTL*, POINTF*, DWORD) { return E_NOTIMPL; }
// S_FALSE says the site did not use the key, so the control goes on processing it.
STDMETHODIMP COleControlSite::TranslateAccelerator(MSG*, DWORD) { return S_FALSE; }
STDMETHODIMP COleControlSite::OnFocus(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::ShowPropertyFrame() { return E_NOTIMPL; }

// ---- IDispatch: ambient properties ----------------------------------------------------------

STDMETHODIMP COleControlSite::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

// The form runs: UserMode is True. Every other ambient property is left to the control's default.
STDMETHODIMP COleControlSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                     EXCEPINFO*, UINT*) {
    // DISP_E_MEMBERNOTFOUND is the answer on which a control falls back to its own default, so
    // calls and puts get it as well as unknown ids.
    if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (id != DISPID_AMBIENT_USERMODE) return DISP_E_MEMBERNOTFOUND;
    if (!result) return E_POINTER;
    VariantInit(result);
    V_VT(result) = VT_BOOL;
    V_BOOL(result) = VARIANT_TRUE;
    return S_OK;
}

// ---- IPropertyNotifySink --------------------------------------------------------------------

STDMETHODIMP COleControlSite::OnChanged(DISPID id) {
    // Set before the listener runs, so a listener that saves through Save ends with the flag
    // cleared. The id can be DISPID_UNKNOWN when several properties changed at once.
    m_modified = true;
    if (m_listener) m_listener(id);
    return S_OK;
}

// S_OK permits the pending change; S_FALSE would forbid it.
STDMETHODIMP COleControlSite::OnRequestEdit(DISPID) { return S_OK; }

}  // namespace OleHost
