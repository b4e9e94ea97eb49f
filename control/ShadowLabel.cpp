// The control's object: creation, IUnknown, dispatch, the properties and the layout.
#include "ShadowLabel.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "Module.h"
#include "ShadowLabelLayout.h"
#include "UmbrixIds.h"

namespace Umbrix {

namespace {
const wchar_t kDefaultCaption[] = L"ShadowLabel1";
// The high byte 0x80 marks a system colour, with its index in the low byte: 0x0F is index 15, the
// button face. kWhite has no such mark and is a plain colour value.
const OLE_COLOR kButtonFace = 0x8000000F;
const OLE_COLOR kButtonText = 0x80000012;  // a label's own text colour
const OLE_COLOR kWhite = 0x00FFFFFF;
const short kOpaque = 1;
// A twip is 1/1440 inch, so at 96 dpi this is 320 by 240 pixels.
const long kDefaultWidthTwips = 4800, kDefaultHeightTwips = 3600;

// Listens to g_font's change notification; the control clears the owner before it lets go.
class CFontChangeSink final : public IPropertyNotifySink {
public:
    explicit CFontChangeSink(CShadowLabel* owner) : m_owner(owner) {}
    // The font may hold the sink longer than the control lives. Once the owner is null, a late
    // OnChanged does nothing.
    void Disconnect() { m_owner = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyNotifySink)) {
            *object = static_cast<IPropertyNotifySink*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is kept in a local because m_refs cannot be read after the delete.
        LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0) delete this;
        return refs;
    }
    STDMETHODIMP OnChanged(DISPID) override {
        // The DISPID is ignored: whichever attribute changed, the labels are measured and placed
        // afresh.
        if (m_owner) m_owner->OnFontChanged();
        return S_OK;
    }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

private:
    LONG m_refs = 1;
    CShadowLabel* m_owner;
};

// Attaches an "Overflow" description to the calling thread for clients that ask for error details.
// If any step of that fails, the caller still gets the error code, just without the text.
HRESULT RaiseOverflow() {
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(kIidShadowLabel);
        create->SetSource(const_cast<LPOLESTR>(kProgId));
        create->SetDescription(const_cast<LPOLESTR>(L"Overflow"));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return CTL_E_OVERFLOW;
}

// A property get's answer: the value into the caller's out parameter.
template <class T, class V>
HRESULT Answer(T* out, V value) {
    if (!out) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
}

// An inch is 2540 HIMETRIC units or 1440 twips. MulDiv multiplies in 64 bits and rounds: 4800
// twips give 8466.67, stored as 8467, and 3600 give exactly 6350.
long HimetricFromTwips(long twips) { return MulDiv(twips, 2540, 1440); }
}  // namespace

CShadowLabel::CShadowLabel()
    : m_backColor(kButtonFace), m_backStyle(kOpaque), m_propertyNotify(this, IID_IPropertyNotifySink),
      m_events(this, kDiidShadowLabelEvents) {
    // Counted here and uncounted in the destructor, so the library stays loaded for as long as the
    // object exists.
    ObjectCreated();
    m_extent.cx = HimetricFromTwips(kDefaultWidthTwips);
    m_extent.cy = HimetricFromTwips(kDefaultHeightTwips);
    m_widthTwips = kDefaultWidthTwips;
    m_label.caption = kDefaultCaption;
    m_label.foreColor = kWhite;
    m_shadow.caption = kDefaultCaption;
    m_shadow.foreColor = kButtonText;
}

CShadowLabel::~CShadowLabel() {
    // The window goes first, while the caption that its procedure answers WM_GETTEXT with still
    // exists.
    if (m_window) DestroyWindow(m_window);
    DetachFont();
    DropDrawingFont();
    ObjectDestroyed();
}

HRESULT CShadowLabel::Create(REFIID iid, void** object) {
    CShadowLabel* label = new (std::nothrow) CShadowLabel();
    if (!label) return E_OUTOFMEMORY;
    label->Initialise();
    HRESULT hr = label->QueryInterface(iid, object);
    // Drops the creation reference. After a successful QueryInterface the caller's reference
    // remains; after a failed one this deletes the object.
    label->Release();
    return hr;
}

