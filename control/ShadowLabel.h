// The shadow label: a windowed control that shows one text twice, a shadow copy in its own colour
// 20 twips right of and below the text. Its properties live in the container's property bag.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>

#include "common/ComRef.h"
#include "ConnectionPoint.h"
#include "Umbrix.h"  // _ShadowLabel, generated from Umbrix.idl

namespace Umbrix {

using Calendar::ComRef;

// One of the two windowless text labels the control is made of; it sizes itself to its text.
struct TextLabel {
    std::wstring caption;
    OLE_COLOR foreColor = 0;
    bool visible = true;
    long left = 0, top = 0;       // twips inside the control
    long width = 0, height = 0;   // twips, fitted to the caption in the current font
};

class CShadowLabel final : public _ShadowLabel,
                     public IOleObject,
                     public IOleInPlaceObject,
                     public IOleInPlaceActiveObject,
                     public IViewObject2,
                     public IOleControl,
                     public IPersistPropertyBag,
                     public IPersistStreamInit,
                     public IConnectionPointContainer,
                     public IProvideClassInfo2,
                     public ISupportErrorInfo {
public:
    // Makes a new control, runs its initialisation and queries it for iid.
    static HRESULT Create(REFIID iid, void** object);
    static void UnregisterWindowClass();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch, served from the embedded type library
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argError) override;

    // _ShadowLabel
    STDMETHODIMP get_Text(BSTR* value) override;
    STDMETHODIMP put_Text(BSTR value) override;
    STDMETHODIMP get_BackColor(OLE_COLOR* value) override;
    STDMETHODIMP put_BackColor(OLE_COLOR value) override;
    STDMETHODIMP get_Font(IFontDisp** value) override;
    STDMETHODIMP putref_Font(IFontDisp* value) override;
    STDMETHODIMP get_ForeColor(OLE_COLOR* value) override;
    STDMETHODIMP put_ForeColor(OLE_COLOR value) override;
    STDMETHODIMP get_ShadowColor(OLE_COLOR* value) override;
    STDMETHODIMP put_ShadowColor(OLE_COLOR value) override;
    STDMETHODIMP get_Alignment(::Alignment* value) override;
    STDMETHODIMP put_Alignment(::Alignment value) override;
    STDMETHODIMP get_BackStyle(::BackStyle* value) override;
    STDMETHODIMP put_BackStyle(::BackStyle value) override;
    STDMETHODIMP get_ShadowYOffset(LONG* value) override;
    STDMETHODIMP get_ShadowXOffset(LONG* value) override;
    STDMETHODIMP get_ShowShadow(VARIANT_BOOL* value) override;
    STDMETHODIMP put_ShowShadow(VARIANT_BOOL value) override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
    STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;
    STDMETHODIMP DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent,
                        LPCRECT posRect) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override;
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** advise) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE* palette) override;

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT posRect, LPCRECT clipRect) override;
    STDMETHODIMP ReactivateAndUndo() override;
    STDMETHODIMP TranslateAccelerator(LPMSG msg) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
    STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame) override;
    STDMETHODIMP EnableModeless(BOOL enable) override;

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target, HDC targetDc, HDC dc,
                      LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR),
                      ULONG_PTR contArg) override;
    STDMETHODIMP GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target, HDC targetDc,
                             LOGPALETTE** colors) override;
    STDMETHODIMP Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
    STDMETHODIMP Unfreeze(DWORD freeze) override;
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, LPSIZEL size) override;

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG* msg) override;
    STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
    STDMETHODIMP FreezeEvents(BOOL freeze) override;

    // IPersist, IPersistPropertyBag, IPersistStreamInit
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    STDMETHODIMP InitNew() override;
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP Load(LPSTREAM stream) override;
    STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

    // Called by the font's change notification.
    void OnFontChanged();

private:
    CShadowLabel();
    ~CShadowLabel();

    // Lifecycle of the control.
    void Initialise();
    void Show();
    void Layout();
    // The label's rectangle taken without moving its window.
    void TakeObjectRect(const RECT& posRect);
    void NotifyChanged(DISPID id);
    void Redraw();

    // The font: g_font, the object whose change notification the control listens to.
    HRESULT AttachFont(IFont* font);
    void DetachFont();
    void ApplyFontToLabels();
    void FitLabels();
    void SetCaption(const wchar_t* text, size_t length);
    LRESULT CopyCaption(wchar_t* buffer, size_t capacity) const;
    HFONT CreateDrawingFont() const;
    HFONT DrawingFont() const;
    void DropDrawingFont();
    void FitLabel(TextLabel& label) const;

    // Drawing: the background, then the shadow, then the text over it.
    void DrawLabels(HDC dc, const RECT& bounds) const;
    void DrawLabel(HDC dc, const RECT& bounds, const TextLabel& label) const;
    void PaintWindow(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HRESULT ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT posRect);

    LONG m_refs = 1;
    ComRef<ITypeInfo> m_typeInfo;

    TextLabel m_label;   // lblLabel, drawn over
    TextLabel m_shadow;  // lblShadow, drawn first
    ComRef<IFont> m_font;
    mutable HFONT m_drawingFont = nullptr;  // g_font as GDI draws it; made again after a change
    ComRef<IPropertyNotifySink> m_fontSink;
    DWORD m_fontCookie = 0;
    OLE_COLOR m_backColor;
    short m_backStyle;
    long m_alignment = 0;
    bool m_showShadow = false;
    bool m_dirty = false;

    ComRef<IOleClientSite> m_site;
    ComRef<IOleInPlaceSite> m_inPlaceSite;
    ComRef<IOleAdviseHolder> m_adviseHolder;
    ComRef<IAdviseSink> m_viewSink;
    DWORD m_viewAspects = 0, m_viewFlags = 0;
    SIZEL m_extent;            // HIMETRIC, as the container set it
    long m_widthTwips = 0;     // the inner width the layout works with
    HWND m_window = nullptr;
    bool m_painting = false;   // a parent painting its background may paint its children again
    RECT m_posRect = {0, 0, 0, 0};

    CConnectionPoint m_propertyNotify;
    CConnectionPoint m_events;
};

}  // namespace Umbrix
