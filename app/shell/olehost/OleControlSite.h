// Our own small ActiveX container: one site per hosted control. It gives the control its client
// site before anything else, loads it from the form's saved design values (an IPropertyBag),
// answers the ambient properties (UserMode True: the form runs) and activates it in place in a
// parent window. It hears the control's property-change notifications and marks itself modified.
//
// Lifetime: the site and its control hold each other until Close(); call Close(), then Release().
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <functional>

#include "common/ComRef.h"

namespace OleHost {

class COleControlSite final : public IOleClientSite,
                        public IOleInPlaceSite,
                        public IOleControlSite,
                        public IDispatch,
                        public IPropertyNotifySink {
public:
    // Creates the control of clsid, sites it, loads it from designValues (or starts it new when
    // null) and activates it in place at rect (pixels, in parent's client area). A form that
    // makes many controls of one class passes that class's factory: each creation through
    // the system looks the class up in the registry again.
    static HRESULT Create(REFCLSID clsid, HWND parent, const RECT& rect, IPropertyBag* designValues,
                          COleControlSite** site, IClassFactory* factory = nullptr);

    // Deactivates the control, drops its site and lets it go. Safe to call twice.
    void Close();

    // The control's automation interface (no reference added), or null after Close().
    IDispatch* Control() const { return m_dispatch.Get(); }
    HRESULT PutProperty(DISPID id, const VARIANT& value);
    HRESULT PutPropertyRef(DISPID id, IDispatch* object);
    HRESULT GetProperty(DISPID id, VARIANT* value);

    // Moves and sizes the control (pixels, in the parent's client area).
    HRESULT Move(const RECT& rect);
    // Draws the control into any device context, e.g. an off-screen buffer.
    HRESULT Draw(HDC dc, const RECT& rect);
    // Saves the control's properties into a bag (every entry).
    HRESULT Save(IPropertyBag* bag);

    // Called with the DISPID of every property the control reports as changed.
    void SetChangeListener(std::function<void(DISPID)> listener) { m_listener = std::move(listener); }
    bool Modified() const { return m_modified; }
    void ClearModified() { m_modified = false; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    STDMETHODIMP GetContainer(IOleContainer** container) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL show) override;
    STDMETHODIMP RequestNewObjectLayout() override;

    // IOleWindow, IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT posRect,
                                  LPRECT clipRect, LPOLEINPLACEFRAMEINFO frameInfo) override;
    STDMETHODIMP Scroll(SIZE extent) override;
    STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override;
    STDMETHODIMP DeactivateAndUndo() override;
    STDMETHODIMP OnPosRectChange(LPCRECT posRect) override;

    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() override;
    STDMETHODIMP LockInPlaceActive(BOOL lock) override;
    STDMETHODIMP GetExtendedControl(IDispatch** control) override;
    STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
    STDMETHODIMP TranslateAccelerator(MSG* msg, DWORD modifiers) override;
    STDMETHODIMP OnFocus(BOOL gotFocus) override;
    STDMETHODIMP ShowPropertyFrame() override;

    // IDispatch: the ambient properties
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argError) override;

    // IPropertyNotifySink
    STDMETHODIMP OnChanged(DISPID id) override;
    STDMETHODIMP OnRequestEdit(DISPID id) override;

private:
    COleControlSite(HWND parent, const RECT& rect) : m_parent(parent), m_rect(rect) {}
    ~COleControlSite();
    HRESULT Start(REFCLSID clsid, IClassFactory* factory, IPropertyBag* designValues);
    HRESULT Invoke(DISPID id, WORD flags, VARIANT* argument, VARIANT* result);

    LONG m_refs = 1;
    HWND m_parent;
    RECT m_rect;
    Calendar::ComRef<IOleObject> m_object;
    Calendar::ComRef<IDispatch> m_dispatch;
    DWORD m_notifyCookie = 0;
    bool m_modified = false;
    std::function<void(DISPID)> m_listener;
};

}  // namespace OleHost