// initialise: the control's own font becomes g_font and the font of both labels; then layout.
void CShadowLabel::Initialise() {
    // A failure here or in creating the font does not stop creation. Without type information the
    // dispatch methods return TYPE_E_CANTLOADLIBRARY, and without a font get_Font returns
    // E_UNEXPECTED.
    LoadTypeInfo(kIidShadowLabel, m_typeInfo.Receive());
    FONTDESC desc = {sizeof(FONTDESC), const_cast<LPOLESTR>(L"Arial"), {}, FW_NORMAL, ANSI_CHARSET, FALSE, FALSE,
                     FALSE};
    desc.cySize.int64 = 82500;  // 8.25 pt, in ten-thousandths
    ComRef<IFont> font;
    if (SUCCEEDED(OleCreateFontIndirect(&desc, IID_IFont, reinterpret_cast<void**>(font.Receive()))))
        AttachFont(font.Get());
    // AttachFont only measures the labels, so they still have to be placed.
    Layout();
}

STDMETHODIMP CShadowLabel::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The object has several bases that derive from IUnknown. IUnknown is always answered through
    // _ShadowLabel, because COM compares that pointer to tell whether two interfaces belong to one
    // object. The other casts pick the base whose method table the caller expects.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIidShadowLabel))
        *object = static_cast<_ShadowLabel*>(this);
    else if (IsEqualIID(iid, IID_IOleObject)) *object = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
        *object = static_cast<IOleInPlaceObject*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) *object = static_cast<IOleInPlaceActiveObject*>(this);
    else if (IsEqualIID(iid, IID_IViewObject) || IsEqualIID(iid, IID_IViewObject2))
        *object = static_cast<IViewObject2*>(this);
    else if (IsEqualIID(iid, IID_IOleControl)) *object = static_cast<IOleControl*>(this);
    else if (IsEqualIID(iid, IID_IPersistPropertyBag)) *object = static_cast<IPersistPropertyBag*>(this);
    else if (IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IPersistStreamInit))
        *object = static_cast<IPersistStreamInit*>(this);
    else if (IsEqualIID(iid, IID_IConnectionPointContainer)) *object = static_cast<IConnectionPointContainer*>(this);
    else if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2))
        *object = static_cast<IProvideClassInfo2*>(this);
    else if (IsEqualIID(iid, IID_ISupportErrorInfo)) *object = static_cast<ISupportErrorInfo*>(this);
    else return E_NOINTERFACE;
    // Reached only when an interface was found; the refusal above returns with the out pointer
    // null and no reference taken.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CShadowLabel::AddRef() { return InterlockedIncrement(&m_refs); }

STDMETHODIMP_(ULONG) CShadowLabel::Release() {
    LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    return refs;
}

// ---- IDispatch ------------------------------------------------------------------------------

STDMETHODIMP CShadowLabel::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = m_typeInfo ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    if (!m_typeInfo) return TYPE_E_CANTLOADLIBRARY;
    *info = m_typeInfo.Get();
    m_typeInfo->AddRef();
    return S_OK;
}

STDMETHODIMP CShadowLabel::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!m_typeInfo) return TYPE_E_CANTLOADLIBRARY;
    return m_typeInfo->GetIDsOfNames(names, count, ids);
}

STDMETHODIMP CShadowLabel::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO* exception, UINT* argError) {
    if (!m_typeInfo) return TYPE_E_CANTLOADLIBRARY;
    // The type information turns the DISPID into a call on the _ShadowLabel method table, so a
    // script setting Text ends up in put_Text. The pointer must therefore be that base and not
    // another one of the object.
    return m_typeInfo->Invoke(static_cast<_ShadowLabel*>(this), id, flags, params, result, exception, argError);
}

// ---- Properties -----------------------------------------------------------------------------

STDMETHODIMP CShadowLabel::get_Text(BSTR* value) {
    // The caption is copied by length, so null characters inside it survive.
    if (!value) return E_POINTER;
    *value = SysAllocStringLen(m_label.caption.data(), static_cast<UINT>(m_label.caption.size()));
    return *value ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CShadowLabel::put_Text(BSTR value) {
    // A null BSTR is a valid empty string, and SysStringLen counts past embedded nulls where a
    // plain string length would stop.
    SetCaption(value ? value : L"", value ? SysStringLen(value) : 0);
    // Measuring comes before Layout, which places the labels by m_label.width; the other order
    // would align the new text by the old width.
    FitLabels();
    Layout();
    NotifyChanged(kDispIdText);
    return S_OK;
}

STDMETHODIMP CShadowLabel::get_BackColor(OLE_COLOR* value) { return Answer(value, m_backColor); }

STDMETHODIMP CShadowLabel::put_BackColor(OLE_COLOR value) {
    m_backColor = value;
    // NotifyChanged also marks the control dirty and redraws it. A colour moves nothing, so no
    // Layout is needed.
    NotifyChanged(kDispIdBackColor);
    return S_OK;
}

STDMETHODIMP CShadowLabel::get_Font(IFontDisp** value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (!m_font) return E_UNEXPECTED;
    // The caller gets the control's live font, not a copy: setting its size, for instance, comes
    // back through the sink to OnFontChanged.
    return m_font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(value));
}

// Copies the given font's attributes into g_font one by one; each change that g_font reports
// re-applies it to the labels. The given object itself is not kept.
STDMETHODIMP CShadowLabel::putref_Font(IFontDisp* value) {
    if (!value) return CTL_E_INVALIDPROPERTYVALUE;
    if (!m_font) return E_UNEXPECTED;
    ComRef<IFont> source;
    HRESULT hr = value->QueryInterface(IID_IFont, reinterpret_cast<void**>(source.Receive()));
    if (FAILED(hr)) return hr;
    BOOL flag = FALSE;
    SHORT charset = 0, weight = 0;
    CY size = {};
    BSTR name = nullptr;
    // An attribute that cannot be read is skipped and g_font keeps its own value for it.
    if (SUCCEEDED(source->get_Bold(&flag))) m_font->put_Bold(flag);
    if (SUCCEEDED(source->get_Charset(&charset))) m_font->put_Charset(charset);
    if (SUCCEEDED(source->get_Italic(&flag))) m_font->put_Italic(flag);
    if (SUCCEEDED(source->get_Name(&name))) {
        // get_Name hands over a string that the caller must free, so it is released once it has
        // been passed on.
        m_font->put_Name(name);
        SysFreeString(name);
    }
    if (SUCCEEDED(source->get_Size(&size))) m_font->put_Size(size);
    if (SUCCEEDED(source->get_Strikethrough(&flag))) m_font->put_Strikethrough(flag);
    if (SUCCEEDED(source->get_Underline(&flag))) m_font->put_Underline(flag);
    // Weight is copied after Bold, which can say only yes or no; a weight such as 600 would not
    // survive if Bold were set last.
    if (SUCCEEDED(source->get_Weight(&weight))) m_font->put_Weight(weight);
    Layout();
    NotifyChanged(kDispIdFont);
    return S_OK;
}

STDMETHODIMP CShadowLabel::get_ForeColor(OLE_COLOR* value) { return Answer(value, m_label.foreColor); }

STDMETHODIMP CShadowLabel::put_ForeColor(OLE_COLOR value) {
    m_label.foreColor = value;
    NotifyChanged(kDispIdForeColor);
    return S_OK;
}

STDMETHODIMP CShadowLabel::get_ShadowColor(OLE_COLOR* value) { return Answer(value, m_shadow.foreColor); }

STDMETHODIMP CShadowLabel::put_ShadowColor(OLE_COLOR value) {
    m_shadow.foreColor = value;
    NotifyChanged(kDispIdShadowColor);
    return S_OK;
}

STDMETHODIMP CShadowLabel::get_Alignment(::Alignment* value) { return Answer(value, m_alignment); }

// Any value is kept as it is; the layout treats all but left and centre as right.
STDMETHODIMP CShadowLabel::put_Alignment(::Alignment value) {
    m_alignment = static_cast<long>(value);
    Layout();
    NotifyChanged(kDispIdAlignment);
    return S_OK;
}

STDMETHODIMP CShadowLabel::get_BackStyle(::BackStyle* value) { return Answer(value, m_backStyle); }

// The background style is a 16-bit value: anything beyond it is refused and nothing changes.
STDMETHODIMP CShadowLabel::put_BackStyle(::BackStyle value) {
    long wide = static_cast<long>(value);
    // The check is made on the full long before it is narrowed: 32767 is kept, while 40000 is
    // refused, where a bare cast would have stored -25536.
    if (wide < SHRT_MIN || wide > SHRT_MAX) return RaiseOverflow();
    m_backStyle = static_cast<short>(wide);
    NotifyChanged(kDispIdBackStyle);
    return S_OK;
}

STDMETHODIMP CShadowLabel::get_ShadowYOffset(LONG* value) { return Answer(value, kShadowOffsetTwips); }

STDMETHODIMP CShadowLabel::get_ShadowXOffset(LONG* value) { return Answer(value, kShadowOffsetTwips); }

STDMETHODIMP CShadowLabel::get_ShowShadow(VARIANT_BOOL* value) {
    return Answer(value, m_showShadow ? VARIANT_TRUE : VARIANT_FALSE);
}

STDMETHODIMP CShadowLabel::put_ShowShadow(VARIANT_BOOL value) {
    // Any nonzero value counts as true, so 1 shows the shadow too and reads back as VARIANT_TRUE,
    // which is -1.
    m_showShadow = value != VARIANT_FALSE;
    // Layout places the shadow even while it is hidden, so turning it on needs no new placement.
    m_shadow.visible = m_showShadow;
    NotifyChanged(kDispIdShowShadow);
    return S_OK;
}

STDMETHODIMP CShadowLabel::InterfaceSupportsErrorInfo(REFIID iid) {
    // Clients ask this before they use the error description, so the interface named here has to
    // be the one RaiseOverflow puts into the error object.
    return IsEqualIID(iid, kIidShadowLabel) ? S_OK : S_FALSE;
}

// ---- Layout, font and notification ----------------------------------------------------------

void CShadowLabel::Layout() {
    // Placement depends on the alignment, the control's width and the measured text width. Whoever
    // changes the caption or the font must call FitLabels first; a change of alignment or control
    // width needs only this call.
    LabelPlacement placement = PlaceLabels(m_alignment, m_widthTwips, m_label.width);
    m_label.left = placement.textLeft;
    m_label.top = placement.textTop;
    m_shadow.left = placement.shadowLeft;
    m_shadow.top = placement.shadowTop;
    Redraw();
}

// show: the shadow's visibility follows the stored flag (a loaded flag takes effect here).
void CShadowLabel::Show() {
    m_shadow.visible = m_showShadow;
    Redraw();
}

HRESULT CShadowLabel::AttachFont(IFont* font) {
    // This releases the control's reference to its present font, so the caller must hold its own
    // reference to `font` throughout the call, as Initialise does.
    DetachFont();
    m_font.Share(font);
    // Notification is optional: if the sink cannot be created or advised, the font is still used,
    // m_fontCookie stays 0 and later changes to the font go unnoticed.
    CFontChangeSink* sink = new (std::nothrow) CFontChangeSink(this);
    if (sink) {
        m_fontSink = ComRef<IPropertyNotifySink>(sink);
        ComRef<IConnectionPointContainer> container;
        ComRef<IConnectionPoint> point;
        if (SUCCEEDED(font->QueryInterface(IID_IConnectionPointContainer,
                                           reinterpret_cast<void**>(container.Receive()))) &&
            SUCCEEDED(container->FindConnectionPoint(IID_IPropertyNotifySink, point.Receive())))
            point->Advise(sink, &m_fontCookie);
    }
    // Measures at once, since attaching a font is not a change that the font itself reports.
    // Placing the labels is left to the caller.
    ApplyFontToLabels();
    return S_OK;
}

void CShadowLabel::DetachFont() {
    // A zero cookie means that no sink was advised, so there is nothing to undo at the font.
    if (m_font && m_fontCookie) {
        ComRef<IConnectionPointContainer> container;
        ComRef<IConnectionPoint> point;
        if (SUCCEEDED(m_font->QueryInterface(IID_IConnectionPointContainer,
                                             reinterpret_cast<void**>(container.Receive()))) &&
            SUCCEEDED(container->FindConnectionPoint(IID_IPropertyNotifySink, point.Receive())))
            point->Unadvise(m_fontCookie);
    }
    // Done even when Unadvise could not be reached, because the sink's owner is a bare pointer
    // that keeps no reference on the control. The cast holds because AttachFont stores a
    // CFontChangeSink here.
    if (m_fontSink) static_cast<CFontChangeSink*>(m_fontSink.Get())->Disconnect();
    m_fontSink.Reset();
    m_fontCookie = 0;
    // The font is let go last, as its connection point was needed for Unadvise.
    m_font.Reset();
}

// g_font changed: it is set as the font of both labels, which fit themselves to it; layout.
void CShadowLabel::OnFontChanged() {
    ApplyFontToLabels();
    Layout();
}

void CShadowLabel::ApplyFontToLabels() {
    // The drawing font belongs to the earlier attributes, so it is dropped before the labels are
    // measured again.
    DropDrawingFont();
    FitLabels();
}

// Both labels show the same caption in the same font: one measure fits both.
void CShadowLabel::FitLabels() {
    FitLabel(m_label);
    m_shadow.width = m_label.width;
    m_shadow.height = m_label.height;
}

// lblShadow always shows the text of lblLabel. The window answers WM_GETTEXT with it (see the
// window procedure), so the window's own text is not set here: under Wine each setting is a
// round trip to the window server, some 70 of them in a month flip.
void CShadowLabel::SetCaption(const wchar_t* text, size_t length) {
    // The length is taken as given and no terminating null is looked for. Only the caption changes
    // here; put_Text does the measuring, placing and notifying afterwards.
    m_label.caption.assign(text, length);
    m_shadow.caption = m_label.caption;
}

// WM_GETTEXT: as much of the caption as `capacity` characters hold with their terminating
// null; the count copied.
LRESULT CShadowLabel::CopyCaption(wchar_t* buffer, size_t capacity) const {
    // Zero has to be turned away before the subtraction below, where the unsigned capacity - 1
    // would wrap to a huge count.
    if (!buffer || capacity == 0) return 0;
    // One place is kept for the null. The caption "ShadowLabel1" has 12 characters; with a
    // capacity of 5 the count is min(12, 4) = 4, the buffer gets "Shad" and a null, and 4 is
    // returned.
    const size_t count = std::min(m_label.caption.size(), capacity - 1);
    m_label.caption.copy(buffer, count);
    buffer[count] = L'\0';
    return static_cast<LRESULT>(count);
}

void CShadowLabel::NotifyChanged(DISPID id) {
    m_dirty = true;
    // A sink may unadvise while it is told: tell a copy of the list.
    std::vector<IUnknown*> sinks = m_propertyNotify.Sinks();
    // Every sink gets a reference before the first is called, because one sink's OnChanged may
    // unadvise another that is still waiting in the copy. Each reference is given back right after
    // that sink's call.
    for (IUnknown* sink : sinks) sink->AddRef();
    for (IUnknown* sink : sinks) {
        // The cast is valid because Advise queried each sink for IPropertyNotifySink, the
        // interface this point was built with.
        static_cast<IPropertyNotifySink*>(sink)->OnChanged(id);
        sink->Release();
    }
    // Members are used again after foreign code has run, so the caller's reference must keep the
    // control alive through the whole call.
    Redraw();
}

// A hidden window is painted whole when it is shown: invalidating it now would only cost time.
void CShadowLabel::Redraw() {
    if (m_window && IsWindowVisible(m_window)) InvalidateRect(m_window, nullptr, TRUE);
    // Told whether or not there is a window, since a container may draw the control through
    // IViewObject; -1 stands for the whole view.
    if (m_viewSink) m_viewSink->OnViewChange(DVASPECT_CONTENT, -1);
}

}  // namespace Umbrix
